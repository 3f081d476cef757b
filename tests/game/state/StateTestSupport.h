#pragma once
// Fixtures shared by the state tests: a private data folder (with a fresh engine context), a fixed
// wall clock and time zone.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/WallClock.h"

namespace tenfold::testing {

using TempDataFolder = testing_support::TempDataFolder;

// Sets the process time zone (TZ) for the test's lifetime.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = getenv("TZ")) _previous = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (_previous) {
            setenv("TZ", _previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _previous;
};

// Installs a virtual wall clock at a Unix time for its lifetime, in the context in place; the clock
// it replaced is back afterwards, so it nests inside a fixture's context or stands alone.
class ScopedClock {
public:
    explicit ScopedClock(std::int64_t unixMs) : _clock(unixMs), _replaced(engine::WallClock::Current()) {
        engine::WallClock::Install(&_clock);
    }
    ~ScopedClock() { engine::WallClock::Install(&_replaced); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
    engine::VirtualWallClock& clock() { return _clock; }

private:
    engine::VirtualWallClock _clock;
    const engine::WallClock& _replaced;
};

}  // namespace tenfold::testing
