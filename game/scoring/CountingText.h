#pragma once
// The count-up shared by the score and the best-score labels: the label walks from one value to
// another in steps of 1 / CountFPS seconds of game time, taking at most Duration seconds.
//
//   step = (newValue - previousValue) / (Duration * CountFPS), rounded away from zero
//          (up for a rise, down for a fall), so small differences move by 1 per step
//   each step: value += step, clamped to newValue; show it; wait one step time
//
// The first value is shown at once (previousValue + step), the last one is always exactly
// newValue, and equal values show nothing. A new count-up replaces the running one. The routine
// stops with the node (deactivated or destroyed), leaving the label where it got to.
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Routine;
class Text;
}  // namespace engine

namespace tenfold {

class CountingText : public engine::Component {
public:
    std::int32_t CountFPS = 15;
    float Duration = 5.0f;  // s
    engine::RoutineHandle CountingRoutine = 0;

    void UpdateScoreText(std::int64_t previousValue, std::int64_t newValue);

    // The step a count-up from previousValue to newValue moves by (0 when they are equal).
    static std::int64_t CountStep(std::int64_t previousValue, std::int64_t newValue, std::int32_t countFps,
                                  float duration);

protected:
    // The label this component counts on; null leaves the count-up without a display.
    virtual engine::Text* CountLabel() const = 0;
    // Stops a running count-up and shows the value at once.
    void ShowNow(std::int64_t value);
    void StopCounting();

private:
    engine::Routine CountText(std::int64_t previousValue, std::int64_t newValue);
    void Show(std::int64_t value) const;
};

}  // namespace tenfold
