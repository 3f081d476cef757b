#pragma once
// App services that every layer may ask for: folders, quitting, frame rate, links. The folders
// are kept in the current engine context (engine/Context.h).
#include <string>

namespace engine {

class Application {
public:
    // The persistent, writable data folder (no trailing slash). Set by the app at start-up.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The read-only asset folder shipped with the game (no trailing slash).
    static const std::string& assetsPath();
    static void SetAssetsPath(std::string path);

    // These act on the running engine.
    static void Quit(int exitCode = 0);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isInBackground();
    static void OpenURL(const std::string& url);
};

}  // namespace engine
