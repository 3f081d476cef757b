#include "app/App.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include <SDL.h>

#include "app/AdNetworkSetup.h"
#include "app/AssetsFolder.h"
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/ConfigFile.h"
#include "app/DumpSave.h"
#include "app/QuitSignals.h"
#include "app/RestoreSave.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "cloud/Analytics.h"
#include "engine/Application.h"
#include "engine/DataFolderLock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlPlatform.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SoundBank.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* LOG_FILE = "tenfold.log";
constexpr const char* PREFS_FILE = "prefs.txt";
constexpr const char* CONFIG_FILE = "config.json";

std::string DefaultDataFolder() {
    char* pref = SDL_GetPrefPath("tenfold", "tenfold");
    if (pref == nullptr) return (fs::current_path() / "tenfold-data").string();
    std::string path(pref);
    SDL_free(pref);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Moves a virtual wall clock along with the frame clock, so timers in wall time progress while a
// headless or scripted run plays; scripts may still jump it.
class WallClockFollower {
public:
    WallClockFollower(engine::Engine& engine, engine::VirtualWallClock& clock)
        : _engine(engine), _clock(clock), _last(engine.platform().FrameClockSeconds()) {}
    void OnFrame() {
        double now = _engine.platform().FrameClockSeconds();
        _pendingMs += (now - _last) * 1000.0;
        _last = now;
        double whole = std::floor(_pendingMs);
        _pendingMs -= whole;
        _clock.Advance(static_cast<std::int64_t>(whole));
    }

private:
    engine::Engine& _engine;
    engine::VirtualWallClock& _clock;
    double _last;
    double _pendingMs = 0;
};

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tenfold: %s\n", parsed.error.c_str());
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }

    std::string dataDir = o.dataDir.empty() ? DefaultDataFolder() : o.dataDir;
    if (o.dumpSave) {
        std::string file = o.dumpSave->empty() ? dataDir + "/saves/puzzledat.dat" : *o.dumpSave;
        return DumpSave(file, std::cout, std::cerr);
    }
    if (o.restoreSave) return RestoreSave(*o.restoreSave, dataDir, std::cout, std::cerr);

    // A script is read and checked before anything starts, so a malformed one costs nothing.
    // An empty script is still a script: it runs and ends at once.
    const bool hasScript = !o.script.empty();
    std::vector<ScriptCommand> script;
    if (hasScript) {
        ScriptParseResult parsedScript = LoadScript(o.script);
        if (!parsedScript.error.empty()) {
            std::fprintf(stderr, "tenfold: %s\n", parsedScript.error.c_str());
            return 2;
        }
        script = std::move(parsedScript.commands);
    }

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir)) {
        std::fprintf(stderr, "tenfold: cannot create the data folder %s\n", dataDir.c_str());
        return 1;
    }
    // Held until RunApp returns: a second game on this folder stops here, before it writes anything.
    engine::DataFolderLock folderLock;
    if (std::string why; !folderLock.Acquire(dataDir, why)) {
        std::fprintf(stderr, "tenfold: %s\n", why.c_str());
        return 1;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    if (!engine::Log::OpenFile(dataDir + "/" + LOG_FILE)) {
        std::fprintf(stderr, "tenfold: cannot write the log file in %s; logging to stderr only\n", dataDir.c_str());
    }
    // Without the piece catalogue the tray deals nothing: the reason is logged, one line.
    if (!UseAssetsFolder().empty()) return 1;

    engine::Settings::Clear();
    if (!o.config.empty()) {
        std::string why;
        if (const ConfigLoad load = LoadConfigFile(o.config, &why);
            load == ConfigLoad::Missing || load == ConfigLoad::Unreadable) {
            std::fprintf(stderr, "tenfold: cannot read config file %s\n", why.c_str());
            return 2;
        }
    } else {
        std::string why;
        if (LoadConfigFile(dataDir + "/" + CONFIG_FILE, &why) == ConfigLoad::Unreadable) {
            engine::Log::Error("Config " + why + "; the file is ignored");
        }
    }
    engine::PlayerPrefs::Open(dataDir + "/" + PREFS_FILE);

    if (o.autoplayTutorial) {
        // The tutorial run starts from a fresh record: no save file at all.
        std::error_code removeError;
        fs::remove(tenfold::BinaryDataStream::FilePath("puzzledat"), removeError);
    }
    if (o.autoplay > 0) {
        // Every autoplay run starts from a fresh record with the tutorial done.
        tenfold::GameData fresh;
        fresh.isTutorialDone = true;
        if (auto error = tenfold::BinaryDataStream::Save(fresh, "puzzledat")) {
            std::fprintf(stderr, "tenfold: cannot write the starting record: %s\n", error.message.c_str());
            return 1;
        }
    }

    bool headless = o.headless || !o.screenshot.empty();
    // The sounds are synthesized on worker threads while the app starts. A window shows its first
    // scene without waiting for them; a headless run waits, so that it plays the same every time.
    scenes::SoundBank::Prewarm(headless ? scenes::SoundBank::Scenes::Wait : scenes::SoundBank::Scenes::GoOn);

    std::uint64_t seed = o.seed ? *o.seed : static_cast<std::uint64_t>(engine::WallClock::Now());
    engine::Random::Seed(seed);

    std::unique_ptr<engine::VirtualWallClock> virtualClock;
    if (headless || o.clock || hasScript) {
        std::int64_t start = engine::SystemWallClock().NowUnixMs();
        if (o.clock) ParseLocalClock(*o.clock, start);
        virtualClock = std::make_unique<engine::VirtualWallClock>(start);
        engine::WallClock::Install(virtualClock.get());
    }

    engine::SdlRenderSettings render;
    render.fontPath = engine::Settings::GetString("font.path");
    render.boldFontPath = engine::Settings::GetString("font.boldPath");

    std::unique_ptr<engine::Platform> platform;
    if (headless) {
        engine::HeadlessConfig config;
        config.screenSize = {static_cast<float>(o.windowWidth) * 2, static_cast<float>(o.windowHeight) * 2};
        config.render = render;
        auto hp = std::make_unique<engine::HeadlessPlatform>(config);
        if (!o.screenshot.empty() || hasScript) {
            std::string error;
            if (!hp->EnableRendering(error)) {
                bool needed = !o.screenshot.empty();
                std::fprintf(stderr, "tenfold: %s\n", error.c_str());
                if (needed) return 1;
            }
        }
        platform = std::move(hp);
    } else {
        engine::SdlPlatformConfig config;
        config.windowWidth = o.windowWidth;
        config.windowHeight = o.windowHeight;
        config.render = render;
        const std::string driver = engine::Settings::GetString("render.driver", "software");
        if (driver == "accelerated") {
            config.renderer = engine::SdlPlatformConfig::Renderer::Accelerated;
        } else if (driver != "software") {
            engine::Log::Warning("Config: render.driver '" + driver +
                                 "' is neither 'software' nor 'accelerated'; using software");
        }
        std::string error;
        platform = engine::SdlPlatform::Create(config, error);
        if (!platform) {
            std::fprintf(stderr, "tenfold: %s\n", error.c_str());
            return 1;
        }
    }

    int exitCode = 0;
    {
        engine::Engine engine(*platform);
        engine.SetTargetFrameRate(static_cast<int>(engine::Settings::GetInt("app.targetFrameRate", 60)));
        std::unique_ptr<WallClockFollower> follower;
        if (virtualClock) {
            follower = std::make_unique<WallClockFollower>(engine, *virtualClock);
            engine.AddFrameStartHook([f = follower.get()] { f->OnFrame(); });
        }

        scenes::RegisterScenes(engine.scenes());
        if (engine.scenes().sceneCountInBuildSettings() == 0) {
            std::fprintf(stderr, "tenfold: no scenes are registered\n");
            return 1;
        }
        const std::string firstScene = o.scene.empty() ? scenes::StartSceneName() : o.scene;
        if (engine.scenes().BuildIndexOf(firstScene) < 0) {
            std::fprintf(stderr, "tenfold: --scene: no scene named '%s'\n", firstScene.c_str());
            return 2;
        }
        engine::Log::Info("Tenfold starting: data folder " + dataDir + ", seed " + std::to_string(seed) +
                          (headless ? ", headless" : ", window"));

        if (headless) {
            // A signal closes a headless run the way closing the window does.
            QuitSignals::Install();
            engine.AddFrameStartHook([&engine] {
                if (const int signal = QuitSignals::Take()) {
                    engine::Log::Info(std::string("Quit requested by ") + QuitSignals::Name(signal));
                    engine::InputEvent quit;
                    quit.type = engine::InputEventType::QuitRequested;
                    engine.InjectEvent(quit);
                }
            });
        }

        InstallAdNetwork(engine);

        std::unique_ptr<ScenarioRunner> runner;
        if (hasScript) {
            runner = std::make_unique<ScenarioRunner>(engine, virtualClock.get(), std::move(script), o.script);
            runner->Attach();
        }

        int frames = o.frames.value_or(o.screenshot.empty() ? 0 : 1);
        if (frames > 0) {
            engine.AddFrameStartHook([&engine, &o, frames] {
                long long next = engine.time().frameCount + 1;  // the frame about to start
                if (next < frames) return;
                if (!o.screenshot.empty()) engine.RequestScreenshot(o.screenshot);
                engine.Quit(0);  // takes effect once this frame is done
            });
        }

        if (o.autoplay > 0 || o.autoplayTutorial) {
            engine.scenes()
                .persistentScene()
                .CreateRoot("AutoplayBot")
                ->AddComponent<AutoplayBot>(o.autoplay, o.autoplayTutorial)
                ->SetEndOfGame(o.autoplayRevive, o.autoplayHomeEvery);
        }
        engine.scenes().LoadSceneNow(firstScene);
        exitCode = engine.Run();
    }
    // After the engine's scenes are gone: their components may still talk to the network while
    // they are torn down.
    UninstallAdNetwork();
    // Events still queued for the analytics backend are written before the process ends.
    cloud::Analytics::Shutdown();
    engine::WallClock::Install(nullptr);
    engine::Log::Info("Tenfold stopped with exit code " + std::to_string(exitCode));
    engine::Log::CloseFile();
    return exitCode;
}

}  // namespace app
