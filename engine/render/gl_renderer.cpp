/*
 * Draws a scene with OpenGL: each camera in ascending depth, then the overlay lists over the whole
 * target. For a camera it fits and fills the sun's shadow map if the view deserves one, culls and
 * sorts the mesh renderers, then draws opaque meshes, sky, transparent meshes and particles in
 * that order. Meshes and pictures are uploaded on first use into caches keyed by address, and
 * swept once their sources are gone. GL state is shared by all passes, so each one restores what
 * the next relies on. Every call, the destructor included, needs the context current.
 */
#include "engine/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/gl_shadow_map.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_quality.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/texture_library.h"

namespace ks {

namespace {

// Returns 0 after logging the compiler's message, so link() can test the result as a flag.
unsigned compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[2048] = {0};
        glGetShaderInfoLog(shader, sizeof message - 1, nullptr, message);
        Log::warning(std::string("renderer: a shader did not compile: ") + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned link(const std::string& vertex, const std::string& fragment) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program, so callers
    // keep track of one id.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[2048] = {0};
        glGetProgramInfoLog(program, sizeof message - 1, nullptr, message);
        Log::warning(std::string("renderer: a shader program did not link: ") + message);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Six planes (a, b, c, d) of a view-projection matrix, pointing inwards.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // GLM stores columns, so after the transpose t[i] is row i of the matrix. A point is
        // inside when -w <= x, y, z <= w in clip space; for the left side that reads (row 3 + row
        // 0) dot point >= 0, and the others follow in the same way.
        const Mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Dividing by the normal's length turns plane results into metres, which can then be
        // compared with a sphere's radius. The floor avoids dividing by zero for a degenerate
        // matrix.
        for (auto& p : planes) p /= std::max(glm::length(Vec3(p)), 1e-12f);
    }
    // At radius 2, a centre 3 metres outside a plane is out and one 1 metre outside is in. A
    // sphere near a corner may pass although it is unseen, but a visible one is never rejected.
    bool touchesSphere(const Vec3& centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
    // The sphere moved along `sweep` from `centre`: out only when both ends are out past one plane.
    bool touchesSweptSphere(const Vec3& centre, const Vec3& sweep, float radius) const {
        // The distance to a plane changes evenly along the sweep, so two ends beyond the same
        // plane put everything between them beyond it too. With radius 2, a start at -5 and a
        // sweep of +4 end at -1, which still touches.
        for (const auto& p : planes) {
            const float start = glm::dot(Vec3(p), centre) + p.w;
            if (start < -radius && start + glm::dot(Vec3(p), sweep) < -radius) return false;
        }
        return true;
    }
};

// The mip chain of an RGBA8 picture, halved with a 2x2 box filter down to 1x1.
std::vector<std::vector<uint8_t>> buildMips(const Image& image, std::vector<std::pair<int, int>>& sizes) {
    // Level 0 is the picture itself and is not returned; sizes gains one entry for each returned
    // level. A 5x3 picture yields 2x1 and then 1x1.
    std::vector<std::vector<uint8_t>> levels;
    int w = image.width, h = image.height;
    const std::vector<uint8_t>* previous = &image.rgba;
    while (w > 1 || h > 1) {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        std::vector<uint8_t> next(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                for (int c = 0; c < 4; ++c) {
                    // The clamps matter once a side has shrunk to 1: for a 2x1 picture both rows
                    // are row 0, so its pixels count twice and the average still divides by 4.
                    const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                    auto at = [&](int px, int py) {
                        return static_cast<unsigned>((*previous)[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4 + static_cast<size_t>(c)]);
                    };
                    next[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
                        static_cast<uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
                }
        levels.push_back(std::move(next));
        sizes.emplace_back(nw, nh);
        // Taken again after the push, because growing the outer vector can move the level it
        // pointed to.
        previous = &levels.back();
        w = nw;
        h = nh;
    }
    return levels;
}

// One vertex as uploaded: 12 + 12 + 8 + 4 = 36 bytes. meshFor describes these offsets to GL as
// attributes 0 to 3, so a change of layout must be made in both places.
struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

bool coversUnderAPixel(const Vec3& centre, float radius, const Vec3& eye, const Vec3& forward, bool perspective,
                       float pixelsPerMetre) {
    // The radius is tested against half a pixel, which is a diameter of one. For a 60 degree view
    // 1080 pixels high, a metre at depth 1 covers about 935 pixels, so a 10 cm radius gives 0.94
    // at 100 metres and is drawn, but 0.47 at 200 metres and is dropped.
    float pixels = radius * pixelsPerMetre;
    if (perspective) {
        const float depth = glm::dot(centre - eye, forward);
        // Anything reaching the eye's plane is near, whatever its size.
        if (depth <= radius) return false;
        pixels /= depth;
    }
    return pixels < 0.5f;
}

// A vertex array with its own vertex and index buffers, left bound for its attributes.
void makeIndexedStream(unsigned& array, unsigned& vertices, unsigned& indices) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    // The vertex array must be bound before the index buffer, since it records that binding. The
    // vertex buffer is recorded only by each later glVertexAttribPointer call.
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

// Casters up to this many indices join the one batched draw of the shadow pass.
constexpr int kCasterBatchIndexLimit = 6000;

// Clamps first, so out-of-range colours saturate instead of wrapping; 0.5 becomes 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

// The program ids and their uniform locations, filled once by the constructor. Locations belong to
// one linked program, so each variant of a shader keeps its own set.
struct GlPrograms {
    // The lit mesh program twice: without the shadow look-up, and with it for what may lie in a
    // shadow (the software rasteriser runs both sides of a shader's branch, so a look-up that
    // is skipped still costs; only a program without it is cheaper).
    struct Mesh {
        GLuint id = 0;
        GLint model, viewProjection, normalMatrix, uvTransform, color, texture, textured, unlit, lightDirection,
            lightColor, skyAmbient, groundAmbient, fog, fogColor, cameraPosition, doubleSided, worldToShadow, shadowMap,
            shadowTaps, shadowStrength, detailScale;
    } mesh, shadowedMesh;
    struct ShadowCaster {
        GLuint id = 0;
        GLint model, lightViewProjection;
    } caster;
    struct Sky {
        GLuint id = 0;
        GLint inverseViewProjection, cameraPosition, top, horizon, ground, sunDirection, sunColor, sunSize, clouds,
            cloudColor, cloudCover, cloudDrift, hillNear, hillFar, stars;
    } sky, starrySky;
    struct Overlay {
        GLuint id = 0;
        GLint screenSize, texture;
    } overlay;
    struct Particles {
        GLuint id = 0;
        GLint viewProjection, fog, fogColor, cameraPosition, sprite, textured;
    } particles;
};

// Builds every program, sampler and stream buffer that lasts as long as the renderer. If one
// program fails, ready stays false and the rest is skipped; drawFrame and drawToPixels test ready
// before they touch GL objects.
GlRenderer::GlRenderer() : programs(std::make_unique<GlPrograms>()) {
    const std::string header = "#version 330 core\n";
    auto& p = *programs;
    p.mesh.id = link(header + shaders::kFogFunction + shaders::kMeshVertex, header + shaders::kMeshFragment);
    p.shadowedMesh.id =
        link(header + shaders::kFogFunction + shaders::kMeshVertex, header + "#define SHADOWED\n" + shaders::kMeshFragment);
    p.caster.id = link(shaders::kShadowCasterVertex, shaders::kShadowCasterFragment);
    p.sky.id = link(shaders::kSkyVertex, header + shaders::kSkyFragment);
    // A define has to follow the #version line, which GLSL requires to come first, so it sits
    // between the header and the shader body.
    p.starrySky.id = link(shaders::kSkyVertex, header + "#define STARS\n" + shaders::kSkyFragment);
    p.overlay.id = link(shaders::kOverlayVertex, shaders::kOverlayFragment);
    p.particles.id = link(header + shaders::kFogFunction + shaders::kParticleVertex, shaders::kParticleFragment);
    ready = p.mesh.id && p.shadowedMesh.id && p.caster.id && p.sky.id && p.starrySky.id && p.overlay.id && p.particles.id;
    if (!ready) return;
    // A uniform that a variant does not use gets location -1, and GL ignores values set there.
    // That lets both variants of a program be filled by the same code.
    auto u = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
    for (GlPrograms::Mesh* mesh : {&p.mesh, &p.shadowedMesh}) {
        auto& m = *mesh;
        m.model = u(m.id, "uModel");
        m.viewProjection = u(m.id, "uViewProjection");
        m.normalMatrix = u(m.id, "uNormalMatrix");
        m.uvTransform = u(m.id, "uUvTransform");
        m.color = u(m.id, "uColor");
        m.texture = u(m.id, "uTexture");
        m.textured = u(m.id, "uTextured");
        m.unlit = u(m.id, "uUnlit");
        m.lightDirection = u(m.id, "uLightDirection");
        m.lightColor = u(m.id, "uLightColor");
        m.skyAmbient = u(m.id, "uSkyAmbient");
        m.groundAmbient = u(m.id, "uGroundAmbient");
        m.fog = u(m.id, "uFog");
        m.fogColor = u(m.id, "uFogColor");
        m.cameraPosition = u(m.id, "uCameraPosition");
        m.doubleSided = u(m.id, "uDoubleSided");
        m.worldToShadow = u(m.id, "uWorldToShadow");
        m.shadowMap = u(m.id, "uShadowMap");
        m.shadowTaps = u(m.id, "uShadowTaps");
        m.shadowStrength = u(m.id, "uShadowStrength");
        m.detailScale = u(m.id, "uDetailScale");
    }
    p.caster.model = u(p.caster.id, "uModel");
    p.caster.lightViewProjection = u(p.caster.id, "uLightViewProjection");
    for (GlPrograms::Sky* skyProgram : {&p.sky, &p.starrySky}) {
        auto& sky = *skyProgram;
        sky.inverseViewProjection = u(sky.id, "uInverseViewProjection");
        sky.cameraPosition = u(sky.id, "uCameraPosition");
        sky.top = u(sky.id, "uTop");
        sky.horizon = u(sky.id, "uHorizon");
        sky.ground = u(sky.id, "uGround");
        sky.sunDirection = u(sky.id, "uSunDirection");
        sky.sunColor = u(sky.id, "uSunColor");
        sky.sunSize = u(sky.id, "uSunSize");
        sky.clouds = u(sky.id, "uClouds");
        sky.cloudColor = u(sky.id, "uCloudColor");
        sky.cloudCover = u(sky.id, "uCloudCover");
        sky.cloudDrift = u(sky.id, "uCloudDrift");
        sky.hillNear = u(sky.id, "uHillNear");
        sky.hillFar = u(sky.id, "uHillFar");
        sky.stars = u(sky.id, "uStars");
    }
    p.overlay.screenSize = u(p.overlay.id, "uScreenSize");
    p.overlay.texture = u(p.overlay.id, "uTexture");
    p.particles.viewProjection = u(p.particles.id, "uViewProjection");
    p.particles.fog = u(p.particles.id, "uFog");
    p.particles.fogColor = u(p.particles.id, "uFogColor");
    p.particles.cameraPosition = u(p.particles.id, "uCameraPosition");
    p.particles.sprite = u(p.particles.id, "uSprite");
    p.particles.textured = u(p.particles.id, "uTextured");

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Without this limit GL would expect a full mip chain, and a mipmapping sampler would find the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glGenSamplers(4, samplers);
    for (int smooth = 0; smooth < 2; ++smooth)
        for (int repeat = 0; repeat < 2; ++repeat) {
            // Index 0 is nearest and clamped, 1 nearest and repeating, 2 smooth and clamped, 3
            // smooth and repeating. The draw code uses these numbers directly. A bound sampler
            // overrides the texture's own filter and wrap settings.
            const GLuint s = samplers[smooth * 2 + repeat];
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }

    // The core profile refuses to draw without a vertex array, even for the sky triangle, which
    // reads no attributes.
    glGenVertexArrays(1, &emptyVertexArray);

    makeIndexedStream(overlayArray, overlayVertices, overlayIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), reinterpret_cast<void*>(offsetof(DrawVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), reinterpret_cast<void*>(offsetof(DrawVertex, u)));
    glEnableVertexAttribArray(2);
    // The normalised flag turns bytes 0..255 into 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex), reinterpret_cast<void*>(offsetof(DrawVertex, r)));

    makeIndexedStream(casterBatchArray, casterBatchVertices, casterBatchIndices);
    glEnableVertexAttribArray(0);
    // World-space positions only, tightly packed. They use attribute 0 as the uploaded meshes do,
    // so the caster program can draw from either.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);

    glGenVertexArrays(1, &particleArray);
    glGenBuffers(1, &particleVertices);
    glBindVertexArray(particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices);
    // Six floats, 24 bytes, for each vertex: position, texture coordinates and packed colour.
    // drawParticles writes this layout and divides by 6 to count vertices.
    const GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    // The colour travels as four bytes packed into the sixth float.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (auto& [key, mesh] : meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    for (auto& [key, texture] : textures) glDeleteTextures(1, &texture.texture);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (samplers[0]) glDeleteSamplers(4, samplers);
    const GLuint arrays[4] = {emptyVertexArray, overlayArray, particleArray, casterBatchArray};
    // GL ignores the name 0 in these delete calls, so objects that were never created need no
    // test.
    glDeleteVertexArrays(4, arrays);
    const GLuint buffers[5] = {overlayVertices, overlayIndices, particleVertices, casterBatchVertices, casterBatchIndices};
    glDeleteBuffers(5, buffers);
    for (GLuint program : {programs->mesh.id, programs->shadowedMesh.id, programs->caster.id, programs->sky.id,
                           programs->starrySky.id, programs->overlay.id, programs->particles.id})
        if (program) glDeleteProgram(program);
}

// Returns the upload of a mesh, making it on first use, or nullptr for a mesh that cannot be
// drawn. A hit checks only that it is the same object, so a new shape needs a new MeshData.
// drawCamera holds the returned pointers while it asks for further meshes, so the container must
// not move its elements on insertion.
GlRenderer::GpuMesh* GlRenderer::meshFor(const MeshDataPtr& mesh) {
    if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
    auto it = meshes.find(mesh.get());
    if (it != meshes.end()) {
        // The map is keyed by raw address, and only the weak reference tells whether the mesh
        // stored there is still this one.
        if (it->second.source.lock() == mesh) {
            it->second.lastUsed = frameNumber;
            return &it->second;
        }
        // The address was reused by a new mesh: drop the stale upload.
        glDeleteVertexArrays(1, &it->second.vertexArray);
        glDeleteBuffers(1, &it->second.vertexBuffer);
        glDeleteBuffers(1, &it->second.indexBuffer);
        meshes.erase(it);
    }
    const MeshData& data = *mesh;
    const size_t count = data.positions.size();
    std::vector<PackedVertex> packed(count);
    for (size_t i = 0; i < count; ++i) {
        PackedVertex& v = packed[i];
        std::memcpy(v.position, &data.positions[i].x, sizeof v.position);
        // Attribute lists may be shorter than the positions. Missing normals point up, missing
        // texture coordinates are zero and missing colours take Color's default.
        const Vec3 n = i < data.normals.size() ? data.normals[i] : Vec3(0, 1, 0);
        std::memcpy(v.normal, &n.x, sizeof v.normal);
        const Vec2 t = i < data.uvs.size() ? data.uvs[i] : Vec2(0);
        v.uv[0] = t.x;
        v.uv[1] = t.y;
        const Color c = i < data.colors.size() ? data.colors[i] : Color{};
        v.color[0] = toByte(c.r);
        v.color[1] = toByte(c.g);
        v.color[2] = toByte(c.b);
        v.color[3] = toByte(c.a);
    }
    // Indices past the vertex list would read out of bounds on the GPU; such a mesh is skipped.
    for (uint32_t index : data.indices)
        if (index >= count) {
            Log::warning("renderer: a mesh with an index past its vertices was skipped");
            return nullptr;
        }
    GpuMesh gpu;
    gpu.source = mesh;
    gpu.lastUsed = frameNumber;
    // Rounds down to whole triangles: 8 indices become 6. The shadow batch relies on this to start
    // each mesh on a triangle boundary.
    gpu.indexCount = static_cast<int>(data.indices.size() / 3 * 3);
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.indexCount * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    // Unbound so that a later index buffer binding cannot replace the one this mesh has recorded.
    glBindVertexArray(0);
    return &(meshes[mesh.get()] = gpu);
}

// Returns the GL texture for a picture, uploading it when it is new or its version has changed. An
// upload binds the texture on whichever unit is active, while a hit binds nothing, so callers make
// unit 0 active beforehand and bind the result themselves.
unsigned GlRenderer::textureFor(const ImagePtr& image) {
    // A picture with fewer bytes than its size calls for would make GL read past the buffer, so it
    // falls back to white, as a missing one does.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        return whiteTexture;
    GpuTexture& slot = textures[image.get()];
    // As in meshFor, a new picture can occupy the address of a dead one; its slot starts afresh.
    if (slot.texture && slot.source.lock() != image) {
        glDeleteTextures(1, &slot.texture);
        slot = GpuTexture{};
    }
    slot.lastUsed = frameNumber;
    // A changed version falls through and reuses the same texture name for the new pixels.
    if (slot.texture && slot.version == image->version) return slot.texture;
    if (!slot.texture) glGenTextures(1, &slot.texture);
    slot.source = image;
    slot.version = image->version;
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
    int levels = 1;
    // Only smooth pictures need mips, because the samplers used for the others read level 0 alone.
    if (image->smooth) {
        std::vector<std::pair<int, int>> sizes;
        const auto mips = buildMips(*image, sizes);
        for (size_t i = 0; i < mips.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, sizes[i].first, sizes[i].second, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, mips[i].data());
        levels += static_cast<int>(mips.size());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // The limit must match the levels uploaded: a smooth 4x4 picture adds 2x2 and 1x1, so levels
    // is 3 and the limit 2. It also hides levels left over from an earlier, larger chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    return slot.texture;
}

// A texture set directly on the material wins over one named as an asset. nullptr means the
// material is drawn untextured.
ImagePtr GlRenderer::resolveTexture(RenderService& scene, const Material& material) {
    if (material.texture) return material.texture;
    if (material.textureAsset.empty()) return nullptr;
    return scene.engine().service<TextureLibrary>().texture(material.textureAsset.name);
}

void GlRenderer::collectGarbage() {
    // Every few seconds, free uploads whose meshes and pictures no longer exist.
    if (frameNumber % 240 != 0) return;
    // The sources are weak references, so the cache never keeps a mesh or picture alive. Addresses
    // reused between sweeps are caught by the lookups. drawFrame sweeps after all drawing, when no
    // GpuMesh pointer is still held.
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vertexArray);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws one frame into the given framebuffer and returns its counts, which stay at their defaults
// if the shaders failed or the size is empty.
RenderStats GlRenderer::drawFrame(RenderService& scene, int width, int height, unsigned framebuffer) {
    RenderStats stats;
    if (!ready || width <= 0 || height <= 0) return stats;
    ++frameNumber;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // Clearing obeys the scissor and the write masks, so all three are reset or part of the old
    // frame could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Whatever no camera covers shows black, never the previous frame.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<Camera*> cameras = scene.camerasByDepth();
    // Ascending depth means that later cameras paint over earlier ones. The framebuffer is passed
    // along because the shadow pass switches to another.
    for (Camera* camera : cameras) drawCamera(scene, *camera, width, height, framebuffer, stats);
    drawOverlay(scene, width, height, stats);
    glBindVertexArray(0);
    glUseProgram(0);
    collectGarbage();
    return stats;
}

// Draws one camera's view into its rectangle and adds to stats. The shadow pass runs first because
// the mesh programs sample its result. Sky and blended things follow the opaque meshes, whose
// depth they are tested against.
void GlRenderer::drawCamera(RenderService& scene, Camera& camera, int width, int height, unsigned framebuffer,
                            RenderStats& stats) {
    const PixelRect rect = camera.pixelRect(width, height);
    if (rect.width <= 0 || rect.height <= 0) return;
    ++stats.camerasDrawn;
    const SceneLighting lighting = resolveLighting(scene.settings(), scene.light(), &scene.engine().store());
    const QualityProfile quality = scene.qualityProfile();
    // The ratio comes from the target's size, not from camera.aspect(), which measures the
    // overlay's screen; a picture of another shape is therefore not stretched.
    const float aspect = static_cast<float>(rect.width) / static_cast<float>(rect.height);
    const Mat4 projection = camera.projectionMatrix(aspect);
    const Mat4 viewProjection = projection * camera.viewMatrix();
    const Frustum frustum(viewProjection);
    const Vec3 cameraPosition = camera.transform().position();
    const Vec3 cameraForward = camera.transform().forward();
    const bool perspective = camera.projection == Projection::Perspective;
    // Pixels covered by one metre at unit depth (perspective) or anywhere (orthographic).
    const float pixelsPerMetre = std::abs(projection[1][1]) * 0.5f * static_cast<float>(rect.height);

    // Only a view that fills much of the screen gets the sun's shadows: a minimap or a mirror
    // would not show them, and a second map per frame costs the software rasteriser dearly.
    const bool bigView = 4 * rect.width * rect.height >= width * height;
    std::optional<ShadowFit> shadow;
    if (quality.shadowMapSize > 0 && bigView && camera.projection == Projection::Perspective) {
        if (!shadowMap) shadowMap = std::make_unique<GlShadowMap>();
        // If the map cannot be had, shadow stays empty and the frame is drawn without shadows.
        if (shadowMap->resize(quality.shadowMapSize)) {
            const Vec3 forward = camera.transform().forward();
            const float range = std::min(quality.shadowRange, camera.farClip);
            // The covered sphere sits ahead of the camera: with a range of 100 its centre is 45
            // metres on and its radius 55, so it spans from 10 metres behind the eye to 100 in
            // front.
            shadow = fitShadowMap(cameraPosition + forward * (range * 0.45f), range * 0.55f, lighting.lightDirection,
                                  shadowMap->size());
            drawShadowCasters(scene, camera, viewProjection, lighting.lightDirection, *shadow, stats);
        }
    } else if (quality.shadowMapSize == 0 && shadowMap) {
        // Freed only when the quality setting turns shadows off. A small view leaves the map
        // alone, as a big view may use it in the same frame.
        shadowMap.reset();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // PixelRect counts from the top and GL from the bottom: in a target 1080 high, y 0 with height
    // 270 becomes 810.
    const int glY = height - (rect.y + rect.height);
    glViewport(rect.x, glY, rect.width, rect.height);
    glScissor(rect.x, glY, rect.width, rect.height);
    // glClear ignores the viewport but obeys the scissor, so without it one camera's clear would
    // wipe the views around it.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        // The colour can stay uncleared here, as the sky is drawn later over what the meshes leave
        // open.
        case ClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::SolidColor:
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours of the cameras below but forgets their depth, so this view's objects
        // are not hidden by theirs.
        case ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }

    glEnable(GL_DEPTH_TEST);
    // With LEQUAL a surface at exactly the cleared far depth still passes, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Front faces wind clockwise on screen here, the opposite of GL's default.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // Uniform values stay with their program, so both variants get the values for the whole view
    // now and drawItem can switch between them freely.
    for (const GlPrograms::Mesh* program : {&programs->mesh, &programs->shadowedMesh}) {
        const auto& m = *program;
        glUseProgram(m.id);
        glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3fv(m.lightDirection, 1, &lighting.lightDirection.x);
        glUniform3fv(m.lightColor, 1, &lighting.lightColor.x);
        glUniform3fv(m.skyAmbient, 1, &lighting.skyAmbient.x);
        glUniform3fv(m.groundAmbient, 1, &lighting.groundAmbient.x);
        glUniform4fv(m.fog, 1, &lighting.fog.x);
        glUniform3fv(m.fogColor, 1, &lighting.fogColor.x);
        glUniform3fv(m.cameraPosition, 1, &cameraPosition.x);
        glUniform1i(m.texture, 0);
        glUniform1i(m.shadowMap, 1);
        glUniform1i(m.shadowTaps, shadow ? 1 : 0);
        glUniform1f(m.shadowStrength, lighting.shadowStrength);
        if (shadow) {
            glUniformMatrix4fv(m.worldToShadow, 1, GL_FALSE, &shadow->worldToTexture[0][0]);
        }
    }
    if (shadow) {
        // Unit 1 keeps the shadow map for the whole view; material textures change on unit 0
        // alone.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap->depthTexture());
    }
    const GlPrograms::Mesh* current = nullptr;
    // Back to unit 0 before any upload, since textureFor would otherwise bind over the shadow map.
    glActiveTexture(GL_TEXTURE0);

    // One mesh that survived culling. It borrows the renderer and the upload, both needed only
    // until this view is finished.
    struct Pending {
        MeshRenderer* renderer;
        GpuMesh* mesh;
        Mat4 model;
        float distance;
        bool shadowed;  // may lie in a shadow: drawn with the look-up
    };
    std::vector<Pending> opaque, transparent;
    opaque.reserve(scene.renderers().size());
    for (MeshRenderer* renderer : scene.renderers()) {
        // The cheap tests come first. A mesh is uploaded only after it has passed them all, so
        // things never seen cost no GPU memory.
        if (!camera.drawsLayer(renderer->object().layer()) || !renderer->mesh()) continue;
        if (renderer->sceneryDetail > quality.sceneryDetail) continue;
        const Mat4& model = renderer->transform().localToWorld();
        const Vec3 centre = Vec3(model * Vec4(renderer->boundsCentre(), 1.f));
        // The longest axis decides, so the sphere still encloses an unevenly scaled mesh: radius
        // 0.5 with scale (1, 3, 2) becomes 1.5.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const float radius = renderer->boundsRadius() * scale;
        if (!frustum.touchesSphere(centre, radius)) {
            ++stats.renderersCulled;
            continue;
        }
        // A part whose whole bounding sphere spans less than a pixel cannot be told from the
        // background: a rider's hand far down the road, a wheel in the minimap. The software
        // rasteriser pays for its draw all the same.
        if (coversUnderAPixel(centre, radius, cameraPosition, cameraForward, perspective, pixelsPerMetre)) {
            ++stats.renderersCulled;
            continue;
        }
        GpuMesh* gpu = meshFor(renderer->mesh());
        if (!gpu) continue;
        // The costlier program is kept for lit meshes whose sphere reaches the area the shadow map
        // covers.
        const bool shaded = shadow && !renderer->sharedMaterial()->unlit && shadow->reaches(centre, radius);
        Pending item{renderer, gpu, model, glm::distance(centre, cameraPosition), shaded};
        (renderer->sharedMaterial()->transparent() ? transparent : opaque).push_back(item);
    }
    // Near things first, so the depth test spares the software rasteriser most hidden pixels.
    std::sort(opaque.begin(), opaque.end(), [](const Pending& a, const Pending& b) { return a.distance < b.distance; });
    // Blending depends on order, so these go far to near. The order is by sphere centre, one mesh
    // at a time, not by triangle.
    std::sort(transparent.begin(), transparent.end(),
              [](const Pending& a, const Pending& b) { return a.distance > b.distance; });

    // These two flags mirror the GL state set above, so drawItem changes it only when needed. They
    // must be true to GL whenever a pass begins.
    bool cullingOn = true;
    bool mirroredFaces = false;
    auto drawItem = [&](const Pending& item) {
        const Material& material = *item.renderer->sharedMaterial();
        const GlPrograms::Mesh* wanted = item.shadowed ? &programs->shadowedMesh : &programs->mesh;
        if (wanted != current) {
            current = wanted;
            glUseProgram(current->id);
        }
        const auto& m = *current;
        // Equal values mean the state is wrong for this material: double-sided with culling on, or
        // single-sided with culling off.
        if (material.doubleSided == cullingOn) {
            cullingOn = !material.doubleSided;
            if (cullingOn) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        const glm::mat3 linear(item.model);
        // A negative scale mirrors the mesh, which turns its front faces around.
        const bool mirrored = glm::determinant(linear) < 0;
        if (mirrored != mirroredFaces) {
            mirroredFaces = mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1,
        // 1) the slope (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0),
        // and their dot product is still 0.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        glUniformMatrix4fv(m.model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(m.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
        // Tiling travels in x and y, the offset in z and w.
        const Vec4 uv(material.textureTiling, material.textureOffset);
        glUniform4fv(m.uvTransform, 1, &uv.x);
        glUniform4f(m.color, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform1i(m.unlit, material.unlit ? 1 : 0);
        glUniform1i(m.doubleSided, material.doubleSided ? 1 : 0);
        glUniform1f(m.detailScale, material.detailScale);
        const ImagePtr picture = resolveTexture(scene, material);
        // Without a picture the last texture stays bound, and this flag tells the shader that
        // there is none.
        glUniform1i(m.textured, picture ? 1 : 0);
        if (picture) {
            glBindTexture(GL_TEXTURE_2D, textureFor(picture));
            // Picks sampler 1 or 3, the repeating ones, so a tiling above 1 wraps around.
            glBindSampler(0, samplers[(picture->smooth ? 2 : 0) + 1]);
        }
        glBindVertexArray(item.mesh->vertexArray);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.renderersDrawn;
        stats.triangles += item.mesh->indexCount / 3;
    };
    for (const auto& item : opaque) drawItem(item);
    // Returns both GL and the flags to the starting state, which the transparent pass expects when
    // it reuses drawItem.
    if (!cullingOn) glEnable(GL_CULL_FACE);
    cullingOn = true;
    if (mirroredFaces) glFrontFace(GL_CW);
    mirroredFaces = false;

    // Drawn with depth testing still on, after the opaque meshes and before the blended things,
    // which need the sky already behind them.
    if (camera.clearFlags == ClearFlags::Skybox) {
        // The variant with stars is chosen only when some are to be seen, which spares the plain
        // sky their cost.
        const auto& s = lighting.stars > 0 ? programs->starrySky : programs->sky;
        glUseProgram(s.id);
        const Mat4 inverse = glm::inverse(viewProjection);
        glUniformMatrix4fv(s.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
        glUniform3fv(s.cameraPosition, 1, &cameraPosition.x);
        glUniform3fv(s.top, 1, &lighting.skyTop.x);
        glUniform3fv(s.horizon, 1, &lighting.skyHorizon.x);
        glUniform3fv(s.ground, 1, &lighting.skyGround.x);
        const Vec3 towardsSun = -lighting.lightDirection;
        glUniform3fv(s.sunDirection, 1, &towardsSun.x);
        glUniform3fv(s.sunColor, 1, &lighting.sunDisc.x);
        glUniform1f(s.sunSize, lighting.sunDiscSize);
        glUniform3fv(s.cloudColor, 1, &lighting.cloudColor.x);
        glUniform1f(s.cloudCover, lighting.cloudCover);
        // The clouds drift with the game clock, slowly enough to read as weather, not motion.
        const float drift = static_cast<float>(std::fmod(scene.engine().time().gameTime() * 0.004, 1.0));
        glUniform2f(s.cloudDrift, drift, drift * 0.4f);
        glUniform3fv(s.hillNear, 1, &lighting.hillNear.x);
        glUniform3fv(s.hillFar, 1, &lighting.hillFar.x);
        glUniform1f(s.stars, lighting.stars);
        glUniform1i(s.clouds, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textureFor(scene.engine().service<TextureLibrary>().texture(kCloudTexture)));
        glBindSampler(0, samplers[3]);
        // The sky leaves no depth behind, so it cannot hide the transparent meshes and particles
        // that follow.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(emptyVertexArray);
        // Three vertices with no attributes; the vertex shader has to place them by itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }

    if (!transparent.empty()) {
        // The sky may have put its own program in use, so the first item must select a mesh
        // program again.
        current = nullptr;
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are tested against the opaque ones but write no depth, so one pane
        // does not cut out another.
        glDepthMask(GL_FALSE);
        for (const auto& item : transparent) drawItem(item);
        if (!cullingOn) glEnable(GL_CULL_FACE);
        if (mirroredFaces) glFrontFace(GL_CW);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    drawParticles(scene, camera, viewProjection, lighting, stats);
    glDisable(GL_SCISSOR_TEST);
}

// Fills the shadow map with the depth of every mesh whose shadow could be seen in this view. Small
// meshes are gathered into one draw in world space, larger ones are drawn singly. It leaves the
// shadow map as the target, which is why drawCamera binds its framebuffer again.
void GlRenderer::drawShadowCasters(RenderService& scene, Camera& camera, const Mat4& viewProjection,
                                   const Vec3& lightDirection, const ShadowFit& fit, RenderStats& stats) {
    const Frustum frustum(viewProjection);
    const Vec3 light = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : Vec3(0, -1, 0);
    // The floor keeps a sun near the horizon from making the sweep below endless; it is at most
    // ten times 2 * radius + 10.
    const float fall = std::max(std::abs(light.y), 0.1f);
    shadowMap->beginDrawing();
    const auto& c = programs->caster;
    glUseProgram(c.id);
    glUniformMatrix4fv(c.lightViewProjection, 1, GL_FALSE, &fit.lightViewProjection[0][0]);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces cast, so open shapes (a rider's visor, a flag) throw whole shadows; the offset
    // keeps lit surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    // Only depth is wanted from this pass.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const int detail = scene.qualityProfile().sceneryDetail;
    for (MeshRenderer* renderer : scene.renderers()) {
        if (!renderer->castShadows || !renderer->mesh() || renderer->sceneryDetail > detail) continue;
        // The camera's layers apply here as well, so a thing this camera does not draw casts no
        // shadow in its view. Transparent materials cast none at all.
        if (!camera.drawsLayer(renderer->object().layer()) || renderer->sharedMaterial()->transparent()) continue;
        const Mat4& model = renderer->transform().localToWorld();
        const Vec3 centre = Vec3(model * Vec4(renderer->boundsCentre(), 1.f));
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        const float radius = renderer->boundsRadius() * scale;
        if (!fit.reaches(centre, radius)) continue;
        // Its shadow falls along the light to the ground beneath (within its own height and a
        // slope's drop): a caster whose whole shadow lies outside the view draws nothing seen.
        if (!frustum.touchesSweptSphere(centre, light * ((2 * radius + 10) / fall), radius)) continue;
        // Called for batched meshes too: it has checked that each index lies within the vertices,
        // which the copy below depends on.
        GpuMesh* gpu = meshFor(renderer->mesh());
        if (!gpu) continue;
        ++stats.shadowCasters;
        stats.triangles += gpu->indexCount / 3;
        if (gpu->indexCount <= kCasterBatchIndexLimit) {
            const MeshData& data = *renderer->mesh();
            // Each mesh's indices are shifted past the vertices already gathered: after a first
            // mesh of 8 vertices, index 3 of the second becomes 11.
            const auto base = static_cast<uint32_t>(casterBatchPositions.size());
            for (const Vec3& p : data.positions) casterBatchPositions.push_back(Vec3(model * Vec4(p, 1.f)));
            for (int i = 0; i < gpu->indexCount; ++i) casterBatchIndexList.push_back(base + data.indices[static_cast<size_t>(i)]);
            continue;
        }
        glUniformMatrix4fv(c.model, 1, GL_FALSE, &model[0][0]);
        glBindVertexArray(gpu->vertexArray);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    if (!casterBatchIndexList.empty()) {
        // The batched positions were already moved into world space, so the model matrix must do
        // nothing.
        const Mat4 identity(1.f);
        glUniformMatrix4fv(c.model, 1, GL_FALSE, &identity[0][0]);
        glBindVertexArray(casterBatchArray);
        glBindBuffer(GL_ARRAY_BUFFER, casterBatchVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterBatchPositions.size() * sizeof(Vec3)),
                     casterBatchPositions.data(), GL_STREAM_DRAW);
        // The index buffer needs no binding of its own, as the vertex array bound above carries
        // it.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterBatchIndexList.size() * sizeof(uint32_t)),
                     casterBatchIndexList.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(casterBatchIndexList.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    // The lists are members, so clearing them keeps their memory for the next pass; they must be
    // empty when it starts.
    casterBatchPositions.clear();
    casterBatchIndexList.clear();
    // Left off, the colour mask would keep the camera's clear and all its drawing from showing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

// Builds camera-facing quads for every visible particle in one buffer, then draws one range for
// each system. It relies on depth testing still being on from drawCamera, so solid things hide
// particles.
void GlRenderer::drawParticles(RenderService& scene, Camera& camera, const Mat4& viewProjection,
                               const SceneLighting& lighting, RenderStats& stats) {
    particleScratch.clear();
    struct Batch {
        // Counted in vertices, not floats: after a system of 10 particles the next one starts at
        // vertex 60.
        size_t firstVertex, vertexCount;
        ImagePtr sprite;
        bool additive;
    };
    std::vector<Batch> batches;
    const Quat rotation = camera.transform().rotation();
    // Quads spanned by the camera's own right and up axes face it from wherever they are.
    const Vec3 right = rotation * Vec3(1, 0, 0), up = rotation * Vec3(0, 1, 0);
    // This name hides the renderer's upload cache within the function; textureFor still uses that
    // cache.
    auto& textures = scene.engine().service<TextureLibrary>();
    for (ParticleSystem* system : scene.particleSystems()) {
        if (!camera.drawsLayer(system->object().layer()) || system->particles().empty()) continue;
        const size_t first = particleScratch.size() / 6;
        for (const Particle& p : system->particles()) {
            // The share of life spent: age 0.5 of 2 gives 0.25. A lifetime of zero counts as fully
            // spent, which avoids the division.
            const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.f;
            const Color c = system->colorAt(life);
            const float half = system->sizeAt(life) * 0.5f;
            const uint8_t bytes[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
            float packedColor;
            // Copies the bits unchanged. The value must never be used as a number, since GL reads
            // it back as four bytes.
            std::memcpy(&packedColor, bytes, sizeof packedColor);
            const Vec3 corners[4] = {p.position - right * half - up * half, p.position - right * half + up * half,
                                     p.position + right * half + up * half, p.position + right * half - up * half};
            const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // Two triangles that share the diagonal from corner 0 to corner 2, so each particle
            // takes 6 vertices, or 36 floats.
            for (int k : {0, 1, 2, 0, 2, 3}) {
                particleScratch.insert(particleScratch.end(),
                                       {corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1], packedColor});
            }
            ++stats.particles;
        }
        ImagePtr sprite = system->texture.empty() ? nullptr : textures.texture(system->texture.name);
        batches.push_back({first, particleScratch.size() / 6 - first, std::move(sprite), system->additive});
    }
    // Returns before any GL state is touched, so there is nothing to restore.
    if (particleScratch.empty()) return;
    const auto& p = programs->particles;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform4fv(p.fog, 1, &lighting.fog.x);
    glUniform3fv(p.fogColor, 1, &lighting.fogColor.x);
    const Vec3 cameraPosition = camera.transform().position();
    glUniform3fv(p.cameraPosition, 1, &cameraPosition.x);
    glUniform1i(p.sprite, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleScratch.size() * sizeof(float)), particleScratch.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The corners follow the camera rather than any mesh's winding, so culling is kept out of it.
    glDisable(GL_CULL_FACE);
    // Smoke and dust first, then what glows, so a flame shows through the smoke it makes.
    for (bool additivePass : {false, true}) {
        // Glow adds to what is there and leaves the target's alpha alone: 0.5 at alpha 0.5 over
        // 0.6 gives 0.85.
        if (additivePass) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const Batch& batch : batches) {
            if (batch.additive != additivePass) continue;
            glUniform1i(p.textured, batch.sprite ? 1 : 0);
            if (batch.sprite) {
                glBindTexture(GL_TEXTURE_2D, textureFor(batch.sprite));
                // The clamped smooth sampler keeps one edge of a sprite from bleeding in at the
                // opposite edge.
                glBindSampler(0, samplers[2]);
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
            ++stats.drawCalls;
        }
    }
    glBindSampler(0, 0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the queued overlay lists over the finished views. Vertices stay in the queue's logical
// pixels and the shader gets the logical size, so a target of another size scales the whole
// overlay. Only the clip rectangles are scaled here, because glScissor takes real pixels.
void GlRenderer::drawOverlay(RenderService& scene, int width, int height, RenderStats& stats) {
    OverlayQueue* queue = scene.engine().findService<OverlayQueue>();
    if (!queue) return;
    const float logicalWidth = static_cast<float>(std::max(queue->screenWidth, 1));
    const float logicalHeight = static_cast<float>(std::max(queue->screenHeight, 1));
    const float scaleX = static_cast<float>(width) / logicalWidth, scaleY = static_cast<float>(height) / logicalHeight;
    const auto& o = programs->overlay;
    bool prepared = false;
    for (const auto& [index, list] : queue->all()) {
        if (list->commands.empty() || list->vertices.empty()) continue;
        // State is set up at the first list that has something to draw, and undone at the end only
        // if that happened.
        if (!prepared) {
            // The last camera may have left the viewport on its own small rectangle.
            glViewport(0, 0, width, height);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glUseProgram(o.id);
            glUniform2f(o.screenSize, logicalWidth, logicalHeight);
            glUniform1i(o.texture, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(overlayArray);
            prepared = true;
        }
        glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
        // Each list replaces the buffer's whole contents, so the indices of its commands start
        // again from its own first vertex.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->vertices.size() * sizeof(DrawVertex)),
                     list->vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->indices.size() * sizeof(uint32_t)),
                     list->indices.data(), GL_STREAM_DRAW);
        for (const DrawCommand& command : list->commands) {
            // A command that reaches past the index list is skipped, as the GPU would read beyond
            // the buffer. The sum is made in size_t so that it does not wrap at 32 bits.
            if (command.indexCount == 0 ||
                static_cast<size_t>(command.firstIndex) + command.indexCount > list->indices.size())
                continue;
            if (command.clipped) {
                const int x = static_cast<int>(std::floor(command.clipX * scaleX));
                const int w = static_cast<int>(std::ceil(command.clipWidth * scaleX));
                const int h = static_cast<int>(std::ceil(command.clipHeight * scaleY));
                // Flips to GL's bottom-left origin: at scale 1.5 in a target 1080 high, clipY 10
                // with height 20 gives 1080 - 15 - 30 = 1035.
                const int y = height - static_cast<int>(std::floor(command.clipY * scaleY)) - h;
                glEnable(GL_SCISSOR_TEST);
                // GL rejects a negative size as an error and would keep the previous rectangle;
                // zero hides the command instead.
                glScissor(x, y, std::max(w, 0), std::max(h, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, textureFor(command.texture));
            // Pictures that are not smooth keep hard pixels with sampler 0. Everything else, the
            // white fallback included, uses sampler 2.
            glBindSampler(0, samplers[(command.texture && !command.texture->smooth) ? 0 : 2]);
            // With an index buffer bound, the last argument is an offset in bytes: first index 12
            // becomes 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
            ++stats.drawCalls;
            stats.overlayQuads += static_cast<int>(command.indexCount / 6);
        }
    }
    if (prepared) {
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
    // A sampler left on the unit would override the settings of any texture bound there later.
    glBindSampler(0, 0);
}

// Draws a frame into a temporary framebuffer and returns it as RGBA rows, top row first. False
// from the early checks leaves rgba untouched; after a GL error it is already filled but not to be
// relied on.
bool GlRenderer::drawToPixels(RenderService& scene, int width, int height, std::vector<uint8_t>& rgba) {
    if (!ready) {
        Log::warning("renderer: the shaders are not ready, nothing to draw with");
        return false;
    }
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::warning("renderer: a picture of " + std::to_string(width) + "x" + std::to_string(height) + " cannot be drawn");
        return false;
    }
    // Empties errors left by earlier GL calls, so that the check at the end speaks only for this
    // picture.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint framebuffer = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) Log::warning("renderer: the off-screen framebuffer is incomplete");
    if (ok) {
        scene.setStats(drawFrame(scene, width, height, framebuffer));
        std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        // Reading takes from the bound framebuffer, and the passes in drawFrame bind more than
        // one.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // GL reads bottom row first; pictures store the top row first.
        rgba.resize(rows.size());
        const size_t stride = static_cast<size_t>(width) * 4;
        // For a height of 3, picture row 0 comes from GL row 2 and row 2 from GL row 0.
        for (int y = 0; y < height; ++y)
            std::memcpy(&rgba[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(height - 1 - y) * stride], stride);
        // Clearing and blending leave varying alpha in the target; the picture is made opaque so
        // viewers do not show through it.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        ok = glGetError() == GL_NO_ERROR;
        if (!ok) Log::warning("renderer: GL reported an error while drawing the picture");
    }
    // Reached on success and on failure alike, so the temporary objects are released either way.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    return ok;
}

}  // namespace ks
