#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

// Seconds. Absorbs the rounding of summed float frame steps, so 60 steps of 1/60 s finish a
// 1 s tween on the 60th frame whichever way the sum rounds.
constexpr double EPSILON = 1e-5;
// Elapsed time that puts any finite tween past its end.
constexpr double FOREVER = 1e18;

long long CurrentFrame() { return Engine::HasCurrent() ? Time::frameCount() : -1; }

// Runs a stored callback. It is moved out while it runs so that the callback may replace or
// clear its own slot without destroying the function that is executing.
void Fire(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    fn();
    if (!slot) slot = std::move(fn);
}

int EffectiveLoops(const TweenCore& c) { return (c.loops < 0 && c.inSequence) ? 1 : c.loops; }

Vec3 ToVec3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }

void FromVec3(TweenValue& out, Vec3 p) {
    out.v[0] = p.x;
    out.v[1] = p.y;
    out.v[2] = p.z;
}

Vec3 Masked(Vec3 current, const TweenValue& value, std::uint8_t axes) {
    if (axes & 1) current.x = value.v[0];
    if (axes & 2) current.y = value.v[1];
    if (axes & 4) current.z = value.v[2];
    return current;
}

void Read(const TweenCore& c, TweenValue& out) {
    Node* node = c.node.get();
    switch (c.property) {
        case TweenProperty::Position: FromVec3(out, node->position()); break;
        case TweenProperty::LocalPosition: FromVec3(out, node->localPosition()); break;
        case TweenProperty::Scale:
        case TweenProperty::PunchScale: FromVec3(out, node->localScale()); break;
        case TweenProperty::Rotation: out.v[0] = node->localRotation(); break;
        case TweenProperty::Opacity: out.v[0] = node->opacity(); break;
        case TweenProperty::Custom: c.get(out); break;
    }
}

void Write(const TweenCore& c, const TweenValue& value) {
    Node* node = c.node.get();
    switch (c.property) {
        case TweenProperty::Position: node->SetPosition(Masked(node->position(), value, c.axes)); break;
        case TweenProperty::LocalPosition: node->SetLocalPosition(Masked(node->localPosition(), value, c.axes)); break;
        case TweenProperty::Scale:
        case TweenProperty::PunchScale: node->SetLocalScale(ToVec3(value)); break;
        case TweenProperty::Rotation: node->SetLocalRotation(value.v[0]); break;
        case TweenProperty::Opacity: node->SetOpacity(value.v[0]); break;
        case TweenProperty::Custom: c.set(value); break;
    }
}

void ApplyAt(const TweenCore& c, float progress) {
    TweenValue value = c.start;
    if (c.property == TweenProperty::PunchScale) {
        float k = PunchOffset(progress, c.halfSwings, c.elasticity);
        for (int i = 0; i < 3; ++i) value.v[i] += c.to.v[i] * k;
    } else {
        float e = EaseValue(c.ease, progress);
        for (int i = 0; i < c.components; ++i) value.v[i] += c.delta.v[i] * e;
    }
    Write(c, value);
}

void ApplyFinal(const TweenCore& c) {
    int loops = EffectiveLoops(c);
    bool backAtStart =
        c.property == TweenProperty::PunchScale || (c.loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0);
    Write(c, backAtStart ? c.start : c.end);
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// ---------------------------------------------------------------------------------------------
// Records and handles

TweenCore& TweenManager::NewCore(TweenKind kind) {
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(std::make_unique<TweenCore>());
        _slots.back()->slot = slot;
    }
    TweenCore& c = *_slots[slot];
    c.free = false;
    c.kind = kind;
    c.bornFrame = CurrentFrame();
    _active.push_back(slot);
    return c;
}

Tween TweenManager::MakeTween(TweenCore& core) { return Tween(*this, core); }
Sequence TweenManager::MakeSequence(TweenCore& core) { return Sequence(*this, core); }

TweenCore* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= _slots.size()) return nullptr;
    TweenCore* c = _slots[slot].get();
    return (c->generation == generation && !c->free) ? c : nullptr;
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (std::uint32_t slot : _active) {
        const TweenCore& c = *_slots[slot];
        if (c.IsActive() && !c.inSequence) ++n;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// Stepping

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    ++_depth;
    const long long frame = CurrentFrame();
    const std::size_t count = _active.size();  // tweens made during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& c = *_slots[_active[i]];
        if (!c.IsActive() || c.inSequence) continue;
        double step = 0;
        if (c.bornFrame != frame) step = c.realTime ? unscaledDeltaTime : deltaTime;
        c.bornFrame = -1;  // one zero-length step at most, even if Step runs twice in a frame
        if (step <= 0 && c.startedPass) {
            // Frozen (time scale 0): nothing moves, but dead targets still drop out.
            if (!TargetAlive(c)) MarkKilled(c);
            continue;
        }
        c.elapsed += step;
        Engine::NoteSceneChanged();  // a tween may drive any look, fields included
        Render(c);
    }
    --_depth;
    if (_depth == 0) Compact();
}

bool TweenManager::TargetAlive(const TweenCore& c) const {
    if (c.hasLink && !c.link) return false;
    bool needsNode = c.kind == TweenKind::Value && c.property != TweenProperty::Custom;
    return !needsNode || c.node;
}

void TweenManager::Render(TweenCore& c) {
    if (!c.IsActive()) return;
    if (!TargetAlive(c)) {
        MarkKilled(c);
        return;
    }
    double t = c.elapsed - c.delay;
    if (t < -EPSILON) return;  // waiting out the delay
    if (!c.startedPass) {
        c.startedPass = true;
        if (c.kind == TweenKind::Sequence && !c.captured) c.duration = static_cast<float>(SequenceDuration(c));
        Fire(c.onStart);
        if (!c.IsActive()) return;
        if (!TargetAlive(c)) {
            MarkKilled(c);
            return;
        }
        if (!c.captured) {
            Capture(c);
            c.captured = true;
        }
    }
    switch (c.kind) {
        case TweenKind::Value: RenderValue(c, t); break;
        case TweenKind::Sequence: RenderSequence(c, t); break;
        case TweenKind::Callback: Complete(c); break;
    }
}

void TweenManager::Capture(TweenCore& c) {
    if (c.kind != TweenKind::Value) return;
    Read(c, c.start);
    if (c.property == TweenProperty::PunchScale) {
        c.end = c.start;
        return;
    }
    for (int i = 0; i < c.components; ++i) {
        c.end.v[i] = c.relative ? c.start.v[i] + c.to.v[i] : c.to.v[i];
        c.delta.v[i] = c.end.v[i] - c.start.v[i];
    }
    if (c.property == TweenProperty::Rotation && !c.relative && c.rotateMode == RotateMode::Shortest) {
        // The turn of at most half a circle that lands on the same angle; the final value is
        // still the requested number.
        c.delta.v[0] = std::remainder(c.to.v[0] - c.start.v[0], 360.f);
    }
}

void TweenManager::RenderValue(TweenCore& c, double t) {
    const int loops = EffectiveLoops(c);
    const double d = c.duration;
    if (d <= EPSILON || (loops > 0 && t >= d * loops - EPSILON)) {
        ApplyFinal(c);
        Fire(c.onUpdate);
        if (c.IsActive()) Complete(c);
        return;
    }
    t = std::max(t, 0.0);
    double loop = std::floor((t + EPSILON) / d);  // a loop that is due by the epsilon has begun
    auto progress = static_cast<float>(std::max(0.0, t - loop * d) / d);
    if (c.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) progress = 1 - progress;
    ApplyAt(c, progress);
    Fire(c.onUpdate);
}

void TweenManager::RenderSequence(TweenCore& c, double t) {
    const int loops = EffectiveLoops(c);
    const double d = c.duration;
    bool last = d <= EPSILON || (loops > 0 && t >= d * loops - EPSILON);
    int pass = c.pass;
    if (last) {
        pass = std::max(0, loops - 1);
        if (d <= EPSILON) pass = c.pass;  // an empty timeline plays once, even when endless
    } else {
        pass = static_cast<int>(std::floor((std::max(t, 0.0) + EPSILON) / d));
    }
    while (c.pass < pass) {
        DriveMembers(c, d);
        if (!c.IsActive()) return;
        StartNextPass(c);
    }
    DriveMembers(c, last ? d : std::max(0.0, t - c.pass * d));
    if (!c.IsActive()) return;
    Fire(c.onUpdate);
    if (last && c.IsActive()) Complete(c);
}

void TweenManager::DriveMembers(TweenCore& seq, double local) {
    // Members cannot be added once the sequence has started, so the list is stable here.
    for (std::size_t i = 0; i < seq.members.size(); ++i) {
        const SequenceMember m = seq.members[i];
        TweenCore& mc = *_slots[m.slot];
        if (!mc.IsActive()) continue;
        double e = local - m.position;
        if (e < -EPSILON) continue;
        mc.elapsed = std::max(e, 0.0);
        Render(mc);
        if (!seq.IsActive()) return;
    }
}

void TweenManager::StartNextPass(TweenCore& seq) {
    for (std::size_t i = seq.members.size(); i-- > 0;) Rewind(*_slots[seq.members[i].slot]);
    ++seq.pass;
}

void TweenManager::Rewind(TweenCore& c) {
    if (c.free || c.killed) return;
    if (c.kind == TweenKind::Value && c.captured && TargetAlive(c)) Write(c, c.start);
    if (c.kind == TweenKind::Sequence) {
        for (std::size_t i = c.members.size(); i-- > 0;) Rewind(*_slots[c.members[i].slot]);
    }
    c.completed = false;
    c.startedPass = false;
    c.elapsed = 0;
    c.pass = 0;
}

void TweenManager::Complete(TweenCore& c) {
    c.completed = true;
    Fire(c.onComplete);
}

// ---------------------------------------------------------------------------------------------
// Kill and complete

void TweenManager::MarkKilled(TweenCore& c) {
    if (c.free) return;
    c.killed = true;
    for (const SequenceMember& m : c.members) MarkKilled(*_slots[m.slot]);
}

void TweenManager::Finish(TweenCore& c) {
    if (!c.IsActive()) return;
    ++_depth;
    // Jump to the end of the current loop of a sequence (the later loops would end the same);
    // an endless tween ends as after one loop.
    if (c.kind == TweenKind::Sequence) c.loops = c.pass + 1;
    if (c.loops < 0) c.loops = 1;
    c.elapsed = FOREVER;
    Render(c);
    --_depth;
}

void TweenManager::Kill(TweenCore& c, bool complete) {
    // A member that finished its part of the current loop is still killable (it would replay).
    if (c.free || c.killed || (c.completed && !c.inSequence)) return;
    if (complete) Finish(c);
    MarkKilled(c);  // also after Finish: a finished member must not replay in a later loop
    if (_depth == 0) Compact();
}

void TweenManager::KillAll() {
    for (auto& slot : _slots) {
        if (!slot->free) slot->killed = true;
    }
    if (_depth == 0) Compact();
}

bool TweenManager::RootActive(const TweenCore& c) const {
    const TweenCore* cur = &c;
    while (cur->inSequence) {
        if (cur->killed) return false;
        cur = _slots[cur->parent].get();
    }
    return cur->IsActive();
}

bool TweenManager::IsTweening(const void* key) const {
    if (key == nullptr) return false;
    // Live tweens only: the active list and the members of its sequences (a member leaves the
    // list once it joined its sequence). The pool's free slots, which can far outnumber the
    // live tweens after a busy moment, are never visited.
    auto live = [&](auto& self, const TweenCore& c) -> bool {
        if (c.free || c.killed) return false;
        if ((c.target == key || c.id == key) && TargetAlive(c) && RootActive(c)) return true;
        for (const SequenceMember& m : c.members) {
            if (self(self, *_slots[m.slot])) return true;
        }
        return false;
    };
    for (std::uint32_t slot : _active) {
        if (live(live, *_slots[slot])) return true;
    }
    return false;
}

int TweenManager::Kill(const void* key, bool complete) {
    if (key == nullptr) return 0;
    int killed = 0;
    ++_depth;
    const std::size_t count = _slots.size();  // tweens made by OnComplete callbacks are spared
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& c = *_slots[i];
        if (c.free || c.killed || (c.target != key && c.id != key) || !RootActive(c)) continue;
        Kill(c, complete);
        ++killed;
    }
    --_depth;
    if (_depth == 0) Compact();
    return killed;
}

// ---------------------------------------------------------------------------------------------
// Sequences

double TweenManager::Span(TweenCore& c) {
    if (c.kind == TweenKind::Callback) return c.delay;
    double d = c.kind == TweenKind::Sequence ? SequenceDuration(c) : c.duration;
    int loops = c.loops < 0 ? 1 : c.loops;
    return c.delay + d * loops;
}

double TweenManager::SequenceDuration(TweenCore& seq) {
    double d = seq.sequenceEnd;
    for (const SequenceMember& m : seq.members) d = std::max(d, m.position + Span(*_slots[m.slot]));
    return d;
}

void TweenManager::AddMember(TweenCore& seq, TweenCore& member, Placement placement, double at) {
    if (!CanBuild(seq)) return;
    if (&member == &seq || member.inSequence || member.startedPass || member.elapsed > 0) {
        Log::Warning("Tween sequence: a member must be a fresh tween that belongs to no sequence");
        return;
    }
    for (const TweenCore* up = &seq; up->inSequence; up = _slots[up->parent].get()) {
        if (_slots[up->parent].get() == &member) {
            Log::Warning("Tween sequence: cannot add a sequence to itself");
            return;
        }
    }
    member.inSequence = true;
    member.parent = seq.slot;
    member.elapsed = 0;
    double position = at;
    if (placement == Placement::Append) position = seq.sequenceEnd;
    if (placement == Placement::Join) position = seq.lastMemberPosition;
    position = std::max(position, 0.0);
    seq.members.push_back({member.slot, position});
    seq.lastMemberPosition = position;
    seq.sequenceEnd = std::max(seq.sequenceEnd, position + Span(member));
}

void TweenManager::AddInterval(TweenCore& seq, double seconds) {
    if (CanBuild(seq)) seq.sequenceEnd += std::max(seconds, 0.0);
}

bool TweenManager::CanBuild(const TweenCore& seq) const {
    // Timelines are laid out before they play: a started sequence (or one inside a started
    // sequence) has already measured its members.
    for (const TweenCore* up = &seq;; up = _slots[up->parent].get()) {
        if (up->startedPass || up->elapsed > 0) {
            Log::Warning("Tween sequence: cannot add to a sequence that has already started");
            return false;
        }
        if (!up->inSequence) return true;
    }
}

// ---------------------------------------------------------------------------------------------
// Recycling

void TweenManager::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        std::uint32_t slot = _active[i];
        TweenCore& c = *_slots[slot];
        if (c.free || c.inSequence) continue;  // members are recycled with their sequence
        if (!c.IsActive()) {
            Free(c);
            continue;
        }
        _active[kept++] = slot;
    }
    _active.resize(kept);
}

void TweenManager::Free(TweenCore& c) {
    if (c.free) return;
    for (const SequenceMember& m : c.members) Free(*_slots[m.slot]);
    std::uint32_t slot = c.slot;
    std::uint32_t generation = c.generation + 1;
    std::vector<SequenceMember> members = std::move(c.members);
    members.clear();
    c = TweenCore{};
    c.slot = slot;
    c.generation = generation;
    c.members = std::move(members);
    c.free = true;
    _freeSlots.push_back(slot);
}

}  // namespace engine
