/*
 * Per-frame motion for interface and scenery pieces. The spin adds a step per frame, the water
 * offset is computed afresh from game time, and the glide records its start pose on enabling and
 * then blends towards the target until it arrives. Only the glide keeps progress between frames,
 * in its start pose, elapsed time and running flag.
 */
#include "game/dressing/ui_motion.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace ks {

KS_REGISTER_COMPONENT(PlayButtonAnim) {}
KS_REGISTER_COMPONENT(WaterAnimation) {
    type.field("scrollSpeed", &WaterAnimation::scrollSpeed).field("rend", &WaterAnimation::rend);
}
KS_REGISTER_COMPONENT(LerpToPosition) {
    type.field("positionToMoveTo", &LerpToPosition::positionToMoveTo)
        .field("time", &LerpToPosition::time)
        .op("ResetScene", &LerpToPosition::ResetScene);
}

void PlayButtonAnim::onFrame() {
    // Scaling by the frame time keeps the speed independent of frame rate: a 0.5 s frame turns 36
    // degrees.
    transform().rotate(Vec3(0, 0, kDegreesPerSecond * static_cast<float>(engine().time().deltaTime())));
}

void WaterAnimation::onStart() {
    // A renderer assigned beforehand is kept; otherwise the one on this object is used.
    if (!rend) rend = getComponent<MeshRenderer>();
}

void WaterAnimation::onFrame() {
    if (MeshRenderer* renderer = rend.get())
        renderer->setTextureOffset(Vec2(static_cast<float>(engine().time().gameTime()) * scrollSpeed, 0));
}

void LerpToPosition::ResetScene() { engine().scenes().loadScene(0); }

void LerpToPosition::onEnable() {
    startPosition = transform().position();
    startRotation = transform().rotation();
    elapsed = 0;
    gliding = true;
}

void LerpToPosition::onFrame() {
    SceneObject* target = positionToMoveTo.get();
    // Without a target no time is counted, so a target set later still gets the full glide.
    if (!gliding || !target) return;
    elapsed += static_cast<float>(engine().time().deltaTime());
    // A glide of no length (or a negative one) is a jump to the end.
    const float fraction = time > 0 ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
    // Read every frame, so a moving target is followed during the glide. With time 5 and elapsed
    // 1.25 the blend is a quarter of the way.
    const Transform& goal = target->transform();
    Quat blend = startRotation * (1 - fraction) + goal.rotation() * fraction;
    // The two may lie on opposite sides of the quaternion sphere; the shorter way keeps the turn sane.
    if (glm::dot(startRotation, goal.rotation()) < 0) blend = startRotation * (1 - fraction) - goal.rotation() * fraction;
    transform().setPositionAndRotation(glm::mix(startPosition, goal.position(), fraction), glm::normalize(blend));
    if (fraction >= 1) {
        transform().setPosition(goal.position());
        // From here the object ignores the target until the next enabling.
        gliding = false;
    }
}

}  // namespace ks
