#pragma once
// Game time and real time of the running engine, in seconds. Read-only for game code except the
// time scale. Values change only between frames (at the start of Engine::Tick).
namespace engine {

class Time {
public:
    static float deltaTime();              // scaled by timeScale; 0 while timeScale is 0
    static float unscaledDeltaTime();      // real seconds of the last frame, capped at MAX_DELTA
    static double time();                  // scaled seconds since start
    static double unscaledTime();          // sum of unscaledDeltaTime
    static double realtimeSinceStartup();  // uncapped real seconds of the frame clock
    static long long frameCount();         // frames started so far (the first frame is 1)
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0

    static constexpr float MAX_DELTA = 1.f / 3.f;
};

// Deadlines count as reached this close to them, so sums of frame steps that round just below
// a deadline do not cost an extra frame (seconds).
inline constexpr double TIME_EPSILON = 1e-6;

}  // namespace engine
