/*
 * Applies a weather object's effect on the scene: fog and wetness are written into the render
 * service's current settings, and a second component moves its object along with the main camera.
 * The two share nothing and can be used separately.
 */
#include "game/dressing/weather_look.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"

namespace ks {

KS_REGISTER_COMPONENT(WeatherLook) {
    type.field("fogScale", &WeatherLook::fogScale).field("wetness", &WeatherLook::wetness);
}
KS_REGISTER_COMPONENT(CameraWeather) {
    type.field("ahead", &CameraWeather::ahead).field("above", &CameraWeather::above);
}

// Gives nullptr when there is no render service or it has no settings; both callers then do
// nothing.
RenderSettings* WeatherLook::sky() const {
    RenderService* render = engine().findService<RenderService>();
    return render ? render->settings() : nullptr;
}

void WeatherLook::onEnable() {
    if (RenderSettings* settings = sky()) {
        settings->fogScale = fogScale;
        settings->wetness = wetness;
    }
}

void WeatherLook::onDisable() {
    if (RenderSettings* settings = sky()) {
        settings->fogScale = 1;
        settings->wetness = 0;
    }
}

void CameraWeather::onLateFrame() {
    const Camera* camera = Camera::main(engine());
    if (!camera) return;
    const Transform& view = camera->transform();
    Vec3 heading = view.rotation() * kForward;
    // Dropping the vertical part keeps the distance ahead the same however far the camera tilts.
    heading.y = 0;
    const float length = glm::length(heading);
    // A camera looking straight up or down has almost no flat heading, and dividing by that length
    // would give useless values, so the world's forward direction is used.
    heading = length > 1e-4f ? heading / length : kForward;
    transform().setPosition(view.position() + heading * ahead + Vec3(0, above, 0));
}

}  // namespace ks
