/*
 * Keeps one copy alive across scenes, while a duplicate still applies its frame rate before it
 * goes.
 */
#include "game/shell/FPSHelper.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"

namespace tenfold {

FPSHelper* FPSHelper::instance = nullptr;

FPSHelper::~FPSHelper() {
    if (instance == this) instance = nullptr;
}

void FPSHelper::Awake() {
    if (instance != nullptr && instance != this) {
        engine::Destroy(node());
    } else {
        instance = this;
        engine::Engine::Current().scenes().DontDestroyOnLoad(node());
    }
    // Outside the branch, so the latest copy's value wins: 120 followed by a scene's 60 leaves 60.
    engine::Application::SetTargetFrameRate(targetFrameRate);
}

void FPSHelper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace tenfold
