/*
 * Runs tweens as entries in a list owned by the service, while callers hold handles made of a
 * service pointer and an id. A handle looks its entry up again on each call, so one that is empty
 * or whose entry has been removed does nothing. beginFrame advances the entries: it waits out the
 * delay, reads the start value, applies eased progress and finishes. Ending a tween only marks its
 * entry done; the entry is removed at the end of beginFrame, so callbacks can end tweens while the
 * list is being walked.
 */
#include "engine/anim/tween_service.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace ks {

// --- the handle

Tween& Tween::setEase(Ease kind) {
    // The service test covers a default-made handle and the null test an entry already removed;
    // either way the chain goes on.
    if (auto* e = service ? service->find(id) : nullptr) e->ease = kind;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto* e = service ? service->find(id) : nullptr) e->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int count, LoopMode mode) {
    if (auto* e = service ? service->find(id) : nullptr) {
        // Any negative count means for ever, and 0 becomes 1.
        e->loops = count < 0 ? -1 : std::max(1, count);
        e->loopMode = mode;
    }
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (auto* e = service ? service->find(id) : nullptr) e->unscaled = unscaled;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> done) {
    if (auto* e = service ? service->find(id) : nullptr) e->onDone = std::move(done);
    return *this;
}

Tween& Tween::onComplete(Component& receiver, std::string operation) {
    if (auto* e = service ? service->find(id) : nullptr) {
        // Stored apart from the function of the other overload, so a tween can have both
        // completion calls.
        e->receiver = &receiver;
        e->operation = std::move(operation);
    }
    return *this;
}

void Tween::pause() {
    if (auto* e = service ? service->find(id) : nullptr) e->paused = true;
}

void Tween::resume() {
    if (auto* e = service ? service->find(id) : nullptr) e->paused = false;
}

void Tween::kill() {
    if (auto* e = service ? service->find(id) : nullptr) e->done = true;
}

void Tween::complete() {
    auto* e = service ? service->find(id) : nullptr;
    if (!e || !service->targetAlive(*e)) return;
    // A tween still in its delay, or not yet reached by beginFrame, has no start value, and
    // applyAt may need one.
    if (!e->started) service->begin(*e);
    // Two yoyo passes go out and back, so they end at 0; three end at 1. An endless tween
    // completes at 1.
    const bool endsBackwards = e->loopMode == LoopMode::Yoyo && e->loops > 0 && e->loops % 2 == 0;
    service->applyAt(*e, endsBackwards ? 0.0f : 1.0f);
    service->finish(id);
}

bool Tween::isActive() const {
    const auto* e = service ? service->find(id) : nullptr;
    // A killed entry can still be found until the next sweep, so done is tested too.
    return e && !e->done;
}

bool Tween::isPaused() const {
    const auto* e = service ? service->find(id) : nullptr;
    return e && !e->done && e->paused;
}

// --- making tweens

Tween TweenService::add(Entry entry) {
    // Ids start at 1 and are not reused, so a default handle's id of 0 matches no entry.
    entry.id = nextId++;
    const uint64_t id = entry.id;
    // Each entry has its own allocation: growing the vector moves the pointers, and an Entry
    // reference held by beginFrame stays valid.
    tweens.push_back(std::make_unique<Entry>(std::move(entry)));
    return Tween(this, id);
}

// Only the target is stored here. The start is read in begin, after any delay, so movement made in
// the meantime counts.
Tween TweenService::move(SceneObject& target, const Vec3& to, float seconds, bool local) {
    Entry e;
    e.kind = local ? Kind::MoveLocal : Kind::Move;
    e.target = &target;
    e.toVec = to;
    e.duration = seconds;
    return add(std::move(e));
}

Tween TweenService::rotate(SceneObject& target, const Vec3& toDegrees, float seconds) {
    Entry e;
    e.kind = Kind::Rotate;
    e.target = &target;
    e.toRotation = quatFromEuler(toDegrees);
    e.duration = seconds;
    return add(std::move(e));
}

Tween TweenService::scale(SceneObject& target, const Vec3& to, float seconds) {
    Entry e;
    e.kind = Kind::Scale;
    e.target = &target;
    e.toVec = to;
    e.duration = seconds;
    return add(std::move(e));
}

Tween TweenService::value(float from, float to, float seconds, std::function<void(float)> apply, Component* owner) {
    Entry e;
    e.kind = Kind::Value;
    e.fromValue = from;
    e.toValue = to;
    e.apply = std::move(apply);
    e.owner = owner;
    // Once the owner is destroyed its Ref reads as null, just as if none had been given; this flag
    // tells the two apart.
    e.hasOwner = owner != nullptr;
    e.duration = seconds;
    return add(std::move(e));
}

// Value tweens have no target and are not matched, even when their owner sits on this object.
int TweenService::killTweensOf(SceneObject& target) {
    int killed = 0;
    for (auto& e : tweens)
        if (!e->done && e->target.get() == &target) {
            e->done = true;
            ++killed;
        }
    return killed;
}

size_t TweenService::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(), [](const auto& e) { return !e->done; }));
}

// --- running

TweenService::Entry* TweenService::find(uint64_t id) {
    for (auto& e : tweens)
        if (e->id == id) return e.get();
    return nullptr;
}

const TweenService::Entry* TweenService::find(uint64_t id) const {
    for (const auto& e : tweens)
        if (e->id == id) return e.get();
    return nullptr;
}

bool TweenService::targetAlive(const Entry& e) const {
    // An empty apply counts as dead, because calling an empty std::function throws.
    if (e.kind == Kind::Value) return e.apply && (!e.hasOwner || e.owner);
    return static_cast<bool>(e.target);
}

void TweenService::begin(Entry& e) {
    e.started = true;
    if (e.kind == Kind::Value) return;
    Transform& t = e.target->transform();
    switch (e.kind) {
    case Kind::Move: e.fromVec = t.position(); break;
    case Kind::MoveLocal: e.fromVec = t.localPosition(); break;
    case Kind::Rotate:
        e.fromRotation = t.rotation();
        // The shorter way round: both ends in the same hemisphere.
        if (glm::dot(e.fromRotation, e.toRotation) < 0) e.toRotation = -e.toRotation;
        break;
    case Kind::Scale: e.fromVec = t.localScale(); break;
    case Kind::Value: break;
    }
}

void TweenService::applyAt(Entry& e, float progress) {
    // The ends are written exactly, not computed, so a finished tween sits on its target.
    const bool atStart = progress <= 0;
    const bool atEnd = progress >= 1;
    // Eased progress may leave 0..1 in mid-run with the back and elastic curves, so values can
    // overshoot the target.
    const float eased = ease(e.ease, progress);
    if (e.kind == Kind::Value) {
        e.apply(atEnd ? e.toValue : atStart ? e.fromValue : e.fromValue + (e.toValue - e.fromValue) * eased);
        return;
    }
    Transform& t = e.target->transform();
    const Vec3 vec = atEnd ? e.toVec : atStart ? e.fromVec : e.fromVec + (e.toVec - e.fromVec) * eased;
    switch (e.kind) {
    case Kind::Move: t.setPosition(vec); break;
    case Kind::MoveLocal: t.setLocalPosition(vec); break;
    case Kind::Scale: t.setLocalScale(vec); break;
    case Kind::Rotate:
        t.setRotation(atEnd ? e.toRotation : atStart ? e.fromRotation : glm::normalize(glm::slerp(e.fromRotation, e.toRotation, eased)));
        break;
    case Kind::Value: break;
    }
}

void TweenService::finish(uint64_t id) {
    Entry* e = find(id);
    if (!e || e->done) return;
    // Set before the calls, so the handle already reads as inactive inside them and a nested
    // finish returns above.
    e->done = true;
    // Copies: the calls may create or kill tweens, which can move this entry's storage.
    auto done = e->onDone;
    Ref<Component> receiver = e->receiver;
    const std::string operation = e->operation;
    if (done) done();
    // The receiver is looked up after done() has run, since that call may have destroyed it.
    if (Component* r = receiver.get(); r && !operation.empty()) r->invoke(operation);
}

void TweenService::beginFrame() {
    const double scaled = engine.time().deltaTime();
    const double unscaled = engine.time().unscaledDeltaTime();
    // Tweens made by completion calls wait for the next frame.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *tweens[i];
        if (e.done || e.paused) continue;
        if (!targetAlive(e)) {
            e.done = true;
            continue;
        }
        float dt = static_cast<float>(e.unscaled ? unscaled : scaled);
        if (e.delay > 0) {
            e.delay -= dt;
            if (e.delay > 0) continue;
            // The time left over from the delay goes into the run: with 0.5 s to wait and a 0.75 s
            // frame, delay becomes -0.25 and the tween starts 0.25 s in.
            dt = -e.delay;
            e.delay = 0;
        }
        if (!e.started) begin(e);
        // Handled apart because a zero duration would divide by zero below and, with endless
        // loops, never leave the while loop.
        if (e.duration <= 0) {
            applyAt(e, 1);
            finish(e.id);
            continue;
        }
        e.elapsed += dt;
        bool finished = false;
        // A long frame can span several passes: with duration 1, 3 loops and elapsed 2.5, two
        // passes are counted and 0.5 remains.
        while (e.elapsed >= e.duration) {
            ++e.loopsDone;
            if (e.loops >= 0 && e.loopsDone >= e.loops) {
                finished = true;
                break;
            }
            e.elapsed -= e.duration;
        }
        if (finished) {
            // An even number of back-and-forth passes ends where it began.
            applyAt(e, e.loopMode == LoopMode::Yoyo && e.loops % 2 == 0 ? 0.0f : 1.0f);
            finish(e.id);
            continue;
        }
        // Odd passes run in reverse. With one pass done and a quarter of the next elapsed,
        // progress is 0.75, so the way back retraces the same curve.
        const bool backwards = e.loopMode == LoopMode::Yoyo && e.loopsDone % 2 == 1;
        const float local = e.elapsed / e.duration;
        applyAt(e, backwards ? 1 - local : local);
    }
    std::erase_if(tweens, [](const auto& e) { return e->done; });
}

}  // namespace ks
