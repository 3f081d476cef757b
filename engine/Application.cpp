#include "engine/Application.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace engine {
namespace {
std::string gDataPath = ".";
std::string gAssetsPath = "assets";
}  // namespace

const std::string& Application::persistentDataPath() { return gDataPath; }
void Application::SetPersistentDataPath(std::string path) { gDataPath = std::move(path); }
const std::string& Application::assetsPath() { return gAssetsPath; }
void Application::SetAssetsPath(std::string path) { gAssetsPath = std::move(path); }

void Application::Quit(int exitCode) { Engine::Current().Quit(exitCode); }
int Application::targetFrameRate() { return Engine::Current().targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
bool Application::isInBackground() { return Engine::Current().inBackground(); }

void Application::OpenURL(const std::string& url) {
    Log::Info("OpenURL: " + url);
    Engine::Current().platform().OpenURL(url);
}

}  // namespace engine
