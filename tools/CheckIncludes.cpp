// Reads every #include line of the layer folders under a source root and prints each one that
// goes against the layers, as
//
//   file:line: #include "path": the rule it breaks
//
//   CheckIncludes <source root> <allow-list>
//
// Exit status: 0 when every include keeps the rules, 1 when one breaks them or an exception of the
// allow-list matches no include any more, 2 on a usage, read or allow-list syntax error.
//
// The build already refuses an include of a layer the library does not link (each library sees
// only its own include root and those of the libraries it links). This check adds what the build
// cannot see: system headers (SDL, curl and sqlite are reachable from /usr/include by anyone),
// heavy headers in our own headers, the cloud's backends (cloud/ is one library), and the arrows
// between the game's subsystems, which share one library.
//
// The allow-list holds the few includes the behaviour needs across the rules, one a line:
//   <including file> <included file> <reason>
// both paths from the source root; blank lines and lines starting with '#' are skipped.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Layer { App, Scenes, Game, Engine, Backend, Cloud, Adnet, None };

// The folders scanned and the layer of each; engine/sdl and engine/headless are the Backend layer.
constexpr std::array<std::pair<std::string_view, Layer>, 6> LAYER_FOLDERS{{{"app", Layer::App},
                                                                           {"scenes", Layer::Scenes},
                                                                           {"game", Layer::Game},
                                                                           {"engine", Layer::Engine},
                                                                           {"cloud", Layer::Cloud},
                                                                           {"adnet", Layer::Adnet}}};
constexpr std::array<std::string_view, 2> BACKEND_FOLDERS{"engine/sdl/", "engine/headless/"};

struct LayerRule {
    Layer layer;
    std::vector<Layer> mayInclude;  // besides itself
    std::string_view rule;          // printed beside an include of any other layer
};

// app -> scenes -> game -> {engine, cloud, adnet}; app/ alone chooses the backends.
const std::array<LayerRule, 7> LAYERS{{
    {Layer::App, {Layer::Scenes, Layer::Game, Layer::Engine, Layer::Backend, Layer::Cloud, Layer::Adnet}, {}},
    {Layer::Scenes,
     {Layer::Game, Layer::Engine, Layer::Cloud, Layer::Adnet},
     "scenes/ includes game/, engine/, cloud/ and adnet/, never app/ or a backend"},
    {Layer::Game,
     {Layer::Engine, Layer::Cloud, Layer::Adnet},
     "game/ includes engine/, cloud/ and adnet/, never scenes/, app/ or a backend"},
    {Layer::Engine, {}, "engine/ knows nothing of the game, the cloud or the backends"},
    {Layer::Backend, {Layer::Engine}, "a backend includes engine/ and the backends, nothing of the game"},
    {Layer::Cloud, {Layer::Engine}, "cloud/ knows nothing of the game: it includes engine/ only"},
    {Layer::Adnet, {Layer::Engine}, "adnet/ knows nothing of the game: it includes engine/ only"},
}};

// The headers through which the game's subsystems meet: the static entry points, the hub and the
// shared types, each in its subsystem's folder. A subsystem includes nothing else of another one.
const std::set<std::string, std::less<>> ENTRY_POINTS{
    "game/state/GameManager.h",
    "game/state/GameData.h",
    "game/state/GameEvents.h",
    "game/state/GameEvent.h",
    "game/state/SoundNames.h",
    "game/state/DateTimeExtension.h",
    "game/board/ShapeData.h",
    "game/services/TrackingManager.h",
    "game/services/FirebaseRemoteConfigManager.h",
    "game/ads/AdsManager.h",
    "game/ads/AdsRules.h",
    "game/gameover/ReviveManager.h",
    "game/leaderboard/FirebaseDataHanlder.h",
};

enum class System { SDL, Curl, Sqlite, Json, Other };

Layer LayerOf(std::string_view path) {
    for (std::string_view backend : BACKEND_FOLDERS) {
        if (path.starts_with(backend)) return Layer::Backend;
    }
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return Layer::None;  // a file outside every folder
    for (const auto& [folder, layer] : LAYER_FOLDERS) {
        if (folder == path.substr(0, slash)) return layer;
    }
    return Layer::None;
}

const LayerRule& RuleOf(Layer layer) {
    return *std::find_if(LAYERS.begin(), LAYERS.end(), [&](const LayerRule& r) { return r.layer == layer; });
}

System SystemOf(std::string_view header) {
    if (header.starts_with("SDL")) return System::SDL;  // <SDL.h>, <SDL_ttf.h>, <SDL2/SDL.h>
    if (header.starts_with("curl/")) return System::Curl;
    if (header.starts_with("sqlite3")) return System::Sqlite;
    if (header.starts_with("nlohmann/")) return System::Json;
    return System::Other;
}

bool IsHeader(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".inl";
}

bool IsSource(const fs::path& file) {
    const std::string ext = file.extension().string();
    return IsHeader(file) || ext == ".cpp" || ext == ".cc";
}

// The game subsystem of a path under game/ ("board" for game/board/Grid.h), empty for a file
// directly in game/ or outside it.
std::string_view SubsystemOf(std::string_view path) {
    if (!path.starts_with("game/")) return {};
    const std::string_view rest = path.substr(5);
    const std::size_t slash = rest.find('/');
    return slash == std::string_view::npos ? std::string_view{} : rest.substr(0, slash);
}

struct Include {
    int line = 0;
    bool angle = false;
    std::string written;   // as between the delimiters
    std::string resolved;  // from the source root when it names one of our files, else empty
};

// `#include` directives at the start of a line (after blanks); comments and conditional blocks
// are not interpreted.
std::vector<Include> ReadIncludes(const fs::path& root, const fs::path& file, const std::string& relative) {
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        std::size_t i = text.find_first_not_of(" \t");
        if (i == std::string::npos || text[i] != '#') continue;
        i = text.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || text.compare(i, 7, "include") != 0) continue;
        i = text.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (text[i] != '"' && text[i] != '<')) continue;
        const char close = text[i] == '"' ? '"' : '>';
        const std::size_t end = text.find(close, i + 1);
        if (end == std::string::npos) continue;
        Include inc{number, close == '>', text.substr(i + 1, end - i - 1), {}};
        if (LayerOf(inc.written) != Layer::None) {
            inc.resolved = inc.written;
        } else if (!inc.angle) {
            // Beside the including file, where the compiler looks first.
            const fs::path near = (fs::path(relative).parent_path() / inc.written).lexically_normal();
            std::error_code error;
            if (LayerOf(near.generic_string()) != Layer::None && fs::exists(root / near, error))
                inc.resolved = near.generic_string();
        }
        out.push_back(std::move(inc));
    }
    return out;
}

// The rule `inc` in `relative` breaks, or empty when it keeps them all.
std::string Broken(const std::string& relative, bool header, const Include& inc) {
    const Layer from = LayerOf(relative);
    if (from == Layer::None) return {};
    if (inc.resolved.empty()) {
        const System system = SystemOf(inc.written);
        if (system == System::Other) return {};
        if (header) return "heavy headers (SDL, curl, sqlite, JSON) stay out of our headers: include them in the .cpp";
        if (system == System::SDL && from != Layer::Backend && from != Layer::App)
            return "only the backends (engine/sdl, engine/headless) and app/ include SDL";
        if ((system == System::Curl || system == System::Sqlite) && from != Layer::Cloud)
            return "only cloud/ includes curl and sqlite";
        return {};
    }
    const Layer to = LayerOf(inc.resolved);
    const LayerRule& rule = RuleOf(from);
    if (to != from && std::find(rule.mayInclude.begin(), rule.mayInclude.end(), to) == rule.mayInclude.end())
        return std::string(rule.rule);
    // The cloud chooses its own backends (cloud/*Backend.h); above it only app/ may.
    const std::string stem = fs::path(inc.resolved).stem().string();
    if (to == Layer::Cloud && from != Layer::Cloud && from != Layer::App && stem.ends_with("Backend"))
        return "only cloud/ and app/ include a cloud backend (cloud/*Backend.h)";
    const std::string_view mine = SubsystemOf(relative);
    const std::string_view theirs = SubsystemOf(inc.resolved);
    if (!mine.empty() && !theirs.empty() && mine != theirs && !ENTRY_POINTS.contains(inc.resolved))
        return "game/" + std::string(mine) + "/ reaches game/" + std::string(theirs) +
               "/ only through the entry points, the hub and the shared types (ENTRY_POINTS in "
               "tools/CheckIncludes.cpp)";
    return {};
}

struct Exception {
    int line = 0;
    bool used = false;
};

// (including file, included file) -> its line in the allow-list. False on a syntax error.
bool ReadAllowList(const fs::path& path, std::map<std::pair<std::string, std::string>, Exception>& out) {
    std::ifstream in(path);
    if (!in) {
        std::printf("%s: cannot read the allow-list\n", path.string().c_str());
        return false;
    }
    std::string text;
    bool ok = true;
    for (int number = 1; std::getline(in, text); ++number) {
        std::istringstream words(text);
        std::string file, included, reason;
        if (!(words >> file) || file[0] == '#') continue;
        words >> included;
        std::getline(words >> std::ws, reason);
        if (reason.empty()) {
            std::printf("%s:%d: an exception is <file> <included file> <reason>\n", path.string().c_str(), number);
            ok = false;
            continue;
        }
        out[{file, included}] = {number, false};
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source root> <allow-list>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    std::map<std::pair<std::string, std::string>, Exception> allowed;
    if (!ReadAllowList(argv[2], allowed)) return 2;

    std::vector<fs::path> files;
    bool anyFolder = false;
    for (const auto& entry : LAYER_FOLDERS) {
        const fs::path dir = root / entry.first;
        std::error_code error;
        if (!fs::is_directory(dir, error)) continue;
        anyFolder = true;
        for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::end(it); it.increment(error)) {
            if (it->is_regular_file(error) && IsSource(it->path())) files.push_back(it->path());
        }
        if (error) {
            std::printf("%s: %s\n", dir.string().c_str(), error.message().c_str());
            return 2;
        }
    }
    if (!anyFolder) {
        std::printf("%s: no layer folder (app, scenes, game, engine, cloud, adnet) here\n", root.string().c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());

    int broken = 0;
    for (const fs::path& file : files) {
        const std::string relative = file.lexically_relative(root).generic_string();
        for (const Include& inc : ReadIncludes(root, file, relative)) {
            const std::string rule = Broken(relative, IsHeader(file), inc);
            if (rule.empty()) continue;
            auto exception = allowed.find({relative, inc.resolved.empty() ? inc.written : inc.resolved});
            if (exception != allowed.end()) {
                exception->second.used = true;
                continue;
            }
            const char open = inc.angle ? '<' : '"';
            const char close = inc.angle ? '>' : '"';
            std::printf("%s:%d: #include %c%s%c: %s\n", relative.c_str(), inc.line, open, inc.written.c_str(), close,
                        rule.c_str());
            ++broken;
        }
    }
    for (const auto& [key, exception] : allowed) {
        if (exception.used) continue;
        std::printf("%s:%d: %s %s: no include needs this exception any more; remove it\n", argv[2], exception.line,
                    key.first.c_str(), key.second.c_str());
        ++broken;
    }
    if (broken > 0) std::printf("%d include(s) or exception(s) break the layer rules\n", broken);
    return broken > 0 ? 1 : 0;
}
