#pragma once
// Canvas: the root of a UI tree. It covers the whole screen and scales its widgets from a
// reference resolution, matching the screen's width (match 0), height (match 1) or a blend
// taken in log space (so 0.5 treats doubling either side the same). Higher sort orders draw on
// top and receive the pointer first. With `expand` the whole reference rectangle always fits
// instead: a screen of another shape only adds room along one side, so widgets laid out on the
// reference never run into each other.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"

namespace ks {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    // True: scale by the smaller of width / reference width and height / reference height.
    bool expand = false;
    // False: one canvas unit is `constantScale` pixels whatever the screen.
    bool scaleWithScreenSize = true;
    float constantScale = 1;
    int sortOrder = 0;
    // False: the keyboard and pad focus skips its widgets (a race HUD whose arrows steer), except
    // inside a modal FocusScope shown on it.
    bool navigation = true;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Pixels per canvas unit on a screen of that size.
    float scaleFor(Vec2 screen) const;
    // The canvas rectangle in canvas units (lower-left at 0, 0).
    UiBox boxFor(Vec2 screen) const;
    // The map from canvas units (y up) to window pixels (y down).
    Affine2 toScreenFor(Vec2 screen) const;
};

}  // namespace ks
