/*
 * On each late frame, goes from the chase camera to its target and on to the CarController there,
 * then turns speed and nitro reserve into text, a gear label and a bar fill. The shown gear
 * carries over between frames because the next one is worked out from it. While no car is filmed,
 * the gauges keep their last contents.
 */
#include "game/vehicles/quad_bike_hud.h"

#include <cmath>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/vehicles/car_chase_camera.h"
#include "engine/vehicles/car_controller.h"
#include "game/foundation/game_mode.h"
#include "game/vehicles/bike_hud_rules.h"

namespace ks {

KS_REGISTER_COMPONENT(QuadBikeHud) {
    type.field("camera", &QuadBikeHud::camera)
        .field("speedText", &QuadBikeHud::speedText)
        .field("GearText", &QuadBikeHud::GearText)
        .field("barShiftGUI", &QuadBikeHud::barShiftGUI)
        .field("gauges", &QuadBikeHud::gauges);
}

void QuadBikeHud::onEnable() {
    // Free ride has its own panel where the gauges would sit, as for the bike.
    if (gauges) gauges->setActive(!sceneMode(engine()).is(GameMode::FreeRide));
}

void QuadBikeHud::onDisable() {
    if (gauges) gauges->setActive(false);
}

void QuadBikeHud::onLateFrame() {
    // A camera set beforehand wins; otherwise the lookup repeats until one is found.
    if (!camera) camera = getComponent<CarChaseCamera>();
    SceneObject* filmed = camera ? camera->target.get() : nullptr;
    const CarController* car = filmed ? filmed->getComponentInChildren<CarController>() : nullptr;
    if (!car) return;
    const float speed = car->speedKmh();
    // Converting NaN or infinity to int is undefined, so those show 0. The cast drops the
    // fraction: 59.9 shows 59.
    const int shownSpeed = std::isfinite(speed) ? static_cast<int>(speed) : 0;
    if (Text* text = speedText.get()) text->setText(std::to_string(shownSpeed));
    // The car controller has no gearbox: forward is gear 1 and rolling backwards is reverse.
    const bool reversing = car->forwardSpeedKmh() < -1;
    // Reversing needs more than 1 km/h backwards, so slight jitter at rest doesn't count.
    gearShown = bike_hud::shownGear(shownSpeed, reversing ? 0 : 1, gearShown);
    // Sets reverse whatever gear the speed bands returned.
    if (reversing) gearShown = 0;
    if (Text* gear = GearText.get()) {
        const bike_hud::GearLabel label = bike_hud::gearLabel(gearShown, {speed, reversing ? 0 : 1, false, true});
        gear->setText(label.text);
        gear->color = label.color;
    }
    if (UiImage* bar = barShiftGUI.get()) bar->setFillAmount(bike_hud::nitroFill(car->nitroReserve));
}

}  // namespace ks
