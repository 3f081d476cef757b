#pragma once
// Small option types shared by the tween handles and factories.
namespace engine {

// What happens when a looping tween reaches its end: Restart jumps back to the start value;
// Yoyo plays the next loop backwards (single tweens only; sequences always restart).
enum class LoopType { Restart, Yoyo };

// How a rotation tween reaches an absolute angle: Shortest turns at most 180 degrees (and ends
// on exactly the requested angle); Beyond360 goes from the current angle to the target number
// as written, so 0 -> 720 spins twice. Relative rotations always turn by the given amount.
enum class RotateMode { Shortest, Beyond360 };

}  // namespace engine
