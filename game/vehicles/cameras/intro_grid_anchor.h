#pragma once
// IntroGridAnchor: carries the intro's camera flight to the grid. The flight is keyed around the
// player's start slot (z along the road, x to the right), and every circuit puts its grid
// elsewhere, so the anchor takes the player's position and heading once the player exists.
#include "engine/core/component.h"

namespace ks {

class IntroGridAnchor : public Component {
public:
    // True once the anchor stands on the player's slot.
    bool anchored() const { return placed; }

    void onStart() override;
    void onLateFrame() override;

private:
    void place();
    bool placed = false;
};

}  // namespace ks
