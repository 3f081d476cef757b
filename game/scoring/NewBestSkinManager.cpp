/*
 * Reveals the new-best overlay and fades its image in when the hub asks for it.
 */
#include "game/scoring/NewBestSkinManager.h"

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/state/GameEvents.h"

namespace tenfold {

void NewBestSkinManager::OnEnable() { GameEvents::OnNewBestSkin.Subscribe(this, &NewBestSkinManager::OnNewBestSkin); }

void NewBestSkinManager::OnDisable() {
    GameEvents::OnNewBestSkin.Unsubscribe(this, &NewBestSkinManager::OnNewBestSkin);
}

void NewBestSkinManager::OnNewBestSkin() {
    engine::Node* skin = newBestSkin.get();
    if (skin == nullptr) return;
    skin->SetActive(true);
    engine::Image* image = skin->GetComponent<engine::Image>();
    // An overlay without an image still appears, just without the fade.
    if (image == nullptr) return;
    // A second request (load, then a celebration) restarts the fade rather than stacking two.
    engine::Tweens::Kill(image);
    // Only the alpha is reset, so the tint set by the scene survives. The tween then reads and
    // writes the color through the two lambdas below.
    image->color = image->color.WithAlpha(0);
    engine::Tweens::AlphaTo(
        image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; }, 1, FADE_SECONDS);
}

}  // namespace tenfold
