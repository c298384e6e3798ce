#pragma once
// TweenAnimation: a tween set up in scene content on its own object (registered as
// "TweenAnimation"), such as a slot machine's handle or a pulsing claim button. Play, Pause,
// Restart, Complete and Kill are operations for buttons and game code.
#include <string>

#include "engine/anim/tween_service.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

enum class TweenKind { Move, MoveLocal, Rotate, Scale, Field };

class TweenAnimation : public Component {
public:
    TweenKind kind = TweenKind::MoveLocal;
    Vec3 to{0};              // target position, Euler degrees or scale
    std::string field;       // for kind Field: "ComponentType.field" of a float field on this object
    float toValue = 0;       // for kind Field
    bool relative = false;   // `to` / `toValue` is added to the value at the start
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;           // -1 = for ever
    LoopMode loopMode = LoopMode::Restart;
    bool autoPlay = true;    // starts when the object is first enabled
    bool unscaledTime = false;
    EventList onComplete;

    void onEnable() override;
    void onDestroy() override;

    // --- operations
    // Starts the tween, resumes it when paused, or plays it again when it has ended.
    void Play();
    // Holds the tween where it is.
    void Pause();
    // Puts the object back where the tween first started and plays it from there.
    void Restart();
    // Jumps to the end and makes the completion calls.
    void Complete();
    // Ends the tween where it is.
    void Kill();
    // True while the tween runs (not paused, not finished).
    bool isPlaying() const { return tween.isActive() && !tween.isPaused(); }

private:
    void create();
    void captureStart();
    void restoreStart();

    Tween tween;
    bool captured = false;
    bool autoPlayed = false;
    Vec3 startPosition{0}, startLocalPosition{0}, startScale{1};
    Quat startRotation{1, 0, 0, 0};
    float startValue = 0;
};

}  // namespace ks

KS_ENUM(ks::TweenKind, {ks::TweenKind::Move, "move"}, {ks::TweenKind::MoveLocal, "moveLocal"},
        {ks::TweenKind::Rotate, "rotate"}, {ks::TweenKind::Scale, "scale"}, {ks::TweenKind::Field, "field"});
KS_ENUM(ks::LoopMode, {ks::LoopMode::Restart, "restart"}, {ks::LoopMode::Yoyo, "yoyo"});
