/*
 * One successful pass over the sources ends the polling; until then each Update returns with the
 * list untouched.
 */
#include "scenes/SoundBankLoader.h"

#include "engine/audio/AudioSource.h"
#include "scenes/SoundBank.h"

namespace scenes {

void SoundBankLoader::Update() {
    const SoundBank* bank = SoundBank::TryGet();
    if (bank == nullptr) return;
    for (const engine::Ref<engine::AudioSource>& source : sources) {
        // Empty refs are skipped.
        if (source) source->SupplyClip(bank->Clip(source->name()));
    }
    sources.clear();
    SetEnabled(false);
}

}  // namespace scenes
