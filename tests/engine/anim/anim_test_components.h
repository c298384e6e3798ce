#pragma once
// Small components the animation tests animate and send events to.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ks::test {

// Records each event call with the game time it arrived at.
class EventRecorder : public Component {
public:
    struct Call {
        std::string name;
        double gameTime;
        std::string argument;
    };
    std::vector<Call> calls;
    void Hit();
    void Mark(std::string argument);
    size_t count(const std::string& name) const;
};

// Stands in for an image widget: a fill amount and a colour to animate.
class FillWidget : public Component {
public:
    float fillAmount = 0;
    Color color{1, 1, 1, 1};
    bool glowing = false;
};

}  // namespace ks::test
