#pragma once
// A small offline synthesizer that renders notes into an AudioClip (16-bit stereo, 44100 Hz).
//
// A note is one oscillator (sine, square, triangle, saw or noise) shaped by an ADSR envelope,
// optionally swept in pitch and softened by a one-pole low-pass, and placed in the stereo field.
// Notes are mixed by adding; the whole mix may pass through a short echo (a few decaying taps).
// If the mix peaks above full scale it is scaled down as a whole, so nothing ever clips.
//
// Two kinds of clip:
//   OneShot     the clip lasts until the last note's release and its echoes have died away.
//   Loop(s)     the clip is exactly s seconds long; whatever rings past the end (a release, an
//               echo) wraps round onto the start, so played looped the clip has no seam.
//
// Rendering is deterministic: noise comes from a generator seeded per note, never from the
// engine's random source. Main thread or any worker thread (no shared mutable state).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Seconds for the three timed stages; sustain is a level (0..1 of the note's peak) held from the
// end of the decay until the note is released.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.15f;
};

struct SynthNote {
    Waveform wave = Waveform::Sine;
    float startSeconds = 0;
    // How long the note is held; the release follows, so it sounds for holdSeconds + release.
    float holdSeconds = 0.2f;
    float frequency = 440;  // Hz at the start
    // Hz reached at the end of the hold, gliding exponentially; 0 keeps the pitch steady.
    float frequencyEnd = 0;
    float volume = 0.5f;  // peak amplitude, full scale = 1
    float pan = 0;        // -1 left .. 0 centre .. 1 right (constant power)
    float lowpassHz = 0;  // cut-off of a one-pole low-pass; 0 = off
    Envelope envelope;
};

// Taps at delaySeconds, 2 x delaySeconds, ... each `feedback` times the previous one.
struct Echo {
    float delaySeconds = 0;  // 0 = no echo
    float feedback = 0.35f;  // 0..1
    int repeats = 3;
};

// Hz of a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(int midiNote);

class Synth {
public:
    static Synth OneShot();
    static Synth Loop(double seconds);

    Synth& Add(const SynthNote& note);
    Synth& SetEcho(const Echo& echo);
    // Multiplies the mix before the peak check (so it can only lower the level of a loud mix).
    Synth& SetGain(float gain);

    std::size_t noteCount() const { return _notes.size(); }
    // Frames (stereo sample pairs) that Render will produce.
    std::size_t FrameCount() const;
    AudioClip Render(std::string name) const;

private:
    Synth(bool loop, double seconds) : _loop(loop), _loopSeconds(seconds) {}

    bool _loop;
    double _loopSeconds;
    float _gain = 1;
    Echo _echo;
    std::vector<SynthNote> _notes;
};

}  // namespace engine
