/*
 * Drives one clip at a time on the component's object tree. play finds the clip, takes its
 * binding, records the base pose and starts the clock; onFrame then advances the clock, writes the
 * pose and last of all dispatches the events passed. The generation counter links the two: play
 * and Stop raise it, which lets onFrame notice that an event changed what is playing.
 */
#include "engine/anim/clip_player.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(ClipPlayer) {
    type.field("clips", &ClipPlayer::clips)
        .field("clipFiles", &ClipPlayer::clipFiles)
        .field("defaultClip", &ClipPlayer::defaultClip)
        .field("playOnEnable", &ClipPlayer::playOnEnable)
        .field("speed", &ClipPlayer::speed)
        .field("unscaledTime", &ClipPlayer::unscaledTime)
        .op("Play", &ClipPlayer::Play)
        .op("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::onCreate() {
    library.build(engine(), clips, clipFiles);
    built = true;
}

void ClipPlayer::onEnable() {
    if (playOnEnable && !defaultClip.empty()) play(defaultClip);
}

// Bindings are kept per clip object, so a clip replaced under the same name gets a new one. They
// are held by pointer, so current stays valid when the list grows.
ClipBinding& ClipPlayer::bindingFor(const std::shared_ptr<const AnimationClip>& clip) {
    for (auto& b : bindings)
        if (b->clip() == clip) return *b;
    bindings.push_back(std::make_unique<ClipBinding>(clip, object()));
    return *bindings.back();
}

bool ClipPlayer::play(std::string_view name) {
    auto clip = library.find(name.empty() ? std::string_view(defaultClip) : name);
    // When nothing is found, the other overload is called for its warning and its false.
    return clip ? play(clip->name, clip->wrap) : play(name, WrapMode::Once);
}

bool ClipPlayer::play(std::string_view name, WrapMode wrap) {
    // play may come before onCreate, when the library is still empty.
    if (!built) onCreate();
    const std::string_view wanted = name.empty() ? std::string_view(defaultClip) : name;
    auto clip = library.find(wanted);
    if (!clip) {
        Log::warning("ClipPlayer on '" + object().name() + "': no clip '" + std::string(wanted) + "'");
        return false;
    }
    current = &bindingFor(clip);
    // The base has to be read before the first apply: a relative key of 2 on a base of 5 gives 7,
    // and reading afterwards would take 7 as the base.
    current->captureBase();
    playback.start(clip, wrap);
    ++generation;
    running = true;
    current->apply(0);
    return true;
}

void ClipPlayer::Stop() {
    running = false;
    ++generation;
}

bool ClipPlayer::isPlaying() const { return running && playback.clip() && !playback.finished(); }

bool ClipPlayer::isPlaying(std::string_view name) const { return isPlaying() && playback.clip()->name == name; }

std::string ClipPlayer::currentClip() const { return playback.clip() ? playback.clip()->name : std::string(); }

void ClipPlayer::addClip(AnimationClip clip) {
    if (!built) onCreate();
    clip.finish();
    library.add(std::make_shared<AnimationClip>(std::move(clip)));
}

bool ClipPlayer::sample(std::string_view name, float at) {
    auto clip = library.find(name);
    if (!clip) return false;
    bindingFor(clip).apply(at);
    return true;
}

void ClipPlayer::onFrame() {
    if (!running || !current || playback.finished()) return;
    const double dt = unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime();
    passedEvents.clear();
    playback.advance(static_cast<float>(dt * std::max(0.0f, speed)),
                     [&](const AnimationEvent& e) { passedEvents.push_back(&e); });
    current->apply(playback.sampleTime());
    // This has to come before the dispatch, since an event that starts a new clip sets running to
    // true again.
    if (playback.finished()) running = false;
    // An event may play another clip or stop this one; the events after it then no longer apply.
    const uint64_t playing = generation;
    const auto clipAlive = playback.clip();  // keeps the events alive while they are dispatched
    ClipBinding* binding = current;
    for (const AnimationEvent* e : passedEvents) {
        if (generation != playing) break;
        binding->dispatch(*e);
    }
}

}  // namespace ks
