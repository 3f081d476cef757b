/*
 * Forwards each call to whatever is current at that moment: the folder paths to the current
 * Context, the rest to the current Engine. Nothing is cached here, so a ScopedContext changes
 * which paths are read and written.
 */
#include "engine/Application.h"

#include <utility>

#include "engine/Context.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace engine {

// The reference points into the context itself, so it must not be kept beyond that context's life.
const std::string& Application::persistentDataPath() { return Context::Current().paths.persistentData; }
void Application::SetPersistentDataPath(std::string path) { Context::Current().paths.persistentData = std::move(path); }
const std::string& Application::assetsPath() { return Context::Current().paths.assets; }
void Application::SetAssetsPath(std::string path) { Context::Current().paths.assets = std::move(path); }

void Application::Quit(int exitCode) { Engine::Current().Quit(exitCode); }
int Application::targetFrameRate() { return Engine::Current().targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
bool Application::isInBackground() { return Engine::Current().inBackground(); }

void Application::OpenURL(const std::string& url) {
    Log::Info("OpenURL: " + url);
    Engine::Current().platform().OpenURL(url);
}

}  // namespace engine
