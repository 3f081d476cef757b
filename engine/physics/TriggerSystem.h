#pragma once
// The once-per-frame overlap pass among the registered box triggers (enabled triggers of active,
// live nodes; see BoxTrigger.h).
//
// Each Step finds every pair of triggers whose world boxes overlap (strictly: touching edges do not
// count) and compares with the previous Step:
//   Exit   pair overlapped last Step and no longer does
//   Enter  pair is new this Step
//   Stay   pair overlapped last Step and still does (so Stay starts the Step after Enter)
// Events are collected first and delivered afterwards, Exits then Enters then Stays, each group in
// pair order: pairs sort by the registration order of their triggers, so the same scene always
// produces the same sequence. For a pair (a, b), with a registered first, every component of a's
// node hears it with `other` = b, then every component of b's node with `other` = a (components
// that are disabled hear it too; ones already destroyed do not).
//
// A trigger that leaves (Unregister) takes its pairs with it: each pair whose Enter was delivered
// gets an Exit at once - or, when this happens inside a callback, after the callback returns, in
// the same delivery loop. A pair whose Enter is still queued is dropped silently, so both sides
// always see Enter and Exit matched. Callbacks may enable, disable or destroy any trigger.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class BoxTrigger;
class Node;

class TriggerSystem {
public:
    TriggerSystem();
    ~TriggerSystem();
    TriggerSystem(const TriggerSystem&) = delete;
    TriggerSystem& operator=(const TriggerSystem&) = delete;

    void Step();

    // Called by BoxTrigger when it becomes active and enabled, and when it stops being so.
    void Register(BoxTrigger& trigger);
    void Unregister(BoxTrigger& trigger);

    std::size_t triggerCount() const { return _triggers.size(); }
    // Overlapping pairs as of the last Step (minus those removed since).
    std::size_t pairCount() const { return _pairs.size(); }

private:
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t key;  // (earlier serial << 32) | later serial
        BoxTrigger* a;      // registered first
        BoxTrigger* b;
        bool entered;       // Enter has been delivered
    };
    struct Pending {
        Kind kind;
        std::uint64_t key;
        Ref<BoxTrigger> a;
        Ref<BoxTrigger> b;
    };
    struct Box {
        float minX, minY, maxX, maxY;
    };

    void ComputeBoxes();
    const Affine2& ParentWorld(const Node* parent);
    void FindPairs();
    void Diff();
    void Flush();
    Pair* FindPair(std::uint64_t key);
    static void Send(Kind kind, BoxTrigger& self, BoxTrigger& other);

    std::vector<BoxTrigger*> _triggers;  // registration order
    std::vector<Pair> _pairs;            // sorted by key
    std::vector<Pair> _found;            // scratch of Step, sorted by key
    std::vector<Pending> _pending;
    std::vector<Box> _boxes;             // parallel to _triggers during Step
    std::vector<std::uint32_t> _order;   // indices into _triggers by minX; kept between Steps
    std::vector<std::pair<const Node*, Affine2>> _parentWorld;  // per-Step cache
    std::uint32_t _nextSerial = 1;
    bool _delivering = false;
};

}  // namespace engine
