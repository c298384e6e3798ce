/*
 * Turns a camera's settings and its object's pose into matrices, a pixel rectangle, and
 * conversions between screen and world points. Enabling a camera enrols it with RenderService,
 * whose depth-ordered list main() searches. The methods without a size measure the screen by
 * OverlayQueue, while pixelRect and projectionMatrix also take explicit values, so the renderer
 * can draw to a target of another size. Both point conversions build on the same rectangle and
 * matrices as drawing, so those must keep agreeing.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"
#include "engine/draw/draw_list.h"
#include "engine/render/render_service.h"

namespace ks {

KS_REGISTER_COMPONENT(Camera) {
    type.field("projection", &Camera::projection)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("near", &Camera::nearClip)
        .field("far", &Camera::farClip)
        .field("clearFlags", &Camera::clearFlags)
        .field("clearColor", &Camera::clearColor)
        .field("viewport", &Camera::viewport)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask);
}

void Camera::onEnable() { engine().service<RenderService>().add(this); }
void Camera::onDisable() { engine().service<RenderService>().remove(this); }

Camera* Camera::main(Engine& engine) {
    RenderService* service = engine.findService<RenderService>();
    if (!service) return nullptr;
    const std::vector<Camera*> cameras = service->camerasByDepth();
    for (Camera* camera : cameras)
        if (camera->object().compareTag("MainCamera")) return camera;
    return cameras.empty() ? nullptr : cameras.front();
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Scale is left out of the pose, so a scaled object cannot stretch the view.
    const Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    const float ratio = aspectRatio > 1e-6f ? aspectRatio : 1.f;
    // Near is kept above zero and far beyond near, so the depth range never collapses to a
    // division by zero. With both set to 0 they become 0.0001 and 0.0011.
    const float nearPlane = std::max(nearClip, 1e-4f);
    const float farPlane = std::max(farClip, nearPlane + 1e-3f);
    if (projection == Projection::Orthographic) {
        // The size is a half height: 5 at a ratio of 2 shows 10 metres up and 20 metres across.
        const float h = orthographicSize, w = orthographicSize * ratio;
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    // At 0 degrees the tangent is 0 and towards 180 it grows without bound; either would ruin the
    // matrix.
    const float fov = glm::radians(std::clamp(fieldOfView, 1e-2f, 179.f));
    return glm::perspectiveLH_NO(fov, ratio, nearPlane, farPlane);
}

Mat4 Camera::viewProjectionMatrix() const { return projectionMatrix(aspect()) * viewMatrix(); }

void Camera::screenSize(int& width, int& height) const {
    const auto& overlay = engine().service<OverlayQueue>();
    width = std::max(overlay.screenWidth, 1);
    height = std::max(overlay.screenHeight, 1);
}

PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const {
    const float x0 = std::clamp(viewport.x, 0.f, 1.f), y0 = std::clamp(viewport.y, 0.f, 1.f);
    const float x1 = std::clamp(viewport.x + viewport.z, 0.f, 1.f), y1 = std::clamp(viewport.y + viewport.w, 0.f, 1.f);
    PixelRect rect;
    rect.x = static_cast<int>(std::lround(x0 * static_cast<float>(screenWidth)));
    // Edges are rounded, not widths, so views that share an edge leave no gap: on 101 pixels,
    // halves become 0..51 and 51..101.
    const int right = static_cast<int>(std::lround(x1 * static_cast<float>(screenWidth)));
    // The viewport counts from the bottom; pixels count from the top.
    const int bottomFromTop = static_cast<int>(std::lround((1.f - y0) * static_cast<float>(screenHeight)));
    // A viewport of (0.75, 0.75, 0.25, 0.25) on 1920x1080 gives x 1440, y 0, width 480, height
    // 270: the top-right corner.
    rect.y = static_cast<int>(std::lround((1.f - y1) * static_cast<float>(screenHeight)));
    rect.width = std::max(right - rect.x, 0);
    rect.height = std::max(bottomFromTop - rect.y, 0);
    return rect;
}

PixelRect Camera::pixelRect() const {
    int width, height;
    screenSize(width, height);
    return pixelRect(width, height);
}

float Camera::aspect() const {
    const PixelRect rect = pixelRect();
    return rect.height > 0 ? static_cast<float>(rect.width) / static_cast<float>(rect.height) : 1.f;
}

ViewRay Camera::screenPointToRay(Vec2 pixel) const {
    const PixelRect rect = pixelRect();
    const float w = static_cast<float>(std::max(rect.width, 1)), h = static_cast<float>(std::max(rect.height, 1));
    const float ndcX = (pixel.x - static_cast<float>(rect.x)) / w * 2.f - 1.f;
    const float ndcY = 1.f - (pixel.y - static_cast<float>(rect.y)) / h * 2.f;
    const Mat4 inverse = glm::inverse(projectionMatrix(w / h) * viewMatrix());
    // Clip depth runs from -1 at the near plane to 1 at the far plane. Unprojecting both ends and
    // dividing by w serves perspective and orthographic views alike, and the ray starts on the
    // near plane.
    Vec4 nearPoint = inverse * Vec4(ndcX, ndcY, -1.f, 1.f);
    Vec4 farPoint = inverse * Vec4(ndcX, ndcY, 1.f, 1.f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    ViewRay ray;
    ray.origin = Vec3(nearPoint);
    const Vec3 along = Vec3(farPoint) - Vec3(nearPoint);
    ray.direction = glm::length(along) > 0 ? glm::normalize(along) : transform().forward();
    return ray;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const PixelRect rect = pixelRect();
    const float w = static_cast<float>(std::max(rect.width, 1)), h = static_cast<float>(std::max(rect.height, 1));
    const Vec4 view = viewMatrix() * Vec4(world, 1.f);
    Vec4 clip = projectionMatrix(w / h) * view;
    // Points behind a perspective camera mirror through the centre; keep them on their side.
    if (std::abs(clip.w) < 1e-6f) clip.w = 1e-6f;
    const float ndcX = clip.x / clip.w, ndcY = clip.y / clip.w;
    // NDC (0.5, 0) in a full 1920x1080 rectangle lands on pixel (1440, 540).
    return {static_cast<float>(rect.x) + (ndcX + 1.f) * 0.5f * w, static_cast<float>(rect.y) + (1.f - ndcY) * 0.5f * h,
            view.z};
}

}  // namespace ks
