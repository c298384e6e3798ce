/*
 * Registers the light's content fields, enrols the light with RenderService for as long as it is
 * enabled, and takes its direction from the object's pose, normalised.
 */
#include "engine/render/directional_light.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_service.h"

namespace ks {

KS_REGISTER_COMPONENT(DirectionalLight) {
    type.field("color", &DirectionalLight::color).field("intensity", &DirectionalLight::intensity);
}

Vec3 DirectionalLight::direction() const { return glm::normalize(transform().forward()); }
void DirectionalLight::onEnable() { engine().service<RenderService>().add(this); }
void DirectionalLight::onDisable() { engine().service<RenderService>().remove(this); }

}  // namespace ks
