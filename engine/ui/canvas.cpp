/*
 * Works out how a canvas maps to the screen and keeps it listed with the UI service while enabled.
 * The box and the transform use the same scale, so layout and drawing agree.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_service.h"

namespace ks {

KS_REGISTER_COMPONENT(Canvas) {
    type.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("expand", &Canvas::expand)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("constantScale", &Canvas::constantScale)
        .field("sortOrder", &Canvas::sortOrder)
        .field("navigation", &Canvas::navigation);
}

void Canvas::onCreate() { engine().service<UiService>(); }

void Canvas::onEnable() { engine().service<UiService>().addCanvas(*this); }

void Canvas::onDisable() {
    // Without a UI service there is no list to leave.
    if (UiService* ui = engine().findService<UiService>()) ui->removeCanvas(*this);
}

float Canvas::scaleFor(Vec2 screen) const {
    if (!scaleWithScreenSize) return constantScale > 0 ? constantScale : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (expand) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms treats doubling and halving evenly: twice the reference width at equal
    // height with a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

UiBox Canvas::boxFor(Vec2 screen) const {
    const float scale = scaleFor(screen);
    return {{0, 0}, screen / scale};
}

Affine2 Canvas::toScreenFor(Vec2 screen) const {
    const float scale = scaleFor(screen);
    // Canvas y runs up and screen y runs down: y 0 lands on the bottom edge, screen.y, and at
    // scale 2 on a 1080 screen, y 540 lands on 0.
    return {scale, 0, 0, 0, -scale, screen.y};
}

}  // namespace ks
