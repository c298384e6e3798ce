/*
 * Holds the GLSL text of the renderer's programs, in two kinds. Sources that open with #version
 * 330 core compile as they stand; the fog, mesh, sky fragment and particle vertex texts have no
 * version line, and GLSL wants that line first, so it must be put in front together with the fog
 * function or a define. Stages are linked by name: each fragment input needs a vertex output of
 * the same name and type. The fog share runs from 1 (clear) to 0 (only fog colour), worked out per
 * vertex and mixed in by the mesh and particle fragments.
 */
#include "engine/render/gl_shaders.h"

namespace ks::shaders {

// Gives the share of a point's own colour that survives the fog. The mode travels as a float, so
// 0.5 is added before truncation to keep 1.999 from becoming 1; a mode other than 1, 2 or 3 means
// no fog. Mode 1 is linear: start 140, end 900 and distance 520 give (900 - 520) / 760 = 0.5, and
// the 0.001 floor avoids a division by zero when start equals end. Density 0.01 at 50 metres gives
// 0.61 in mode 2 and 0.78 in mode 3. kMeshVertex also takes its uCameraPosition declaration from
// here.
const char* const kFogFunction = R"(
uniform vec4 uFog;  // mode, start, end, density
uniform vec3 uCameraPosition;
float fogFactor(vec3 world) {
    float d = distance(world, uCameraPosition);
    int mode = int(uFog.x + 0.5);
    if (mode == 1) return clamp((uFog.z - d) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
    if (mode == 2) return exp(-uFog.w * d);
    if (mode == 3) { float x = uFog.w * d; return exp(-x * x); }
    return 1.0;
}
)";

// Lighting and fog are worked out per vertex: the low-poly meshes are flat shaded (so a face's
// vertices agree anyway) and the software rasteriser spends most of a frame in fragment shaders.
// Only the shadow look-up, which must follow the shadow's edge, is per pixel.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uWorldToShadow;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform int uUnlit;
uniform int uDoubleSided;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 vColor;
out vec3 vAmbient;
out vec3 vSun;
out vec2 vUv;
out float vFog;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = uColor * aColor;
    vAmbient = vec3(1.0);
    vSun = vec3(0.0);
    if (uUnlit == 0) {
        vec3 n = normalize(uNormalMatrix * aNormal);
        float facing = dot(n, -uLightDirection);
        // A double-sided surface is lit on whichever side faces the sun.
        float diffuse = uDoubleSided != 0 ? abs(facing) : max(facing, 0.0);
        float up = uDoubleSided != 0 ? abs(n.y) : n.y;
        vec3 toEye = normalize(uCameraPosition - world.xyz);
        // A little sky light on the rims keeps dark paint readable against the road; the ground,
        // seen at a grazing angle everywhere, gets none.
        float rim = pow(1.0 - clamp(abs(dot(n, toEye)), 0.0, 1.0), 3.0) * 0.35 * (1.0 - max(up, 0.0));
        vAmbient = mix(uGroundAmbient, uSkyAmbient, up * 0.5 + 0.5) + uSkyAmbient * rim;
        vSun = uLightColor * diffuse;
    }
    vShadow = (uWorldToShadow * world).xyz;
    vFog = fogFactor(world.xyz);
    gl_Position = uViewProjection * world;
}
)";

// Compiled with SHADOWED defined for draws that may lie in a shadow.
const char* const kMeshFragment = R"(
in vec4 vColor;
in vec3 vAmbient;
in vec3 vSun;
in vec2 vUv;
in float vFog;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uTextured;
uniform float uDetailScale;
uniform int uShadowTaps;  // 0: no shadow map
uniform float uShadowStrength;
uniform vec3 uFogColor;
out vec4 fragColor;
#ifdef SHADOWED
float sunVisible() {
    if (uShadowTaps == 0 || vSun == vec3(0.0)) return 1.0;
    vec2 edge = abs(vShadow.xy * 2.0 - 1.0);
    float reach = max(edge.x, edge.y);
    if (reach >= 1.0) return 1.0;
    // One look-up: the compared depth is filtered, which softens the edge over two texels.
    float lit = texture(uShadowMap, vShadow);
    // Fades out towards the map's edge, so its end never shows as a line on the ground.
    return mix(lit, 1.0, smoothstep(0.8, 1.0, reach));
}
#else
float sunVisible() { return 1.0; }
#endif
void main() {
    vec4 base = vColor;
    if (uTextured != 0) {
        vec4 texel = texture(uTexture, vUv);
        // The same picture at a second, unrelated scale hides where the first one repeats.
        if (uDetailScale > 0.0) texel = mix(texel, texture(uTexture, vUv * uDetailScale + vec2(0.37, 0.11)), 0.45);
        base *= texel;
    }
    vec3 light = vAmbient + vSun * mix(1.0, sunVisible(), uShadowStrength);
    fragColor = vec4(mix(uFogColor, base.rgb * light, vFog), base.a);
}
)";

// Reads only the position, at location 0 as in kMeshVertex, so a mesh's vertex layout serves both
// passes. uLightViewProjection must come from the same fit as the mesh pass's uWorldToShadow, or
// shadows land away from their casters. The brackets keep the work to two matrix-by-vector
// products.
const char* const kShadowCasterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

// Empty because the pass has no colour to write: the rasteriser stores the fragment's depth by
// itself.
const char* const kShadowCasterFragment = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3),
// whose long side passes through (1, 1), so one triangle covers the whole screen. Setting z equal
// to w puts the sky at depth 1, the far end; against a depth buffer cleared to 1 a GL_LESS test
// would reject it, while GL_LEQUAL lets it through. The direction leaves here unnormalised, since
// normalising per vertex would bend it across the screen; kSkyFragment does that per pixel.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // far - eye, scaled by the far point's w: linear across the screen, so it interpolates.
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz - uCameraPosition * farPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky is one full-screen triangle behind everything: the gradient, the sun (or moon) with
// its glow, clouds from a tiling picture projected on a high flat layer, stars at night, and two
// bands of far hills whose outline is a sum of waves around the horizon, fogged towards the haze.
// Compiled with STARS defined for night skies only: the software rasteriser pays for a branch
// it does not take.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize;
uniform sampler2D uClouds;
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform vec2 uCloudDrift;
uniform vec3 uHillNear;
uniform vec3 uHillFar;
uniform float uStars;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
float ridge(float a, float seed) {
    return sin(a * 3.0 + seed) * 0.55 + sin(a * 7.0 + seed * 2.3) * 0.3 + sin(a * 19.0 + seed * 4.1) * 0.15;
}
void main() {
    vec3 d = normalize(vDirection);
    float y = d.y;
    vec3 color = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, sqrt(sqrt(-y)));
    float toSun = dot(d, uSunDirection);
    if (y > -0.02) {
#ifdef STARS
        vec3 cell = floor(d * 420.0);
        float star = step(0.9975, hash(cell)) * smoothstep(0.05, 0.3, y);
        color += vec3(star * uStars * (0.5 + 0.5 * hash(cell + 1.0)));
#endif
        color += uSunColor * (pow(max(toSun, 0.0), 48.0) * 0.35 + pow(max(toSun, 0.0), 6.0) * 0.12);
        color = mix(color, uSunColor, smoothstep(uSunSize, uSunSize + 0.00015, toSun));
        if (y > 0.0 && uCloudCover > 0.0) {
            vec2 uv = d.xz / (y + 0.06) * 0.18 + uCloudDrift;
            float density = texture(uClouds, uv).r;
            float cover = smoothstep(1.0 - uCloudCover, 1.0 - uCloudCover + 0.35, density) * smoothstep(0.0, 0.12, y);
            // Thick clouds are shaded underneath; the sun side glows through.
            vec3 cloud = uCloudColor * (0.82 + 0.18 * density) + uSunColor * pow(max(toSun, 0.0), 8.0) * 0.25;
            color = mix(color, cloud, cover * 0.9);
        }
    }
    float azimuth = atan(d.z, d.x);
    float far = 0.035 + 0.022 * ridge(azimuth, 1.3);
    float near = 0.012 + 0.018 * ridge(azimuth + 0.6, 4.7);
    if (y < far) color = mix(uHillFar, uHorizon, 0.25 * smoothstep(far - 0.03, far, y));
    if (y < near) color = mix(uHillNear, uHillFar, 0.35 * smoothstep(-0.05, near, y));
    fragColor = vec4(color, 1.0);
}
)";

// Maps pixels, counted from the top left with y downwards, to clip space, where y points up; hence
// the flipped y. On a 1280 x 720 screen (0, 0) becomes (-1, 1) and (640, 180) becomes (0, 0.5).
// uScreenSize must be non-zero and in the units of aPosition. Depth is the same for every vertex,
// so it cannot decide which part lies on top.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// There is no untextured branch here: a plain coloured shape needs a white texture bound, which
// leaves vColor unchanged. Alpha is multiplied as well, so the texture can cut out glyphs or
// icons.
const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Positions must already be in world space, with each quad turned as it should appear: there is no
// model matrix and nothing here faces the camera. Without a sprite, texture coordinates must run
// 0..1 across the quad, because kParticleFragment centres its disc on (0.5, 0.5). At (0.9, 0.5)
// the radius is 0.8, so about 0.42 of the alpha is left; from radius 1 outwards, corners included,
// nothing is drawn.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFog = fogFactor(aPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A system with a sprite multiplies it in; one without draws the soft disc.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
uniform sampler2D uSprite;
uniform int uTextured;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uTextured != 0) {
        color *= texture(uSprite, vUv);
    } else {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.55, 1.0, r);
    }
    if (color.a <= 0.003) discard;
    fragColor = vec4(mix(uFogColor, color.rgb, vFog), color.a);
}
)";

}  // namespace ks::shaders
