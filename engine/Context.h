#pragma once
// The engine context: all the mutable state the engine keeps for the whole process, in one
// object, so that a run or a test starts from known values and leaves none behind.
//
// What it holds (and the static entry points that read and write each part):
//   paths     persistent data folder, asset folder                      Application
//   settings  configuration values, dotted key -> text                  Settings
//   prefs     stored integer preferences and the file they live in      PlayerPrefs
//   clock     the installed wall clock; null means the system clock     WallClock
//   random    the one random source and the seed it was given           Random
//   log       stderr switch, log file, sinks                            Log, LogCapture
//   engines   live engines (the current one last), the tree version
//             and the "scene changed since the last draw" flag          Engine, Node, Component
// Code outside the engine never names the context: it calls the entry points above, whose
// signatures do not mention it. The fields are public for those entry points' own files.
//
// Ownership and lifetime: the process context is created on first use and lives until static
// destruction at exit. A ScopedContext puts a fresh context in place (every field at its
// default) for its lifetime, then puts back the one it replaced and destroys its own: the log
// file it opened is closed, its settings, preferences, sinks and installed clock are dropped, and
// the replaced context is exactly as it was. Scopes nest and end in reverse order of their start.
// A clock installed in a context must outlive that installation. An engine or a log sink that
// was registered in one context and goes away while another is current is removed from the
// context it was registered in, provided that one is still alive.
//
// Threads: everything but the log belongs to the main thread (the one that runs the engine; in
// tests, the test's thread), which is also the only thread that starts or ends a scope. The log
// may be written from any thread: its fields, in every context, are guarded by LogMutex(), and
// starting or ending a scope takes the same mutex, so a worker never writes into a context that
// is being replaced. Sinks are called on the thread that logged, under that mutex, so none is
// still running once RemoveSink has returned and its owner may go. The worker pool
// (WorkerPool::Shared) is not part of the context: its threads outlive any scope, cloud clients
// keep references to it, and it holds nothing a test could observe but queued work. The
// main-thread queue and the per-frame systems belong to each Engine.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class WallClock;
enum class LogLevel;

class Context {
public:
    struct Paths {
        std::string persistentData = ".";  // no trailing slash
        std::string assets = "assets";     // no trailing slash
    };
    struct Prefs {
        std::string path;  // empty: in memory only
        std::map<std::string, int, std::less<>> values;
    };
    struct RandomSource {
        static constexpr std::uint64_t DEFAULT_SEED = 20261223;
        std::uint64_t seed = DEFAULT_SEED;
        std::mt19937_64 engine{DEFAULT_SEED};
    };
    // Guarded by LogMutex().
    struct LogState {
        std::FILE* file = nullptr;  // owned; closed with the context
        bool stderrEnabled = true;
        std::vector<std::pair<int, std::function<void(LogLevel, std::string_view)>>> sinks;
    };
    struct EngineState {
        std::vector<Engine*> live;  // most recent last; engines may end in any order
        unsigned long long treeVersion = 0;
        bool sceneChanged = true;
    };

    Context() = default;
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The context in place: the innermost live scope's, else the process context. Never fails.
    static Context& Current();
    // Guards the log fields of every context and the switch between contexts. Recursive: sinks run
    // under it and may log themselves.
    static std::recursive_mutex& LogMutex();

    // The context this one replaced while it is in place (null for the process context).
    Context* outer() const { return _outer; }

    Paths paths;
    std::map<std::string, std::string, std::less<>> settings;
    Prefs prefs;
    const WallClock* clock = nullptr;
    RandomSource random;
    LogState log;
    EngineState engines;

private:
    friend class ScopedContext;
    static Context& Process();

    Context* _outer = nullptr;
    // Null until the process context is first asked for. Written on the main thread under
    // LogMutex(); atomic so that a worker's read outside that lock is not a data race.
    static inline std::atomic<Context*> _current{nullptr};
};

inline Context& Context::Current() {
    Context* current = _current.load(std::memory_order_acquire);
    return current != nullptr ? *current : Process();
}

// Puts a fresh context in place for its lifetime (main thread only; see above).
class ScopedContext {
public:
    ScopedContext() : ScopedContext(nullptr) {}
    // `prepare` sets fields of the fresh context before it is put in place, unseen by other threads.
    explicit ScopedContext(const std::function<void(Context&)>& prepare);
    ~ScopedContext();
    ScopedContext(const ScopedContext&) = delete;
    ScopedContext& operator=(const ScopedContext&) = delete;

    Context& context() { return _context; }

private:
    Context _context;
};

}  // namespace engine
