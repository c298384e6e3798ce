#pragma once
// Easing functions for tweens: each maps progress 0..1 to eased progress, with ease(0) = 0 and
// ease(1) = 1 exactly (back and elastic overshoot in between).
#include "engine/core/registry.h"

namespace ks {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased progress for t in 0..1 (t is clamped).
float ease(Ease kind, float t);

}  // namespace ks

KS_ENUM(ks::Ease, {ks::Ease::Linear, "linear"}, {ks::Ease::InQuad, "inQuad"}, {ks::Ease::OutQuad, "outQuad"},
        {ks::Ease::InOutQuad, "inOutQuad"}, {ks::Ease::InCubic, "inCubic"}, {ks::Ease::OutCubic, "outCubic"},
        {ks::Ease::InOutCubic, "inOutCubic"}, {ks::Ease::InSine, "inSine"}, {ks::Ease::OutSine, "outSine"},
        {ks::Ease::InOutSine, "inOutSine"}, {ks::Ease::InBack, "inBack"}, {ks::Ease::OutBack, "outBack"},
        {ks::Ease::InOutBack, "inOutBack"}, {ks::Ease::InElastic, "inElastic"}, {ks::Ease::OutElastic, "outElastic"},
        {ks::Ease::InOutElastic, "inOutElastic"}, {ks::Ease::InBounce, "inBounce"}, {ks::Ease::OutBounce, "outBounce"},
        {ks::Ease::InOutBounce, "inOutBounce"});
