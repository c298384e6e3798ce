/*
 * Plays one tween from settings stored on a component. The first play records the object's
 * starting values, then asks TweenService for a tween and passes it the ease, delay, loops and
 * completion call. The recorded start is kept for the component's life, so replays and relative
 * targets are measured from it and not from wherever the last run ended. The tween handle tells
 * whether a run is still active, and Play and Complete choose their path by it.
 */
#include "engine/anim/tween_animation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(TweenAnimation) {
    type.field("kind", &TweenAnimation::kind)
        .field("to", &TweenAnimation::to)
        .field("field", &TweenAnimation::field)
        .field("toValue", &TweenAnimation::toValue)
        .field("relative", &TweenAnimation::relative)
        .field("duration", &TweenAnimation::duration)
        .field("delay", &TweenAnimation::delay)
        .field("ease", &TweenAnimation::ease)
        .field("loops", &TweenAnimation::loops)
        .field("loopMode", &TweenAnimation::loopMode)
        .field("autoPlay", &TweenAnimation::autoPlay)
        .field("unscaledTime", &TweenAnimation::unscaledTime)
        .field("onComplete", &TweenAnimation::onComplete)
        .op("Play", &TweenAnimation::Play)
        .op("Pause", &TweenAnimation::Pause)
        .op("Restart", &TweenAnimation::Restart)
        .op("Complete", &TweenAnimation::Complete)
        .op("Kill", &TweenAnimation::Kill);
}

namespace {
// The float field "Type.field" of a component on the object, or nulls with a warning.
std::pair<Component*, const FieldInfo*> floatField(SceneObject& object, const std::string& name) {
    // Splits at the first dot. Without a dot the component stays null, so the substr with dot + 1
    // is not reached.
    const auto dot = name.find('.');
    Component* component = dot == std::string::npos ? nullptr : object.getComponentByName(name.substr(0, dot));
    const FieldInfo* info = component ? component->type()->field(name.substr(dot + 1)) : nullptr;
    // Both accessors are required: captureStart reads through getFloat, while restoreStart and the
    // tween write through setFloat.
    if (!info || !info->setFloat || !info->getFloat) {
        Log::warning("TweenAnimation on '" + object.name() + "': no float field '" + name + "'");
        return {nullptr, nullptr};
    }
    return {component, info};
}
}  // namespace

// autoPlayed limits this to the first enable; switching the object off and on again does not
// replay the tween.
void TweenAnimation::onEnable() {
    if (autoPlay && !autoPlayed) {
        autoPlayed = true;
        Play();
    }
}

// The transform tweens target the object and not this component, so without the kill they could
// run on after the component is gone.
void TweenAnimation::onDestroy() { tween.kill(); }

void TweenAnimation::captureStart() {
    Transform& t = transform();
    startPosition = t.position();
    startLocalPosition = t.localPosition();
    startRotation = t.localRotation();
    startScale = t.localScale();
    if (kind == TweenKind::Field) {
        auto [component, info] = floatField(object(), field);
        if (info) startValue = info->getFloat(*component);
    }
    // Stays true from here on. With a relative `to` of 3 and a start of 2, a replay runs from 2 to
    // 5 again, not from 5 to 8.
    captured = true;
}

void TweenAnimation::restoreStart() {
    Transform& t = transform();
    switch (kind) {
    case TweenKind::Move: t.setPosition(startPosition); break;
    case TweenKind::MoveLocal: t.setLocalPosition(startLocalPosition); break;
    case TweenKind::Rotate: t.setLocalRotation(startRotation); break;
    case TweenKind::Scale: t.setLocalScale(startScale); break;
    case TweenKind::Field: {
        auto [component, info] = floatField(object(), field);
        if (info) info->setFloat(*component, startValue);
        break;
    }
    }
}

// Replaces the handle without ending the tween it held, so callers make sure that none is active
// first.
void TweenAnimation::create() {
    if (!captured) captureStart();
    TweenService& tweens = engine().service<TweenService>();
    switch (kind) {
    case TweenKind::Move: tween = tweens.move(object(), relative ? startPosition + to : to, duration); break;
    case TweenKind::MoveLocal: tween = tweens.move(object(), relative ? startLocalPosition + to : to, duration, true); break;
    case TweenKind::Rotate: tween = tweens.rotate(object(), relative ? eulerFromQuat(startRotation) + to : to, duration); break;
    case TweenKind::Scale: tween = tweens.scale(object(), relative ? startScale + to : to, duration); break;
    case TweenKind::Field: {
        auto [component, info] = floatField(object(), field);
        // Leaves the old handle in place; floatField has already logged the warning.
        if (!info) return;
        Ref<Component> receiver = component;
        const FieldInfo* setter = info;
        tween = tweens.value(startValue, relative ? startValue + toValue : toValue, duration,
                             [receiver, setter](float v) {
                                 if (Component* c = receiver.get()) setter->setFloat(*c, v);
                             },
                             component);
        break;
    }
    }
    // The service holds this callback, so it keeps a Ref and checks it before touching the
    // component.
    Ref<TweenAnimation> self = this;
    tween.setEase(ease).setDelay(delay).setLoops(loops, loopMode).setUnscaled(unscaledTime).onComplete([self] {
        if (TweenAnimation* animation = self.get()) animation->onComplete.invoke();
    });
}

void TweenAnimation::Play() {
    // A tween that already ran to its end plays again from where it first started.
    if (tween.isActive()) tween.resume();
    else if (captured) Restart();
    else create();
}

void TweenAnimation::Pause() { tween.pause(); }

// The order matters: the kill stops the old tween from writing again, and the start is restored
// before create because the service reads the transform's start value when the new tween begins.
void TweenAnimation::Restart() {
    tween.kill();
    if (captured) restoreStart();
    create();
}

void TweenAnimation::Complete() {
    // With nothing running, a tween is made just to be completed, so the object still reaches its
    // end and onComplete still fires.
    if (!tween.isActive()) create();
    tween.complete();
}

void TweenAnimation::Kill() { tween.kill(); }

}  // namespace ks
