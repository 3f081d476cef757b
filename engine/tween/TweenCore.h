#pragma once
// Internal record of one tween, sequence or sequence callback. Owned by TweenManager; handles
// refer to it by slot and generation. Not part of the public tween API.
//
// Invariants:
//   - A record is "active" from creation until it is completed or killed; after that only the
//     manager touches it, and it is recycled (generation bumped) when the manager compacts.
//   - A record is either a root (listed in the manager's active list) or a member of exactly one
//     sequence (inSequence, parent set); members are driven by their sequence, never by Step.
//   - elapsed is the record's own clock in seconds (delay included): game or real time for
//     roots, sequence time for members.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

enum class TweenKind : std::uint8_t { Value, Sequence, Callback };

enum class TweenProperty : std::uint8_t {
    Position,  // world position of a node
    LocalPosition,
    Scale,     // local scale
    Rotation,  // local z rotation, degrees
    Opacity,
    PunchScale,  // offset around the start scale
    Custom,      // through getter/setter
};

struct SequenceMember {
    std::uint32_t slot;
    double position;  // seconds from the start of the sequence's pass
};

struct TweenCore {
    static constexpr std::uint32_t NO_PARENT = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    bool free = false;

    TweenKind kind = TweenKind::Value;
    TweenProperty property = TweenProperty::Custom;
    std::uint8_t axes = 0x7;  // x, y, z bits for vector properties
    int components = 1;       // how many of TweenValue::v are in use
    Ease ease = DEFAULT_EASE;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Shortest;
    bool relative = false;
    bool realTime = false;

    // state
    bool captured = false;     // start/end values read (once, at the first start)
    bool startedPass = false;  // OnStart has run for the current pass (of a looping sequence)
    bool completed = false;
    bool killed = false;
    bool inSequence = false;
    std::uint32_t parent = NO_PARENT;
    int pass = 0;              // sequences: the loop being played
    long long bornFrame = -1;  // engine frame in which the record was created
    double elapsed = 0;

    // timing, seconds
    float delay = 0;
    float duration = 0;  // for sequences: computed from the members when the sequence starts
    int loops = 1;       // -1 = endless (played once inside a sequence)

    // punch
    int halfSwings = 1;
    float elasticity = 1;

    // what is tweened
    Ref<Node> node;
    Ref<Object> link;
    bool hasLink = false;
    const void* target = nullptr;
    const void* id = nullptr;
    TweenValue to, start, end, delta;
    std::function<void(TweenValue&)> get;
    std::function<void(const TweenValue&)> set;

    std::function<void()> onStart, onUpdate, onComplete;

    // sequences
    std::vector<SequenceMember> members;
    double lastMemberPosition = 0;
    double sequenceEnd = 0;  // end of the timeline as built so far

    bool IsActive() const { return !free && !completed && !killed; }
};

}  // namespace engine
