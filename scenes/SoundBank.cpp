#include "scenes/SoundBank.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>

#include "engine/Log.h"
#include "engine/audio/Synth.h"

namespace scenes {
namespace {

using engine::Envelope;
using engine::Synth;
using engine::SynthNote;
using engine::Waveform;

// MIDI note numbers used below (60 = middle C).
// clang-format off
enum Midi : int {
    G2 = 43, A2 = 45, B2 = 47, C3 = 48, D3 = 50, F3 = 53,
    C4 = 60, D4 = 62, Eb4 = 63, E4 = 64, F4 = 65, Fs4 = 66, G4 = 67, A4 = 69, B4 = 71,
    C5 = 72, Cs5 = 73, D5 = 74, E5 = 76, Fs5 = 78, G5 = 79, A5 = 81, B5 = 83,
    C6 = 84, Cs6 = 85, D6 = 86, E6 = 88, G6 = 91,
};
// clang-format on

SynthNote Tone(Waveform wave, float start, float hold, int midi, float volume, Envelope env, float pan = 0,
               float lowpassHz = 0) {
    SynthNote n;
    n.wave = wave;
    n.startSeconds = start;
    n.holdSeconds = hold;
    n.frequency = engine::NoteFrequency(midi);
    n.volume = volume;
    n.envelope = env;
    n.pan = pan;
    n.lowpassHz = lowpassHz;
    return n;
}

SynthNote Sweep(Waveform wave, float start, float hold, float fromHz, float toHz, float volume, Envelope env,
                float lowpassHz = 0) {
    SynthNote n;
    n.wave = wave;
    n.startSeconds = start;
    n.holdSeconds = hold;
    n.frequency = fromHz;
    n.frequencyEnd = toHz;
    n.volume = volume;
    n.envelope = env;
    n.lowpassHz = lowpassHz;
    return n;
}

// A bell: a sine with a quieter octave and twelfth that die away faster, so it rings bright and
// settles soft.
void Bell(Synth& s, float start, int midi, float volume, float ring, float pan = 0) {
    s.Add(Tone(Waveform::Sine, start, 0.01f, midi, volume, {0.003f, ring, 0, ring * 0.5f}, pan));
    s.Add(Tone(Waveform::Sine, start, 0.01f, midi + 12, volume * 0.35f, {0.002f, ring * 0.5f, 0, ring * 0.3f}, pan));
    s.Add(Tone(Waveform::Sine, start, 0.01f, midi + 19, volume * 0.12f, {0.002f, ring * 0.3f, 0, ring * 0.2f}, pan));
}

// --- effects ---

Synth Button() {
    Synth s = Synth::OneShot();
    s.Add(Sweep(Waveform::Sine, 0, 0.03f, 1400, 900, 0.55f, {0.001f, 0.03f, 0, 0.02f}));
    s.Add(Sweep(Waveform::Noise, 0, 0.006f, 1, 1, 0.12f, {0.0005f, 0.006f, 0, 0.004f}, 6000));
    return s;
}

// A wooden "tock" as the piece settles.
Synth Move() {
    Synth s = Synth::OneShot();
    s.Add(Sweep(Waveform::Triangle, 0, 0.06f, 330, 180, 0.7f, {0.001f, 0.07f, 0, 0.05f}));
    s.Add(Sweep(Waveform::Sine, 0, 0.02f, 880, 620, 0.25f, {0.001f, 0.03f, 0, 0.02f}));
    s.Add(Sweep(Waveform::Noise, 0, 0.01f, 1, 1, 0.10f, {0.0005f, 0.012f, 0, 0.01f}, 2500));
    return s;
}

// A soft falling whoosh: the piece slides home.
Synth MoveBack() {
    Synth s = Synth::OneShot();
    s.Add(Sweep(Waveform::Triangle, 0, 0.16f, 520, 220, 0.45f, {0.01f, 0.12f, 0.4f, 0.06f}, 2200));
    s.Add(Sweep(Waveform::Noise, 0, 0.14f, 1, 1, 0.06f, {0.04f, 0.1f, 0.3f, 0.05f}, 1800));
    return s;
}

// Line clears: one bell, then two and three rising ones as the combo grows.
Synth Eat(int notes) {
    static constexpr int STEPS[] = {C6, E6, G6};
    Synth s = Synth::OneShot();
    for (int i = 0; i < notes; ++i) {
        Bell(s, 0.07f * static_cast<float>(i), STEPS[i] + (notes - 1) * 2, 0.45f, 0.45f,
             0.25f * static_cast<float>(i - 1));
    }
    s.Add(Sweep(Waveform::Noise, 0, 0.05f, 1, 1, 0.05f, {0.002f, 0.06f, 0, 0.05f}, 7000));
    s.SetEcho({0.11f, 0.3f, 2});
    return s;
}

// A key case opens: a quick rising sparkle.
Synth Reward() {
    Synth s = Synth::OneShot();
    const int notes[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; ++i) {
        const float t = 0.055f * static_cast<float>(i);
        s.Add(Tone(Waveform::Triangle, t, 0.04f, notes[i], 0.35f, {0.002f, 0.18f, 0.2f, 0.2f}, 0.15f * (i - 2)));
        Bell(s, t, notes[i] + 12, 0.12f, 0.3f, -0.15f * (i - 2));
    }
    s.SetEcho({0.09f, 0.3f, 2});
    return s;
}

// A chest, a cup, a new best: a little fanfare ending on a held major chord.
Synth Reward2() {
    Synth s = Synth::OneShot();
    const int run[] = {G4, C5, E5, G5};
    for (int i = 0; i < 4; ++i) {
        s.Add(Tone(Waveform::Square, 0.08f * static_cast<float>(i), 0.06f, run[i], 0.16f, {0.003f, 0.08f, 0.5f, 0.05f},
                   0, 3000));
    }
    const int chord[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        s.Add(
            Tone(Waveform::Square, 0.34f, 0.45f, chord[i], 0.09f, {0.01f, 0.2f, 0.6f, 0.4f}, 0.2f * (i - 1.5f), 2600));
        Bell(s, 0.34f, chord[i] + 12, 0.08f, 0.9f, -0.2f * (i - 1.5f));
    }
    s.SetEcho({0.13f, 0.28f, 2});
    return s;
}

// No more moves: a slow falling minor line.
Synth GameOver() {
    Synth s = Synth::OneShot();
    const int line[] = {G4, F4, Eb4, C4};
    for (int i = 0; i < 4; ++i) {
        const float t = 0.22f * static_cast<float>(i);
        const float hold = i == 3 ? 0.5f : 0.16f;
        s.Add(Tone(Waveform::Triangle, t, hold, line[i], 0.4f, {0.01f, 0.1f, 0.7f, 0.35f}, 0, 1800));
        s.Add(Tone(Waveform::Sine, t, hold, line[i] - 12, 0.25f, {0.01f, 0.1f, 0.7f, 0.35f}));
    }
    s.SetEcho({0.18f, 0.25f, 2});
    return s;
}

// Applause: a crowd of short noise claps, denser at first, thinning out.
Synth Handsclap() {
    Synth s = Synth::OneShot();
    std::uint32_t r = 0x1234567u;
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return static_cast<float>(r >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 46; ++i) {
        const float t = 1.1f * next() * next();
        SynthNote clap = Sweep(Waveform::Noise, t, 0.004f, 1, 1, 0.4f + 0.25f * next(), {0.001f, 0.03f, 0, 0.04f},
                               1500 + 2500 * next());
        clap.pan = next() * 1.6f - 0.8f;
        s.Add(clap);
    }
    return s;
}

// One tick of a count-up: short enough to repeat fifteen times a second.
Synth ScoreTick() {
    Synth s = Synth::OneShot();
    s.Add(Tone(Waveform::Sine, 0, 0.012f, E6, 0.35f, {0.001f, 0.025f, 0, 0.02f}));
    s.Add(Tone(Waveform::Triangle, 0, 0.008f, E6 + 7, 0.12f, {0.001f, 0.015f, 0, 0.015f}));
    return s;
}

// --- music ---

// Music sits under the effects: about 3 dB below them on average.
constexpr float MUSIC_GAIN = 0.72f;

// Places notes on a beat grid. Beats count from 0 at the loop start.
struct Score {
    Synth& synth;
    float beat;  // seconds
    void Note(Waveform wave, float atBeat, float beats, int midi, float volume, Envelope env, float pan = 0,
              float lowpassHz = 0) const {
        synth.Add(Tone(wave, atBeat * beat, beats * beat, midi, volume, env, pan, lowpassHz));
    }
};

// Calm: 100 bpm, eight bars of Cmaj7 - Am7 - Fmaj7 - G6 twice, a soft pad, a plucked arpeggio
// in eighths, a round bass and, the second time round, a slow melody. 19.2 s.
Synth Background() {
    constexpr float BEAT = 0.6f;
    constexpr int BARS = 8;
    Synth s = Synth::Loop(BARS * 4 * BEAT);
    Score score{s, BEAT};
    struct Chord {
        int bass;
        int pad[4];
    };
    const Chord chords[] = {
        {C3, {E4, G4, B4, C5}}, {A2, {C4, E4, G4, A4}}, {F3, {C4, E4, F4, A4}}, {G2, {D4, G4, B4, E5}}};
    const Envelope pad{0.8f, 0.6f, 0.8f, 1.2f};
    const Envelope pluck{0.004f, 0.5f, 0, 0.3f};
    const Envelope bass{0.02f, 0.4f, 0.6f, 0.3f};
    const int arpOrder[] = {0, 1, 2, 3, 2, 1, 2, 3};

    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& c = chords[bar % 4];
        const float at = static_cast<float>(bar * 4);
        for (int v = 0; v < 4; ++v) {
            score.Note(Waveform::Triangle, at, 3.6f, c.pad[v], 0.05f, pad, 0.5f * (v - 1.5f) / 1.5f, 1400);
        }
        score.Note(Waveform::Sine, at, 1.7f, c.bass, 0.28f, bass);
        score.Note(Waveform::Triangle, at, 1.7f, c.bass + 12, 0.05f, bass, 0, 900);
        score.Note(Waveform::Sine, at + 2.5f, 1.2f, c.bass + 7, 0.2f, bass);
        for (int step = 0; step < 8; ++step) {
            const int midi = c.pad[arpOrder[step]] + 12;
            const float pan = (step % 2 == 0 ? -0.35f : 0.35f);
            score.Note(Waveform::Sine, at + 0.5f * static_cast<float>(step), 0.05f, midi, step == 0 ? 0.13f : 0.09f,
                       pluck, pan);
        }
        // A whisper of a shaker on the off-beats keeps the pulse without pushing.
        for (int step = 1; step < 8; step += 2) {
            score.Note(Waveform::Noise, at + 0.5f * static_cast<float>(step), 0.01f, A4, 0.025f,
                       {0.002f, 0.05f, 0, 0.03f}, 0.2f, 7000);
        }
    }

    struct Line {
        float beat, beats;
        int midi;
    };
    const Line melody[] = {
        {16, 1.5f, E5}, {17.5f, 0.5f, G5}, {18, 1, A5}, {19, 1, G5}, {20, 1.5f, E5}, {21.5f, 0.5f, D5}, {22, 2, C5},
        {24, 1, A4},    {25, 1, C5},       {26, 1, D5}, {27, 1, E5}, {28, 1.5f, D5}, {29.5f, 0.5f, B4}, {30, 2, G4},
    };
    const Envelope lead{0.03f, 0.3f, 0.55f, 0.5f};
    for (const Line& l : melody) {
        score.Note(Waveform::Triangle, l.beat, l.beats * 0.9f, l.midi, 0.12f, lead, 0.1f, 2500);
        score.Note(Waveform::Sine, l.beat, l.beats * 0.9f, l.midi + 12, 0.035f, lead, -0.1f);
    }
    s.SetEcho({BEAT * 0.75f, 0.3f, 3});
    s.SetGain(MUSIC_GAIN);
    return s;
}

// Celebration: 128 bpm in D, eight bars of D - A - Bm - G twice with a four-on-the-floor kick,
// claps, hats, a bouncing bass, a bright arpeggio and a lead that climbs on the way round. 15 s.
Synth NewBest() {
    constexpr float BEAT = 60.f / 128.f;
    constexpr int BARS = 8;
    Synth s = Synth::Loop(BARS * 4 * BEAT);
    Score score{s, BEAT};
    struct Chord {
        int bass;
        int tones[3];
    };
    const Chord chords[] = {{D3, {Fs4, A4, D5}}, {A2, {E4, A4, Cs5}}, {B2, {Fs4, B4, D5}}, {G2, {G4, B4, D5}}};
    const Envelope kick{0.001f, 0.12f, 0, 0.04f};
    const Envelope clap{0.001f, 0.12f, 0, 0.08f};
    const Envelope hat{0.001f, 0.035f, 0, 0.02f};
    const Envelope bass{0.005f, 0.12f, 0.5f, 0.06f};
    const Envelope pad{0.05f, 0.4f, 0.55f, 0.35f};
    const Envelope arp{0.002f, 0.12f, 0.1f, 0.08f};

    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& c = chords[bar % 4];
        const float at = static_cast<float>(bar * 4);
        for (int b = 0; b < 4; ++b) {
            const float t = (at + static_cast<float>(b)) * BEAT;
            s.Add(Sweep(Waveform::Sine, t, 0.09f, 160, 48, 0.55f, kick));
            if (b % 2 == 1) {
                s.Add(Sweep(Waveform::Noise, t, 0.01f, 1, 1, 0.2f, clap, 5200));
                s.Add(Sweep(Waveform::Triangle, t, 0.02f, 240, 180, 0.12f, {0.001f, 0.06f, 0, 0.03f}));
            }
            s.Add(Sweep(Waveform::Noise, t + BEAT * 0.5f, 0.005f, 1, 1, 0.06f, hat));
        }
        for (int e = 0; e < 8; ++e) {
            const int midi = c.bass + (e % 2 == 1 ? 12 : 0);
            score.Note(Waveform::Saw, at + 0.5f * static_cast<float>(e), 0.3f, midi, 0.16f, bass, 0, 700);
        }
        for (int v = 0; v < 3; ++v) {
            score.Note(Waveform::Saw, at, 3.7f, c.tones[v], 0.045f, pad, 0.6f * static_cast<float>(v - 1), 1800);
        }
        for (int step = 0; step < 16; ++step) {
            const int midi = c.tones[step % 3] + 12 * (1 + (step / 3) % 2);
            score.Note(Waveform::Square, at + 0.25f * static_cast<float>(step), 0.12f, midi,
                       step % 4 == 0 ? 0.06f : 0.04f, arp, step % 2 == 0 ? -0.4f : 0.4f, 3800);
        }
    }

    struct Line {
        float beat, beats;
        int midi;
    };
    const Line melody[] = {
        {0, 1, Fs5},      {1, 0.5f, A5}, {1.5f, 0.5f, B5}, {2, 2, A5},  {4, 1, E5},     {5, 0.5f, Fs5},
        {5.5f, 0.5f, A5}, {6, 2, E5},    {8, 1, Fs5},      {9, 1, B5},  {10, 1, A5},    {11, 1, Fs5},
        {12, 1, G5},      {13, 1, Fs5},  {14, 2, E5},      {16, 1, A5}, {17, 0.5f, B5}, {17.5f, 0.5f, D6},
        {18, 2, E6},      {20, 1, Cs6},  {21, 1, A5},      {22, 2, E5}, {24, 1, Fs5},   {25, 1, A5},
        {26, 1, B5},      {27, 1, D6},   {28, 1, B5},      {29, 1, A5}, {30, 2, D6},
    };
    const Envelope lead{0.01f, 0.2f, 0.6f, 0.15f};
    for (const Line& l : melody) {
        score.Note(Waveform::Square, l.beat, l.beats * 0.85f, l.midi, 0.07f, lead, 0, 3200);
        score.Note(Waveform::Triangle, l.beat, l.beats * 0.85f, l.midi, 0.1f, lead);
    }
    s.SetEcho({BEAT * 0.75f, 0.25f, 2});
    s.SetGain(MUSIC_GAIN * 0.92f);  // the busier track sounds louder at the same level
    return s;
}

Synth Design(std::string_view name) {
    if (name == "Button") return Button();
    if (name == "Move") return Move();
    if (name == "MoveBack") return MoveBack();
    if (name == "Eat1") return Eat(1);
    if (name == "Eat2") return Eat(2);
    if (name == "Eat3") return Eat(3);
    if (name == "Reward") return Reward();
    if (name == "Reward2") return Reward2();
    if (name == "GameOver") return GameOver();
    if (name == "Handsclap") return Handsclap();
    if (name == "Score") return ScoreTick();
    if (name == "Background") return Background();
    if (name == "BGNewBest") return NewBest();
    return Synth::OneShot();
}

engine::AudioClipPtr Shared(std::string_view name) {
    return std::make_shared<const engine::AudioClip>(SoundBank::Render(name));
}

}  // namespace

engine::AudioClip SoundBank::Render(std::string_view name) { return Design(name).Render(std::string(name)); }

SoundBank::SoundBank() {
    const auto began = std::chrono::steady_clock::now();
    // The tracks take most of the time; each renders on its own thread while this one does the
    // effects. Rendering touches no shared state.
    std::future<engine::AudioClipPtr> tracks[std::size(MUSIC)];
    for (std::size_t i = 0; i < std::size(MUSIC); ++i) {
        tracks[i] = std::async(std::launch::async | std::launch::deferred, [name = MUSIC[i]] { return Shared(name); });
    }
    for (std::string_view name : EFFECTS) _clips.push_back(Shared(name));
    for (auto& track : tracks) _clips.push_back(track.get());
    _milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

namespace {

std::shared_future<std::shared_ptr<const SoundBank>>& Pending() {
    static std::shared_future<std::shared_ptr<const SoundBank>> pending;
    return pending;
}
std::once_flag gStarted;
std::once_flag gLogged;
// Whether TryGet may answer "not yet" instead of waiting.
std::atomic<bool> gScenesGoOn{false};

const SoundBank& Logged(const SoundBank& bank) {
    std::call_once(gLogged, [&bank] {
        char line[96];
        std::snprintf(line, sizeof line, "SoundBank: %zu clips synthesized in %.1f ms", bank.clipCount(),
                      bank.synthesisMilliseconds());
        engine::Log::Info(line);
    });
    return bank;
}

void Start() {
    std::call_once(gStarted, [] {
        // Falls back to rendering on the first Get() when no thread can be started.
        Pending() = std::async(std::launch::async | std::launch::deferred, [] {
                        return std::make_shared<const SoundBank>();
                    }).share();
    });
}

}  // namespace

void SoundBank::Prewarm(Scenes scenes) {
    gScenesGoOn = scenes == Scenes::GoOn;
    Start();
}

const SoundBank& SoundBank::Get() {
    Start();
    return Logged(*Pending().get());
}

const SoundBank* SoundBank::TryGet() {
    if (!gScenesGoOn) return &Get();
    // A deferred task (no thread could start) renders here, as Get would.
    if (Pending().wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return nullptr;
    return &Logged(*Pending().get());
}

engine::AudioClipPtr SoundBank::Clip(std::string_view name) const {
    for (const engine::AudioClipPtr& clip : _clips) {
        if (clip->name == name) return clip;
    }
    return nullptr;
}

}  // namespace scenes
