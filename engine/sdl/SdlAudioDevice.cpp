/*
 * Plays clips on SDL_mixer channels and names each started sound by a voice number. Play gets the
 * clip's chunk from ChunkOf, takes an idle channel and notes the new voice in channelVoice. Stop,
 * SetVolume and IsPlaying look the voice up in that table through ChannelOf, so a call for a voice
 * whose channel has since been reused does nothing. Open starts SDL audio and the mixer, and the
 * destructor of Impl undoes both.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace engine {
namespace {

// Limits volume to 0..1 before scaling to the mixer's 0..128: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlAudioDevice::Impl {
    struct Cached {
        AudioClipPtr clip;             // keeps the samples the chunk may point into alive
        std::vector<Uint8> converted;  // samples in the device's format, when it differs
        Mix_Chunk* chunk = nullptr;
    };

    int frequency = AudioClip::SAMPLE_RATE;
    Uint16 format = AUDIO_S16SYS;
    int channels = AudioClip::CHANNELS;
    // Keyed by bare address. The clip held in the entry stops that address from being reused by
    // another clip, which would then find the wrong chunk.
    std::unordered_map<const AudioClip*, Cached> chunks;
    std::vector<int> channelVoice;  // voice id playing on each mixer channel, 0 = none
    int nextVoice = 1;

    // Playback halts before the chunks are freed, and the chunks go before the mixer closes. The
    // members die after this body, so the sample memory outlives the chunks that point into it.
    ~Impl() {
        Mix_HaltChannel(-1);
        for (auto& [clip, cached] : chunks) {
            if (cached.chunk != nullptr) Mix_FreeChunk(cached.chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The last SDL user also releases what SDL keeps process-wide (its D-Bus connection).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    // The entry is stored before the work that can fail. An empty or unconvertible clip therefore
    // stays cached with a null chunk, and later calls return null without a new attempt or log
    // line.
    Mix_Chunk* ChunkOf(const AudioClipPtr& clip) {
        auto found = chunks.find(clip.get());
        if (found != chunks.end()) return found->second.chunk;
        // Map elements stay in place when the table grows, so the chunk can keep pointing into
        // this entry's buffer.
        Cached& cached = chunks[clip.get()];
        cached.clip = clip;
        const auto bytes = static_cast<int>(clip->samples.size() * sizeof(std::int16_t));
        if (bytes == 0) return nullptr;
        const bool native =
            frequency == AudioClip::SAMPLE_RATE && format == AUDIO_S16SYS && channels == AudioClip::CHANNELS;
        if (native) {
            // SDL_mixer only reads from the buffer of a quick-loaded chunk.
            auto* data = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
            cached.chunk = Mix_QuickLoad_RAW(data, static_cast<Uint32>(bytes));
        } else {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, AudioClip::CHANNELS, AudioClip::SAMPLE_RATE, format,
                                  static_cast<Uint8>(channels), frequency) < 0) {
                Log::Error("Audio: cannot convert clip " + clip->name + ": " + SDL_GetError());
                return nullptr;
            }
            // SDL converts in place and may need more room on the way: 1000 bytes with len_mult 2
            // need a 2000-byte buffer. The later resize trims it to the bytes produced.
            cached.converted.resize(static_cast<std::size_t>(bytes) *
                                    static_cast<std::size_t>(std::max(1, cvt.len_mult)));
            std::memcpy(cached.converted.data(), clip->samples.data(), static_cast<std::size_t>(bytes));
            cvt.buf = cached.converted.data();
            cvt.len = bytes;
            if (SDL_ConvertAudio(&cvt) < 0) {
                Log::Error("Audio: cannot convert clip " + clip->name + ": " + SDL_GetError());
                return nullptr;
            }
            cached.converted.resize(static_cast<std::size_t>(cvt.len_cvt));
            cached.chunk = Mix_QuickLoad_RAW(cached.converted.data(), static_cast<Uint32>(cvt.len_cvt));
        }
        if (cached.chunk == nullptr) Log::Error("Audio: cannot load clip " + clip->name + ": " + Mix_GetError());
        return cached.chunk;
    }

    int ChannelOf(int voice) const {
        // 0 marks an idle channel in the table, so searching for it would wrongly match one.
        if (voice <= 0) return -1;
        for (std::size_t i = 0; i < channelVoice.size(); ++i) {
            if (channelVoice[i] == voice) return static_cast<int>(i);
        }
        return -1;
    }
};

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlAudioDevice::~SdlAudioDevice() = default;

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("No audio device: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS, 1024) != 0) {
        error = std::string("No audio device: ") + Mix_GetError();
        // No Impl exists yet to undo the start, so this path does it by hand.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // The device may run at another rate, format or channel count than requested; ChunkOf compares
    // these values to decide whether to convert.
    Mix_QuerySpec(&impl->frequency, &impl->format, &impl->channels);
    const int allocated = Mix_AllocateChannels(std::max(1, channels));
    impl->channelVoice.assign(static_cast<std::size_t>(allocated), 0);
    return std::make_unique<SdlAudioDevice>(std::move(impl));
}

// Returns 0 when nothing was started: no clip, no usable chunk, or every channel busy. A playing
// sound is not cut off to make room.
int SdlAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return 0;
    Impl& s = *_impl;
    Mix_Chunk* chunk = s.ChunkOf(clip);
    if (chunk == nullptr) return 0;
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || static_cast<std::size_t>(channel) >= s.channelVoice.size()) return 0;
    // Volume first, so the first samples already play at it.
    Mix_Volume(channel, MixerVolume(volume));
    // -1 repeats until halted, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    const int voice = s.nextVoice++;
    s.channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudioDevice::Stop(int voice) {
    const int channel = _impl->ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _impl->channelVoice[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    const int channel = _impl->ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    const int channel = _impl->ChannelOf(voice);
    // A sound that ends by itself leaves its voice in the table, so the mixer must be asked as
    // well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
