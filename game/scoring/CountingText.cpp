/*
 * Walks a label from one number to another in a coroutine. The animated entry and the immediate
 * one both stop the walk in progress first, so two routines never write the same label in turn.
 * The stored routine handle is what connects them, and 0 in it means there is nothing to stop.
 */
#include "game/scoring/CountingText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace tenfold {

std::int64_t CountingText::CountStep(std::int64_t previousValue, std::int64_t newValue, std::int32_t countFps,
                                     float duration) {
    const double steps = static_cast<double>(duration) * countFps;
    const double difference = static_cast<double>(newValue - previousValue);
    // Without a positive number of steps the whole difference goes in one step.
    if (!(steps > 0)) return newValue - previousValue;
    // With 15 steps per second over 5 s there are 75 steps: a rise of 100 gives 1.33, rounded up
    // to 2, so the walk ends after 50 steps, sooner than the full duration. Rounding toward zero
    // instead would make a rise of 50 a step of 0, and the loop in CountText would never end.
    const double step = difference / steps;
    return static_cast<std::int64_t>(difference >= 0 ? std::ceil(step) : std::floor(step));
}

void CountingText::UpdateScoreText(std::int64_t previousValue, std::int64_t newValue) {
    StopCounting();
    CountingRoutine = StartCoroutine(CountText(previousValue, newValue));
}

void CountingText::StopCounting() {
    if (CountingRoutine != 0) StopCoroutine(CountingRoutine);
    CountingRoutine = 0;
}

void CountingText::ShowNow(std::int64_t value) {
    StopCounting();
    Show(value);
}

void CountingText::Show(std::int64_t value) const {
    if (engine::Text* label = CountLabel()) label->text = std::to_string(value);
}

engine::Routine CountingText::CountText(std::int64_t previousValue, std::int64_t newValue) {
    const double stepTime = CountFPS > 0 ? 1.0 / CountFPS : 0;
    const std::int64_t step = CountStep(previousValue, newValue, CountFPS, Duration);
    std::int64_t value = previousValue;
    if (previousValue < newValue) {
        while (value < newValue) {
            value = std::min(value + step, newValue);
            Show(value);
            co_await engine::WaitForSeconds(stepTime);
        }
    } else if (previousValue > newValue) {
        while (value > newValue) {
            // The step is negative here, so the larger of the two values is the one that stops at
            // the target.
            value = std::max(value + step, newValue);
            Show(value);
            co_await engine::WaitForSeconds(stepTime);
        }
    }
    CountingRoutine = 0;
}

}  // namespace tenfold
