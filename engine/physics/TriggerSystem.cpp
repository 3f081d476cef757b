/*
 * Finds overlapping trigger boxes with a hashed grid and turns changes in the set of pairs into
 * Enter, Stay and Exit callbacks. Step depends on its order: RefreshBoxes refiles marked boxes,
 * FindPairs builds the new sorted pair list, Diff compares it with the last one and queues events,
 * and Flush delivers them. The working lists hold raw pointers, so Unregister takes a trigger out
 * of them, while queued events hold Refs that are tested before use.
 */
#include "engine/physics/TriggerSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/physics/BoxTrigger.h"

namespace engine {

namespace {

// Must be a power of two, because BucketOf masks with size - 1; GrowBuckets keeps it one by
// doubling.
constexpr std::size_t FIRST_BUCKETS = 256;

// Puts the lower serial in the high half, so keys sort by first, then second: serials 3 and 7 give
// 0x0000000300000007. A trigger registered again has a new serial and cannot match its old pairs.
std::uint64_t PairKey(std::uint32_t first, std::uint32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

// The cell span of [lo, hi] on one axis, or false when it is not finite or too wide to file.
bool CellSpan(float lo, float hi, int& first, int& last) {
    // Floor, not truncation: a cast alone would put -0.5 and 0.5 both in cell 0.
    const double a = std::floor(static_cast<double>(lo) / TriggerSystem::CELL);
    const double b = std::floor(static_cast<double>(hi) / TriggerSystem::CELL);
    constexpr double LIMIT = 1e9;  // keeps the cell numbers well inside int
    // Written as a negated conjunction so that NaN, which fails each comparison, is rejected as
    // well. The test has to come before the casts, since converting an out-of-range double to int
    // is undefined.
    if (!(a >= -LIMIT && b <= LIMIT && b - a < TriggerSystem::MAX_CELLS)) return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

}  // namespace

TriggerSystem::TriggerSystem() : _buckets(FIRST_BUCKETS) {}

TriggerSystem::~TriggerSystem() {
    for (BoxTrigger* trigger : _triggers) {
        if (Node* node = trigger->node()) node->RemoveTransformWatcher();
        // A trigger may outlive the system; with _system null its destructor will not call back
        // into freed memory.
        trigger->_system = nullptr;
        trigger->_serial = 0;
        trigger->_filed = BoxTrigger::Filed::No;
        trigger->_dirty = false;
    }
}

void TriggerSystem::Register(BoxTrigger& trigger) {
    if (trigger.registeredWith() != nullptr) return;
    trigger._system = this;
    trigger._serial = _nextSerial++;
    trigger._filed = BoxTrigger::Filed::No;
    trigger._dirty = false;
    trigger.node()->AddTransformWatcher();
    _triggers.push_back(&trigger);
    // Needs _system set first, or MarkMoved ignores the call. The box is first computed and filed
    // in the next Step.
    MarkMoved(trigger);
}

void TriggerSystem::Unregister(BoxTrigger& trigger) {
    if (trigger.registeredWith() != this) return;
    _triggers.erase(std::find(_triggers.begin(), _triggers.end(), &trigger));
    if (trigger._dirty) _dirty.erase(std::find(_dirty.begin(), _dirty.end(), &trigger));
    // _moved is only read inside Step, before any callback can run; drop it there all the same
    // so movedLastStep never counts a trigger that has gone.
    std::erase(_moved, &trigger);
    Unfile(trigger);
    if (Node* node = trigger.node()) node->RemoveTransformWatcher();
    // remove_if keeps the remaining pairs in key order, which FindPair and Diff rely on. A pair
    // whose Enter was never delivered goes without an Exit.
    auto removed = std::remove_if(_pairs.begin(), _pairs.end(), [&](const Pair& pair) {
        if (pair.a != &trigger && pair.b != &trigger) return false;
        if (pair.entered) _pending.push_back({Kind::Exit, pair.key, Ref<BoxTrigger>(pair.a), Ref<BoxTrigger>(pair.b)});
        return true;
    });
    _pairs.erase(removed, _pairs.end());
    trigger._system = nullptr;
    trigger._serial = 0;
    trigger._dirty = false;
    // Outside a delivery the Exit callbacks run before this returns; inside one, the running Flush
    // reaches them at the end of its queue.
    if (!_delivering) Flush();
}

void TriggerSystem::MarkMoved(BoxTrigger& trigger) {
    // The flag keeps a trigger in _dirty at most once, so Unregister need erase only one entry.
    if (trigger._system != this || trigger._dirty) return;
    trigger._dirty = true;
    _dirty.push_back(&trigger);
}

void TriggerSystem::Step() {
    RefreshBoxes();
    FindPairs();
    Diff();
    Flush();
}

void TriggerSystem::RefreshBoxes() {
    // Advanced first, so that _movedStep == _step means "moved in this Step" throughout FindPairs.
    ++_step;
    _moved.clear();
    for (BoxTrigger* trigger : _dirty) {
        trigger->_dirty = false;
        const BoxTrigger::Box box = trigger->BoxFor(trigger->node()->LocalToWorld());
        // A box that ended up where it was does not count as moved, so its pairs are simply kept.
        // One not yet filed goes on regardless, as its stored box may be stale.
        if (trigger->_filed != BoxTrigger::Filed::No && box == trigger->_box) continue;
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        const bool fits = CellSpan(box.minX, box.maxX, x0, x1) && CellSpan(box.minY, box.maxY, y0, y1);
        const bool sameCells = trigger->_filed == BoxTrigger::Filed::Grid && fits && x0 == trigger->_cellX0 &&
                               x1 == trigger->_cellX1 && y0 == trigger->_cellY0 && y1 == trigger->_cellY1;
        if (sameCells) {
            trigger->_box = box;
            RefileInPlace(*trigger);
        } else {
            // Unfile finds the old entries through the stored cell range, which File overwrites,
            // so it has to run first.
            Unfile(*trigger);
            trigger->_box = box;
            File(*trigger);
        }
        trigger->_movedStep = _step;
        _moved.push_back(trigger);
    }
    _dirty.clear();
}

void TriggerSystem::FindPairs() {
    _found.clear();
    // Pairs of two boxes that kept still still overlap; the rest are found again from the boxes
    // that moved.
    for (const Pair& pair : _pairs) {
        if (pair.a->_movedStep != _step && pair.b->_movedStep != _step) _found.push_back(pair);
    }
    // The kept pairs come from a sorted list and are still in order; only the new tail needs
    // sorting before the merge.
    const std::size_t kept = _found.size();
    for (BoxTrigger* moved : _moved) FindPartners(*moved);
    auto byKey = [](const Pair& l, const Pair& r) { return l.key < r.key; };
    std::sort(_found.begin() + static_cast<std::ptrdiff_t>(kept), _found.end(), byKey);
    std::inplace_merge(_found.begin(), _found.begin() + static_cast<std::ptrdiff_t>(kept), _found.end(), byKey);
}

void TriggerSystem::FindPartners(BoxTrigger& moved) {
    const unsigned stamp = ++_queryStamp;
    // Stamping the trigger itself makes Consider skip it when the query meets its own entries.
    moved._queryStamp = stamp;
    const BoxTrigger::Box& a = moved._box;
    // Large boxes are in no grid cell, so each query has to test them all.
    for (BoxTrigger* other : _large) {
        const BoxTrigger::Box& b = other->_box;
        Consider(moved, *other, b.minX, b.minY, b.maxX, b.maxY);
    }
    if (moved._filed == BoxTrigger::Filed::Large) {
        for (BoxTrigger* other : _triggers) {
            if (other->_filed != BoxTrigger::Filed::Grid) continue;  // the large ones were seen above
            const BoxTrigger::Box& b = other->_box;
            Consider(moved, *other, b.minX, b.minY, b.maxX, b.maxY);
        }
        return;
    }
    for (int y = moved._cellY0; y <= moved._cellY1; ++y) {
        for (int x = moved._cellX0; x <= moved._cellX1; ++x) {
            for (const Entry& e : BucketOf(x, y)) {
                // The entry's copy of the box rejects most non-partners without touching the
                // trigger, including those from other cells that share this bucket.
                if (a.minX < e.maxX && e.minX < a.maxX && a.minY < e.maxY && e.minY < a.maxY) {
                    Consider(moved, *e.trigger, e.minX, e.minY, e.maxX, e.maxY);
                }
            }
        }
    }
}

void TriggerSystem::Consider(BoxTrigger& moved, BoxTrigger& other, float minX, float minY, float maxX, float maxY) {
    const BoxTrigger::Box& a = moved._box;
    // Strict comparisons: boxes that only share an edge, such as 0..10 and 10..20, do not overlap.
    if (!(a.minX < maxX && minX < a.maxX && a.minY < maxY && minY < a.maxY)) return;
    // A box spans several cells: each partner counts once per query.
    if (other._queryStamp == _queryStamp) return;
    other._queryStamp = _queryStamp;
    // Two boxes that both moved meet from both sides; the earlier registered one records it.
    if (other._movedStep == _step && other._serial < moved._serial) return;
    if (moved.node() == other.node()) return;  // a node does not trigger itself
    BoxTrigger* first = &moved;
    BoxTrigger* second = &other;
    if (first->_serial > second->_serial) std::swap(first, second);
    // Starts as not entered; Diff copies the flag over if the pair existed before.
    _found.push_back({PairKey(first->_serial, second->_serial), first, second, false});
}

TriggerSystem::Bucket& TriggerSystem::BucketOf(int cellX, int cellY) {
    // Unsigned arithmetic lets negative cells wrap in a defined way. Different cells may share a
    // bucket, so callers must check the entries they find.
    const std::uint32_t h =
        static_cast<std::uint32_t>(cellX) * 73856093u ^ static_cast<std::uint32_t>(cellY) * 19349663u;
    return _buckets[h & (_buckets.size() - 1)];
}

void TriggerSystem::File(BoxTrigger& trigger) {
    const BoxTrigger::Box& b = trigger._box;
    if (!CellSpan(b.minX, b.maxX, trigger._cellX0, trigger._cellX1) ||
        !CellSpan(b.minY, b.maxY, trigger._cellY0, trigger._cellY1)) {
        trigger._filed = BoxTrigger::Filed::Large;
        _large.push_back(&trigger);
        return;
    }
    trigger._filed = BoxTrigger::Filed::Grid;
    for (int y = trigger._cellY0; y <= trigger._cellY1; ++y) {
        for (int x = trigger._cellX0; x <= trigger._cellX1; ++x) {
            BucketOf(x, y).push_back({b.minX, b.minY, b.maxX, b.maxY, &trigger});
        }
    }
    // Counts one entry per covered cell: columns 2..3 and rows 5..7 make 6. Growing past one entry
    // per bucket on average keeps the lists short.
    _filedEntries += static_cast<std::size_t>(trigger._cellX1 - trigger._cellX0 + 1) *
                     static_cast<std::size_t>(trigger._cellY1 - trigger._cellY0 + 1);
    if (_filedEntries > _buckets.size()) GrowBuckets();
}

// Valid only while the cell range is unchanged. If two of the cells share a bucket, both entries
// are just written twice with the same values.
void TriggerSystem::RefileInPlace(BoxTrigger& trigger) {
    const BoxTrigger::Box& b = trigger._box;
    for (int y = trigger._cellY0; y <= trigger._cellY1; ++y) {
        for (int x = trigger._cellX0; x <= trigger._cellX1; ++x) {
            for (Entry& e : BucketOf(x, y)) {
                if (e.trigger == &trigger) e = {b.minX, b.minY, b.maxX, b.maxY, &trigger};
            }
        }
    }
}

void TriggerSystem::Unfile(BoxTrigger& trigger) {
    if (trigger._filed == BoxTrigger::Filed::Large) {
        _large.erase(std::find(_large.begin(), _large.end(), &trigger));
    } else if (trigger._filed == BoxTrigger::Filed::Grid) {
        for (int y = trigger._cellY0; y <= trigger._cellY1; ++y) {
            for (int x = trigger._cellX0; x <= trigger._cellX1; ++x) {
                // Removes one entry per cell, so cells sharing a bucket lose one each. Order
                // within a bucket does not matter, hence the swap with the last entry.
                Bucket& bucket = BucketOf(x, y);
                auto it =
                    std::find_if(bucket.begin(), bucket.end(), [&](const Entry& e) { return e.trigger == &trigger; });
                *it = bucket.back();
                bucket.pop_back();
            }
        }
        _filedEntries -= static_cast<std::size_t>(trigger._cellX1 - trigger._cellX0 + 1) *
                         static_cast<std::size_t>(trigger._cellY1 - trigger._cellY0 + 1);
    }
    trigger._filed = BoxTrigger::Filed::No;
}

void TriggerSystem::GrowBuckets() {
    // A new size changes the mask and so the bucket of a cell; everything is filed again from the
    // stored ranges. The trigger that caused the growth is already marked Grid, so it is included,
    // and _filedEntries stays as it is.
    _buckets = std::vector<Bucket>(_buckets.size() * 2);
    for (BoxTrigger* trigger : _triggers) {
        if (trigger->_filed != BoxTrigger::Filed::Grid) continue;
        const BoxTrigger::Box& b = trigger->_box;
        for (int y = trigger->_cellY0; y <= trigger->_cellY1; ++y) {
            for (int x = trigger->_cellX0; x <= trigger->_cellX1; ++x) {
                BucketOf(x, y).push_back({b.minX, b.minY, b.maxX, b.maxY, trigger});
            }
        }
    }
}

void TriggerSystem::Diff() {
    // Both lists are sorted by key: one merge finds the Exits and carries the entered flags over.
    std::size_t o = 0;
    // With old keys 1, 2 and new keys 2, 3, pair 1 gets Exit, 2 keeps its flag and gets Stay, and
    // 3 gets Enter.
    for (Pair& pair : _found) {
        while (o < _pairs.size() && _pairs[o].key < pair.key) {
            if (_pairs[o].entered) _pending.push_back({Kind::Exit, _pairs[o].key, _pairs[o].a, _pairs[o].b});
            ++o;
        }
        if (o < _pairs.size() && _pairs[o].key == pair.key) {
            pair.entered = _pairs[o].entered;
            ++o;
        }
    }
    for (; o < _pairs.size(); ++o) {
        if (_pairs[o].entered) _pending.push_back({Kind::Exit, _pairs[o].key, _pairs[o].a, _pairs[o].b});
    }
    _pairs.swap(_found);
    // The flag is not set here but on delivery, so a new pair gets no Stay in the same Step and
    // one that breaks up before its Enter gets no Exit.
    for (const Pair& pair : _pairs) {
        if (!pair.entered) _pending.push_back({Kind::Enter, pair.key, pair.a, pair.b});
    }
    for (const Pair& pair : _pairs) {
        if (pair.entered) _pending.push_back({Kind::Stay, pair.key, pair.a, pair.b});
    }
}
TriggerSystem::Pair* TriggerSystem::FindPair(std::uint64_t key) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                               [](const Pair& pair, std::uint64_t k) { return pair.key < k; });
    return (it != _pairs.end() && it->key == key) ? &*it : nullptr;
}

void TriggerSystem::Flush() {
    // A nested call returns at once; the outer loop delivers whatever was added.
    if (_delivering) return;
    _delivering = true;
    // Callbacks may append (Unregister), so walk by index and re-read the size.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // Copied out, because a callback may append to _pending and move its elements.
        Kind kind = _pending[i].kind;
        std::uint64_t key = _pending[i].key;
        BoxTrigger* a = _pending[i].a.get();
        BoxTrigger* b = _pending[i].b.get();
        if (a == nullptr || b == nullptr || a->node() == nullptr || b->node() == nullptr) continue;
        // An Exit is not looked up, since its pair has already left _pairs.
        if (kind != Kind::Exit) {
            Pair* pair = FindPair(key);
            if (pair == nullptr) continue;  // a side left before its turn came
            // Set before sending: if the callback unregisters a side, Unregister then sees an
            // entered pair and queues its Exit.
            if (kind == Kind::Enter) pair->entered = true;
        }
        Send(kind, *a, *b);
        // A callback on a's side may have removed the pair; b still hears the event it was sent
        // for, and the Exit queued by the removal follows.
        if (_pending[i].b.get() != nullptr && _pending[i].a.get() != nullptr) Send(kind, *b, *a);
    }
    _pending.clear();
    _delivering = false;
}

// Delivers to the components of self's node, not just to the trigger, passing the other trigger
// along.
void TriggerSystem::Send(Kind kind, BoxTrigger& self, BoxTrigger& other) {
    Node* node = self.node();
    if (node == nullptr) return;
    // Pairs that stay are the usual state of a still scene (a piece's squares inside its touch
    // area); what a Stay handler changes through a setter is noted there.
    if (kind != Kind::Stay) Engine::NoteSceneChanged();
    const auto& components = node->components();
    const std::size_t count = components.size();  // components added by a callback wait for the next event
    // The second test guards against a callback that shortens the list.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->lifecycle().awoken || c->lifecycle().destroyed) continue;
        switch (kind) {
            case Kind::Enter: c->OnTriggerEnter2D(other); break;
            case Kind::Stay: c->OnTriggerStay2D(other); break;
            case Kind::Exit: c->OnTriggerExit2D(other); break;
        }
    }
}

}  // namespace engine
