#pragma once
// The ads part of the scenes: the ad facade with its loading overlay and the banner trigger
// (home and game scenes), and the resume overlay that lives across scenes.
#include "engine/Math.h"

namespace engine {
class Node;
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace tenfold {
class AdsManager;
class OpenAdLoadingManager;
class TriggerAdsController;
}  // namespace tenfold

namespace scenes {

struct AdsLayout {
    // The facade's root is drawn over every other root of its scene (in-scene popups included),
    // and under the persistent layers (popups 100, resume overlay 200, ad cards 300).
    static constexpr int ADS_ROOT_ORDER = 50;
    static constexpr int RESUME_OVERLAY_ORDER = 200;

    static constexpr engine::Vec2 LOADING_PANEL_SIZE{460, 320};
    static constexpr float LOADING_SPINNER_SIZE = 140;
    static constexpr engine::Vec3 LOADING_SPINNER_POSITION{0, 40, 0};
    static constexpr engine::Vec3 LOADING_LABEL_POSITION{0, -95, 0};
    static constexpr float LOADING_SPIN_SECONDS = 0.9f;  // one turn, game time

    static constexpr engine::Vec2 RESUME_PANEL_SIZE{760, 460};
    static constexpr engine::Vec3 RESUME_TITLE_POSITION{0, 140, 0};
    static constexpr engine::Vec3 RESUME_PERCENT_POSITION{0, 30, 0};
    static constexpr engine::Vec2 RESUME_BAR_SIZE{580, 44};
    static constexpr engine::Vec3 RESUME_BAR_POSITION{0, -75, 0};
    static constexpr engine::Vec3 RESUME_CAPTION_POSITION{0, -160, 0};
};

struct AdsNodes {
    tenfold::AdsManager* adsManager = nullptr;
    tenfold::TriggerAdsController* triggerAds = nullptr;
};

// Builds the facade and the banner trigger into the scene that holds `canvas`.
AdsNodes BuildAds(engine::Node* canvas);

struct ResumeOverlayNodes {
    tenfold::OpenAdLoadingManager* manager = nullptr;
    engine::Node* popup = nullptr;
    engine::Text* percent = nullptr;
    engine::Slider* bar = nullptr;
};

// The resume overlay on its own root of `scene`; the first copy moves itself to the persistent
// scene when it wakes, later copies remove themselves.
ResumeOverlayNodes BuildResumeOverlay(engine::Scene& scene);

}  // namespace scenes
