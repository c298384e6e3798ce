#pragma once
// GlShadowMap: the sun's depth picture around the part of the world the camera looks at. It is
// re-fitted every frame to a square ahead of the camera, moved in whole texels so that shadow
// edges stay put while the camera glides instead of crawling.
#include "engine/core/math.h"

namespace ks {

// Where the shadow map looks: a square of `radius` metres around `focus`, seen along the light.
struct ShadowFit {
    Mat4 lightViewProjection{1.f};  // world to the map's clip space
    Mat4 worldToTexture{1.f};       // world to (u, v, depth) in 0..1
    Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // the light's axes
    Vec3 centre{0, 0, 0};           // the snapped centre, in light space
    float radius = 1;
    float nearDepth = 0, farDepth = 1;  // light-space depth range
    // True when a sphere may throw a shadow into the map (it lies in the map's box).
    bool reaches(const Vec3& worldCentre, float sphereRadius) const;
};

// Fits the map: `texels` across, the light travelling along `lightDirection`; casters up to
// `reachTowardsLight` metres towards the sun from the focus still throw shadows into it.
ShadowFit fitShadowMap(const Vec3& focus, float radius, const Vec3& lightDirection, int texels,
                       float reachTowardsLight = 120);

class GlShadowMap {
public:
    GlShadowMap() = default;
    // Deletes the GL objects (the context must still be current).
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Makes the map `texels` across; 0 frees it. False (with a warning) when the driver refuses.
    bool resize(int texels);
    // Texels across; 0 when there is no map.
    int size() const { return texels; }
    // Binds the map's framebuffer, sets the viewport and clears the depth.
    void beginDrawing();
    // The depth texture (compare mode on, so shaders read it through a shadow sampler).
    unsigned depthTexture() const { return texture; }

private:
    void release();
    int texels = 0;
    int refusedSize = -1;
    unsigned texture = 0, framebuffer = 0;
};

}  // namespace ks
