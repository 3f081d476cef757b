#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace engine {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr float SAMPLE_RATE = static_cast<float>(AudioClip::SAMPLE_RATE);
// Headroom left when a loud mix is scaled down.
constexpr float PEAK_LIMIT = 0.98f;

// One period of a sine with a guard entry, read with linear interpolation: much cheaper than
// std::sin per sample and far below audible error at this size.
constexpr int SINE_SIZE = 2048;
const std::array<float, SINE_SIZE + 1>& SineTable() {
    static const std::array<float, SINE_SIZE + 1> table = [] {
        std::array<float, SINE_SIZE + 1> t{};
        for (int i = 0; i <= SINE_SIZE; ++i) t[i] = static_cast<float>(std::sin(2 * PI * i / SINE_SIZE));
        return t;
    }();
    return table;
}

float SineAt(const std::array<float, SINE_SIZE + 1>& table, float phase) {
    const float position = phase * SINE_SIZE;
    const int index = static_cast<int>(position);
    const float frac = position - static_cast<float>(index);
    return table[index] + (table[index + 1] - table[index]) * frac;
}

// Smooths the jump of a square or saw edge over one sample either side (polynomial band-limited
// step), which removes most of the harsh aliasing of naive waveforms.
float PolyBlep(float phase, float increment) {
    if (phase < increment) {
        const float t = phase / increment;
        return t + t - t * t - 1;
    }
    if (phase > 1 - increment) {
        const float t = (phase - 1) / increment;
        return t * t + t + t + 1;
    }
    return 0;
}

// Envelope level while the note is held, t seconds after its start.
float HeldLevel(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    const float intoDecay = t - e.attack;
    if (intoDecay < e.decay) {
        const float left = 1 - intoDecay / e.decay;
        return e.sustain + (1 - e.sustain) * left * left;
    }
    return e.sustain;
}

std::size_t Frames(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * AudioClip::SAMPLE_RATE));
}

// The running state of one note while it is written into the mix.
struct Voice {
    float* mix = nullptr;  // interleaved stereo
    std::size_t frames = 0;
    std::size_t out = 0;  // next frame written
    bool loop = false;
    float gainL = 0, gainR = 0;
    float lowpass = 1;  // one-pole coefficient; 1 = no filtering
    float filtered = 0;
    float phase = 0;      // 0..1
    float increment = 0;  // phase per frame
    float sweep = 1;      // increment ratio per held frame
    std::uint32_t noise = 1;

    template <Waveform WAVE>
    float Oscillator() {
        switch (WAVE) {
            case Waveform::Sine: return SineAt(SineTable(), phase);
            case Waveform::Square: {
                const float half = phase < 0.5f ? phase + 0.5f : phase - 0.5f;
                return (phase < 0.5f ? 1.f : -1.f) + PolyBlep(phase, increment) - PolyBlep(half, increment);
            }
            case Waveform::Triangle: return 4 * std::fabs(phase - 0.5f) - 1;
            case Waveform::Saw: return 2 * phase - 1 - PolyBlep(phase, increment);
            case Waveform::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                return static_cast<float>(noise) * (2.f / 4294967295.f) - 1;
        }
        return 0;
    }

    // Writes `count` frames with the envelope level(j) for j = 0..count-1. False once a one-shot
    // has reached the end of its buffer.
    template <Waveform WAVE, class Level>
    bool Run(std::size_t count, bool sweeping, const Level& level) {
        for (std::size_t j = 0; j < count; ++j) {
            filtered += lowpass * (Oscillator<WAVE>() - filtered);
            const float value = filtered * level(j);
            mix[2 * out] += value * gainL;
            mix[2 * out + 1] += value * gainR;
            phase += increment;
            if (phase >= 1) phase -= 1;
            if (sweeping) increment *= sweep;
            if (++out == frames) {
                if (!loop) return false;
                out = 0;  // a loop's tail wraps onto its start
            }
        }
        return true;
    }
};

std::size_t NoteFrames(const SynthNote& note) { return Frames(note.holdSeconds) + Frames(note.envelope.release); }

// Writes one note into `frames` frames of interleaved stereo from frame `start`; with `wrap` what
// runs past the end continues at frame 0, else it is cut.
void RenderNote(const SynthNote& note, std::uint32_t seed, float* mix, std::size_t frames, std::size_t start,
                bool wrap) {
    const Envelope& env = note.envelope;
    const std::size_t holdFrames = Frames(note.holdSeconds);
    const std::size_t totalFrames = NoteFrames(note);
    if (frames == 0 || totalFrames == 0 || note.frequency <= 0) return;
    if (!wrap && start >= frames) return;

    Voice voice;
    voice.mix = mix;
    voice.frames = frames;
    voice.loop = wrap;
    voice.out = start % frames;
    const double panAngle = (std::clamp(note.pan, -1.f, 1.f) + 1) * PI / 4;
    voice.gainL = note.volume * static_cast<float>(std::cos(panAngle));
    voice.gainR = note.volume * static_cast<float>(std::sin(panAngle));
    if (note.lowpassHz > 0) voice.lowpass = static_cast<float>(1 - std::exp(-2 * PI * note.lowpassHz / SAMPLE_RATE));
    voice.increment = note.frequency / SAMPLE_RATE;
    if (note.frequencyEnd > 0 && holdFrames > 0) {
        voice.sweep = static_cast<float>(std::pow(note.frequencyEnd / note.frequency, 1.0 / holdFrames));
    }
    voice.noise = seed * 2654435761u + 0x9e3779b9u;
    if (voice.noise == 0) voice.noise = 1;

    // The envelope in four segments, each a simple curve of the frame index within it.
    const std::size_t attackFrames = std::min(Frames(env.attack), holdFrames);
    const std::size_t decayFrames = std::min(Frames(env.decay), holdFrames - attackFrames);
    const std::size_t sustainFrames = holdFrames - attackFrames - decayFrames;
    const std::size_t releaseFrames = totalFrames - holdFrames;
    const float sustain = env.sustain;
    const float releaseLevel = HeldLevel(env, note.holdSeconds);
    const float invAttack = attackFrames > 0 ? 1.f / static_cast<float>(Frames(env.attack)) : 0;
    const float invDecay = decayFrames > 0 ? 1.f / static_cast<float>(Frames(env.decay)) : 0;
    const float invRelease = releaseFrames > 0 ? 1.f / static_cast<float>(releaseFrames) : 0;

    const auto attack = [invAttack](std::size_t j) { return static_cast<float>(j) * invAttack; };
    const auto decay = [invDecay, sustain](std::size_t j) {
        const float left = 1 - static_cast<float>(j) * invDecay;
        return sustain + (1 - sustain) * left * left;
    };
    const auto hold = [sustain](std::size_t) { return sustain; };
    const auto release = [invRelease, releaseLevel](std::size_t j) {
        const float left = 1 - static_cast<float>(j) * invRelease;
        return releaseLevel * left * left;
    };
    const auto run = [&](auto wave) {
        constexpr Waveform WAVE = decltype(wave)::value;
        voice.Run<WAVE>(attackFrames, true, attack) && voice.Run<WAVE>(decayFrames, true, decay) &&
            voice.Run<WAVE>(sustainFrames, true, hold) && voice.Run<WAVE>(releaseFrames, false, release);
    };
    switch (note.wave) {
        case Waveform::Sine: run(std::integral_constant<Waveform, Waveform::Sine>{}); break;
        case Waveform::Square: run(std::integral_constant<Waveform, Waveform::Square>{}); break;
        case Waveform::Triangle: run(std::integral_constant<Waveform, Waveform::Triangle>{}); break;
        case Waveform::Saw: run(std::integral_constant<Waveform, Waveform::Saw>{}); break;
        case Waveform::Noise: run(std::integral_constant<Waveform, Waveform::Noise>{}); break;
    }
}

// Two notes that differ only in their start time sound the same, so one rendering serves both.
bool SameSound(const SynthNote& a, const SynthNote& b) {
    return a.wave == b.wave && a.holdSeconds == b.holdSeconds && a.frequency == b.frequency &&
           a.frequencyEnd == b.frequencyEnd && a.volume == b.volume && a.pan == b.pan && a.lowpassHz == b.lowpassHz &&
           a.envelope.attack == b.envelope.attack && a.envelope.decay == b.envelope.decay &&
           a.envelope.sustain == b.envelope.sustain && a.envelope.release == b.envelope.release;
}

// Adds a rendered note (interleaved stereo) into the mix from frame `start`, wrapping or cutting.
void AddStem(const std::vector<float>& stem, float* mix, std::size_t frames, std::size_t start, bool wrap) {
    if (frames == 0 || (!wrap && start >= frames)) return;
    const std::size_t length = 2 * frames;
    std::size_t out = 2 * (start % frames);
    std::size_t in = 0;
    // Contiguous runs up to the end of the mix, then round to its start when wrapping.
    while (in < stem.size()) {
        const std::size_t run = std::min(stem.size() - in, length - out);
        for (std::size_t k = 0; k < run; ++k) mix[out + k] += stem[in + k];
        in += run;
        out = 0;
        if (!wrap) return;
    }
}

}  // namespace

float NoteFrequency(int midiNote) { return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0)); }

Synth Synth::OneShot() { return Synth(false, 0); }

Synth Synth::Loop(double seconds) { return Synth(true, std::max(seconds, 0.0)); }

Synth& Synth::Add(const SynthNote& note) {
    _notes.push_back(note);
    return *this;
}

Synth& Synth::SetEcho(const Echo& echo) {
    _echo = echo;
    return *this;
}

Synth& Synth::SetGain(float gain) {
    _gain = gain;
    return *this;
}

std::size_t Synth::FrameCount() const {
    if (_loop) return Frames(_loopSeconds);
    double end = 0;
    for (const SynthNote& n : _notes) {
        end = std::max(end, static_cast<double>(n.startSeconds) + n.holdSeconds + n.envelope.release);
    }
    if (_echo.delaySeconds > 0 && _echo.repeats > 0 && end > 0) {
        end += static_cast<double>(_echo.delaySeconds) * _echo.repeats;
    }
    return Frames(end);
}

AudioClip Synth::Render(std::string name) const {
    AudioClip clip;
    clip.name = std::move(name);
    const std::size_t frames = FrameCount();
    if (frames == 0) return clip;

    std::vector<float> mix(frames * 2, 0.f);
    // Music repeats itself: each distinct note is synthesized once and added at every start.
    std::vector<bool> done(_notes.size(), false);
    std::vector<std::size_t> repeats;
    std::vector<float> stem;
    for (std::size_t i = 0; i < _notes.size(); ++i) {
        if (done[i]) continue;
        const SynthNote& note = _notes[i];
        const auto seed = static_cast<std::uint32_t>(i + 1);
        repeats.clear();
        for (std::size_t j = i + 1; j < _notes.size(); ++j) {
            if (!done[j] && SameSound(note, _notes[j])) {
                repeats.push_back(j);
                done[j] = true;
            }
        }
        if (repeats.empty()) {
            RenderNote(note, seed, mix.data(), frames, Frames(note.startSeconds), _loop);
            continue;
        }
        stem.assign(2 * NoteFrames(note), 0.f);
        RenderNote(note, seed, stem.data(), stem.size() / 2, 0, false);
        AddStem(stem, mix.data(), frames, Frames(note.startSeconds), _loop);
        for (std::size_t j : repeats) AddStem(stem, mix.data(), frames, Frames(_notes[j].startSeconds), _loop);
    }

    const std::size_t delay = Frames(_echo.delaySeconds);
    if (delay > 0 && _echo.repeats > 0 && _echo.feedback > 0) {
        const std::vector<float> dry = mix;
        const std::size_t count = dry.size();
        float tapGain = 1;
        for (int tap = 1; tap <= _echo.repeats; ++tap) {
            tapGain *= _echo.feedback;
            const std::size_t lag = 2 * delay * static_cast<std::size_t>(tap);
            if (_loop) {
                const std::size_t shift = lag % count;
                for (std::size_t i = 0; i + shift < count; ++i) mix[i + shift] += dry[i] * tapGain;
                for (std::size_t i = count - shift; i < count; ++i) mix[i + shift - count] += dry[i] * tapGain;
            } else {
                for (std::size_t i = 0; i + lag < count; ++i) mix[i + lag] += dry[i] * tapGain;
            }
        }
    }

    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    float scale = _gain;
    if (peak * scale > PEAK_LIMIT) scale = PEAK_LIMIT / peak;

    clip.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const float v = std::clamp(mix[i] * scale, -1.f, 1.f) * 32767.f;
        clip.samples[i] = static_cast<std::int16_t>(v + (v >= 0 ? 0.5f : -0.5f));  // round half away
    }
    return clip;
}

}  // namespace engine
