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
//
// Cost: the pass keeps each world box and files it in a uniform grid of CELL-unit squares (a box
// over more than MAX_CELLS cells on a side goes to a short list instead). Only boxes marked moved
// (MarkMoved: transform, parent, size or offset changed, or newly registered) are recomputed, and
// only the ones whose box really changed look for new partners in the grid; pairs of two boxes
// that kept still are carried over. A Step in which nothing moved costs only its Stays.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class BoxTrigger;

class TriggerSystem {
public:
    static constexpr float CELL = 128;    // world units a grid cell covers on each side
    static constexpr int MAX_CELLS = 16;  // cells a filed box may span on a side

    TriggerSystem();
    ~TriggerSystem();
    TriggerSystem(const TriggerSystem&) = delete;
    TriggerSystem& operator=(const TriggerSystem&) = delete;

    void Step();

    // Called by BoxTrigger when it becomes active and enabled, and when it stops being so.
    void Register(BoxTrigger& trigger);
    void Unregister(BoxTrigger& trigger);
    // The trigger's world box may have changed: it is recomputed at the next Step.
    void MarkMoved(BoxTrigger& trigger);

    std::size_t triggerCount() const { return _triggers.size(); }
    // Overlapping pairs as of the last Step (minus those removed since).
    std::size_t pairCount() const { return _pairs.size(); }
    // Boxes whose world box changed in the last Step (they were tested against the others).
    std::size_t movedLastStep() const { return _moved.size(); }

private:
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t key;  // (earlier serial << 32) | later serial
        BoxTrigger* a;      // registered first
        BoxTrigger* b;
        bool entered;  // Enter has been delivered
    };
    struct Pending {
        Kind kind;
        std::uint64_t key;
        Ref<BoxTrigger> a;
        Ref<BoxTrigger> b;
    };

    void RefreshBoxes();
    void FindPairs();
    void FindPartners(BoxTrigger& moved);
    // Records the pair when the boxes overlap (moved's box against other's box).
    void Consider(BoxTrigger& moved, BoxTrigger& other, float minX, float minY, float maxX, float maxY);
    void Diff();
    void Flush();
    Pair* FindPair(std::uint64_t key);
    static void Send(Kind kind, BoxTrigger& self, BoxTrigger& other);

    // The grid: cells hash into buckets; a bucket may hold boxes of several cells. Entries carry
    // a copy of the box, so a query reads only the bucket until a box overlaps.
    struct Entry {
        float minX, minY, maxX, maxY;
        BoxTrigger* trigger;
    };
    using Bucket = std::vector<Entry>;
    void File(BoxTrigger& trigger);
    void Unfile(BoxTrigger& trigger);
    void RefileInPlace(BoxTrigger& trigger);
    Bucket& BucketOf(int cellX, int cellY);
    void GrowBuckets();

    std::vector<BoxTrigger*> _triggers;  // registration order
    std::vector<BoxTrigger*> _dirty;     // marked moved since the last Step
    std::vector<BoxTrigger*> _moved;     // boxes that changed in the last Step
    std::vector<Pair> _pairs;            // sorted by key
    std::vector<Pair> _found;            // scratch of Step, sorted by key
    std::vector<Pending> _pending;
    std::vector<Bucket> _buckets;     // size is a power of two
    std::vector<BoxTrigger*> _large;  // boxes too big for the grid
    std::size_t _filedEntries = 0;    // bucket entries in use
    std::uint32_t _nextSerial = 1;
    unsigned _step = 0;
    unsigned _queryStamp = 0;
    bool _delivering = false;
};

}  // namespace engine
