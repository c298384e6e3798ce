#pragma once
// GlRenderer: the OpenGL 3.3 core backend. It draws what the RenderService knows (cameras,
// renderers, light, fog, sky, particles) and then the overlay lists into the bound framebuffer.
// The main view gets the sun's shadows from a shadow map at the size the quality level asks for.
// Meshes and pictures are uploaded once and again only when they change; mip levels are built
// on the CPU because the driver's generator is slow under the software renderer.
// Every call needs the GL context it was created in to be current.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/mesh_data.h"
#include "engine/draw/draw_list.h"
#include "engine/render/render_service.h"

namespace ks {

class Camera;
class GlShadowMap;
struct Material;
struct GlPrograms;
struct SceneLighting;
struct ShadowFit;

class GlRenderer {
public:
    // Compiles the shaders and makes the shared GL objects; check valid() afterwards.
    GlRenderer();
    // Deletes every GL object it made (the context must still be current).
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // True when the shaders compiled and linked.
    bool valid() const { return ready; }
    // Draws the whole frame into `framebuffer` (0: the window) of width x height pixels and
    // returns what it cost. The overlay lists are scaled from the overlay's screen size.
    RenderStats drawFrame(RenderService& scene, int width, int height, unsigned framebuffer);
    // Draws the frame into an off-screen buffer and reads it back as RGBA8 rows top to bottom
    // (alpha forced to opaque); false with a warning on failure.
    bool drawToPixels(RenderService& scene, int width, int height, std::vector<uint8_t>& rgba);

private:
    struct GpuMesh {
        std::weak_ptr<const MeshData> source;
        unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
        uint64_t lastUsed = 0;
    };
    struct GpuTexture {
        std::weak_ptr<Image> source;
        unsigned texture = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    void drawCamera(RenderService& scene, Camera& camera, int width, int height, unsigned framebuffer, RenderStats& stats);
    void drawShadowCasters(RenderService& scene, Camera& camera, const Mat4& viewProjection, const Vec3& lightDirection,
                           const ShadowFit& fit, RenderStats& stats);
    void drawOverlay(RenderService& scene, int width, int height, RenderStats& stats);
    void drawParticles(RenderService& scene, Camera& camera, const Mat4& viewProjection, const SceneLighting& lighting,
                       RenderStats& stats);
    GpuMesh* meshFor(const MeshDataPtr& mesh);
    unsigned textureFor(const ImagePtr& image);
    ImagePtr resolveTexture(RenderService& scene, const Material& material);
    void collectGarbage();

    std::unique_ptr<GlPrograms> programs;
    std::unique_ptr<GlShadowMap> shadowMap;  // made when a quality level first asks for shadows
    bool ready = false;
    uint64_t frameNumber = 0;
    std::unordered_map<const MeshData*, GpuMesh> meshes;
    std::unordered_map<const Image*, GpuTexture> textures;
    unsigned whiteTexture = 0;
    unsigned emptyVertexArray = 0;
    unsigned samplers[4] = {0, 0, 0, 0};  // [smooth][repeat]
    unsigned overlayArray = 0, overlayVertices = 0, overlayIndices = 0;
    unsigned particleArray = 0, particleVertices = 0;
    std::vector<float> particleScratch;
    // Small shadow casters are moved into world space on the CPU and drawn in one call: a rider
    // is fifteen little meshes, and the software rasteriser's cost per draw dwarfs theirs.
    unsigned casterBatchArray = 0, casterBatchVertices = 0, casterBatchIndices = 0;
    std::vector<Vec3> casterBatchPositions;
    std::vector<uint32_t> casterBatchIndexList;
};

}  // namespace ks
