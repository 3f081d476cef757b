#include "engine/physics/TriggerSystem.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/physics/BoxTrigger.h"

namespace engine {

namespace {

// Node::LocalMatrix without the sine and cosine for the usual unrotated node; the pass builds
// one per trigger each frame.
Affine2 LocalMatrixOf(const Node& node) {
    if (node.localRotation() != 0) return node.LocalMatrix();
    Vec3 p = node.localPosition(), s = node.localScale();
    return {s.x, 0, 0, s.y, p.x, p.y};
}

std::uint64_t PairKey(std::uint32_t first, std::uint32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

}  // namespace

TriggerSystem::TriggerSystem() = default;

TriggerSystem::~TriggerSystem() {
    for (BoxTrigger* trigger : _triggers) trigger->SetRegistration(nullptr, 0);
}

void TriggerSystem::Register(BoxTrigger& trigger) {
    if (trigger.registeredWith() != nullptr) return;
    trigger.SetRegistration(this, _nextSerial++);
    _triggers.push_back(&trigger);
}

void TriggerSystem::Unregister(BoxTrigger& trigger) {
    if (trigger.registeredWith() != this) return;
    _triggers.erase(std::find(_triggers.begin(), _triggers.end(), &trigger));
    // _order keeps its size until the next Step notices the count changed; an index past the end
    // is never read because Step rebuilds the order first.
    auto removed = std::remove_if(_pairs.begin(), _pairs.end(), [&](const Pair& pair) {
        if (pair.a != &trigger && pair.b != &trigger) return false;
        if (pair.entered) _pending.push_back({Kind::Exit, pair.key, Ref<BoxTrigger>(pair.a), Ref<BoxTrigger>(pair.b)});
        return true;
    });
    _pairs.erase(removed, _pairs.end());
    trigger.SetRegistration(nullptr, 0);
    if (!_delivering) Flush();
}

void TriggerSystem::Step() {
    ComputeBoxes();
    FindPairs();
    Diff();
    Flush();
}

const Affine2& TriggerSystem::ParentWorld(const Node* parent) {
    // Triggers come in sibling runs (board squares, the squares of one piece), so the last entry
    // is the usual hit and the list stays short.
    if (!_parentWorld.empty() && _parentWorld.back().first == parent) return _parentWorld.back().second;
    for (const auto& entry : _parentWorld) {
        if (entry.first == parent) return entry.second;
    }
    _parentWorld.emplace_back(parent, parent->LocalToWorld());
    return _parentWorld.back().second;
}

void TriggerSystem::ComputeBoxes() {
    _parentWorld.clear();
    _boxes.resize(_triggers.size());
    for (std::size_t i = 0; i < _triggers.size(); ++i) {
        const BoxTrigger& trigger = *_triggers[i];
        const Node* node = trigger.node();
        Affine2 world = node->parent() != nullptr ? ParentWorld(node->parent()) * LocalMatrixOf(*node)
                                                  : LocalMatrixOf(*node);
        Rect r = trigger.WorldBounds(world);
        _boxes[i] = {r.x, r.y, r.x + r.w, r.y + r.h};
    }
}

void TriggerSystem::FindPairs() {
    // Sort and sweep on x. The order persists between Steps, so the insertion sort usually only
    // confirms it; it is rebuilt when the number of triggers changes.
    const auto count = static_cast<std::uint32_t>(_triggers.size());
    if (_order.size() != count) {
        _order.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) _order[i] = i;
    }
    for (std::size_t i = 1; i < _order.size(); ++i) {
        std::uint32_t moving = _order[i];
        std::size_t j = i;
        while (j > 0 && _boxes[_order[j - 1]].minX > _boxes[moving].minX) {
            _order[j] = _order[j - 1];
            --j;
        }
        _order[j] = moving;
    }

    _found.clear();
    for (std::size_t i = 0; i < _order.size(); ++i) {
        const Box& a = _boxes[_order[i]];
        for (std::size_t j = i + 1; j < _order.size(); ++j) {
            const Box& b = _boxes[_order[j]];
            if (b.minX >= a.maxX) break;
            if (b.maxX <= a.minX || b.minY >= a.maxY || a.minY >= b.maxY) continue;
            BoxTrigger* first = _triggers[_order[i]];
            BoxTrigger* second = _triggers[_order[j]];
            if (first->node() == second->node()) continue;  // a node does not trigger itself
            if (first->serial() > second->serial()) std::swap(first, second);
            _found.push_back({PairKey(first->serial(), second->serial()), first, second, false});
        }
    }
    std::sort(_found.begin(), _found.end(), [](const Pair& l, const Pair& r) { return l.key < r.key; });
}

void TriggerSystem::Diff() {
    // Both lists are sorted by key: one merge finds the Exits and carries the entered flags over.
    std::size_t o = 0;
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
    if (_delivering) return;
    _delivering = true;
    // Callbacks may append (Unregister), so walk by index and re-read the size.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        Kind kind = _pending[i].kind;
        std::uint64_t key = _pending[i].key;
        BoxTrigger* a = _pending[i].a.get();
        BoxTrigger* b = _pending[i].b.get();
        if (a == nullptr || b == nullptr || a->node() == nullptr || b->node() == nullptr) continue;
        if (kind != Kind::Exit) {
            Pair* pair = FindPair(key);
            if (pair == nullptr) continue;  // a side left before its turn came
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

void TriggerSystem::Send(Kind kind, BoxTrigger& self, BoxTrigger& other) {
    Node* node = self.node();
    if (node == nullptr) return;
    const auto& components = node->components();
    const std::size_t count = components.size();  // components added by a callback wait for the next event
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
