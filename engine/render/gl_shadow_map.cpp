/*
 * Fits a box along the light around a focus point and owns the depth texture that casters are
 * drawn into. fitShadowMap yields two matrices from one fit: one to draw casters, one to look the
 * result up. The map must be resized before beginDrawing, with the same texel count as the fit, or
 * the snapping no longer matches the real texels. Everything in GlShadowMap needs a current GL
 * context.
 */
#include "engine/render/gl_shadow_map.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace ks {

// Tests against the box grown by the sphere's radius, so a sphere just off a corner may pass: that
// costs a needless draw, not a missing shadow.
bool ShadowFit::reaches(const Vec3& worldCentre, float sphereRadius) const {
    const float x = glm::dot(worldCentre, right) - centre.x, y = glm::dot(worldCentre, up) - centre.y;
    const float z = glm::dot(worldCentre, forward);
    return std::abs(x) <= radius + sphereRadius && std::abs(y) <= radius + sphereRadius &&
           z >= nearDepth - sphereRadius && z <= farDepth + sphereRadius;
}

ShadowFit fitShadowMap(const Vec3& focus, float radius, const Vec3& lightDirection, int texels, float reachTowardsLight) {
    ShadowFit fit;
    fit.radius = std::max(radius, 0.01f);
    fit.forward = glm::normalize(lightDirection);
    // A nearly vertical light is almost parallel to kUp, and their cross product would be too
    // short to normalise.
    const Vec3 worldUp = std::abs(fit.forward.y) > 0.99f ? kForward : kUp;
    fit.right = glm::normalize(glm::cross(worldUp, fit.forward));
    fit.up = glm::cross(fit.forward, fit.right);
    const float texel = 2 * fit.radius / static_cast<float>(std::max(texels, 1));
    // With radius 64 and 1024 texels a texel is 0.125, so 10.3 snaps to 10.25. Depth needs no
    // snapping, as it does not move the texel grid.
    fit.centre = Vec3(std::floor(glm::dot(focus, fit.right) / texel) * texel, std::floor(glm::dot(focus, fit.up) / texel) * texel,
                      glm::dot(focus, fit.forward));
    fit.nearDepth = fit.centre.z - reachTowardsLight;
    fit.farDepth = fit.centre.z + fit.radius;
    const float depthScale = 2 / (fit.farDepth - fit.nearDepth);
    const Vec4 row0(fit.right / fit.radius, -fit.centre.x / fit.radius);
    const Vec4 row1(fit.up / fit.radius, -fit.centre.y / fit.radius);
    const Vec4 row2(fit.forward * depthScale, -fit.nearDepth * depthScale - 1);
    const Vec4 row3(0, 0, 0, 1);
    // The rows were written out as rows, but glm takes columns.
    fit.lightViewProjection = glm::transpose(Mat4(row0, row1, row2, row3));
    const Mat4 bias(Vec4(0.5f, 0, 0, 0), Vec4(0, 0.5f, 0, 0), Vec4(0, 0, 0.5f, 0), Vec4(0.5f, 0.5f, 0.5f, 1));
    fit.worldToTexture = bias * fit.lightViewProjection;
    return fit;
}

GlShadowMap::~GlShadowMap() { release(); }

void GlShadowMap::release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    framebuffer = texture = 0;
    texels = 0;
}

// The old map is freed before anything else is tried, so after a failure there is no map.
bool GlShadowMap::resize(int size) {
    if (size == texels) return true;
    release();
    if (size <= 0) return true;
    // A size the driver refused once is not asked for again every frame.
    if (size == refusedSize) return false;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering of a compared depth gives a 2x2 soft edge for one fetch.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Past the map's edge everything counts as lit.
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // A look-up now returns the share of texels that pass the test, 1 being lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // With no colour attachment, both buffers must be off for the framebuffer to be complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::warning("renderer: a " + std::to_string(size) + " texel shadow map is not supported; drawing without shadows");
        release();
        refusedSize = size;
        return false;
    }
    texels = size;
    return true;
}

// Call only while size() is above 0: framebuffer 0 is the default one. The scissor test and depth
// mask would both limit the clear, so they are set first; the caller restores its own state.
void GlShadowMap::beginDrawing() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, texels, texels);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace ks
