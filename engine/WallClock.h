#pragma once
// The wall clock: real or virtual Unix time in milliseconds. Headless runs install a virtual
// clock that starts at a chosen instant (--clock) and moves only when told to, so calendar logic
// is repeatable. Local-time conversion uses the process time zone (TZ).
#include <cstdint>
#include <memory>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t NowUnixMs() const = 0;

    // The installed clock (the system clock unless one was installed). Never null.
    static const WallClock& Current();
    // Installs a clock in the current context (engine/Context.h); nullptr restores the system
    // clock. The caller keeps ownership and must keep it alive until it is replaced or that
    // context ends.
    static void Install(const WallClock* clock);
    static std::int64_t Now() { return Current().NowUnixMs(); }
};

class SystemWallClock final : public WallClock {
public:
    std::int64_t NowUnixMs() const override;
};

class VirtualWallClock final : public WallClock {
public:
    explicit VirtualWallClock(std::int64_t startUnixMs) : _now(startUnixMs) {}
    std::int64_t NowUnixMs() const override { return _now; }
    void Set(std::int64_t unixMs) { _now = unixMs; }
    void Advance(std::int64_t ms) { _now += ms; }

private:
    std::int64_t _now;
};

// A local calendar instant, broken down. month 1..12, day 1..31.
struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

LocalTime ToLocalTime(std::int64_t unixMs);
// Inverse of ToLocalTime; fields out of range are normalised the way mktime does.
std::int64_t FromLocalTime(const LocalTime& local);

}  // namespace engine
