#pragma once
// RenderService: knows every enabled camera, renderer, light and particle system, and draws them
// each frame through the GL backend when a window has attached one. Headless it only keeps the
// lists, so game code that reads cameras and renderers runs the same in tests.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_quality.h"

namespace ks {

class Camera;
class MeshRenderer;
class DirectionalLight;
class RenderSettings;
class ParticleSystem;
class GlRenderer;

// What the last drawn frame cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int camerasDrawn = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0;
    int shadowCasters = 0;  // draws into the sun's shadow map (their triangles count too)
    int particles = 0;
    int overlayQuads = 0;
};

class RenderService : public EngineService {
public:
    explicit RenderService(Engine& engine);
    ~RenderService() override;
    // After the UI and the other 2D producers have filled their overlay lists.
    int order() const override { return 1000; }
    // Draws the frame into the attached window; does nothing headless or without a backend.
    void render() override;

    // --- registration: each component adds itself in onEnable and removes itself in onDisable
    void add(Camera* camera) { addUnique(cameraList, camera); }
    void remove(Camera* camera) { removeFrom(cameraList, camera); }
    void add(MeshRenderer* renderer) { addUnique(rendererList, renderer); }
    void remove(MeshRenderer* renderer) { removeFrom(rendererList, renderer); }
    void add(DirectionalLight* light) { addUnique(lightList, light); }
    void remove(DirectionalLight* light) { removeFrom(lightList, light); }
    void add(RenderSettings* settings) { addUnique(settingsList, settings); }
    void remove(RenderSettings* settings) { removeFrom(settingsList, settings); }
    void add(ParticleSystem* particles) { addUnique(particleList, particles); }
    void remove(ParticleSystem* particles) { removeFrom(particleList, particles); }

    // --- what is in the scene now
    // Enabled cameras sorted by depth (ties keep enabling order).
    std::vector<Camera*> camerasByDepth() const;
    // Every enabled mesh renderer.
    const std::vector<MeshRenderer*>& renderers() const { return rendererList; }
    // The scene's light: the most recently enabled directional light, or nullptr (switching
    // light rigs by showing one is enough).
    DirectionalLight* light() const { return lightList.empty() ? nullptr : lightList.back(); }
    // The scene's ambient, fog and sky: the most recently enabled RenderSettings, or nullptr.
    RenderSettings* settings() const { return settingsList.empty() ? nullptr : settingsList.back(); }
    // Every enabled particle system.
    const std::vector<ParticleSystem*>& particleSystems() const { return particleList; }

    // --- the GL backend (the window and screenshots attach one while their context is current)
    // Uses the backend for drawing each frame into the default framebuffer.
    void attachBackend(std::unique_ptr<GlRenderer> backend);
    // Releases the backend's GL objects (the context must still be current) and drops it.
    void detachBackend();
    // The attached backend, or nullptr.
    GlRenderer* backend() const { return glBackend.get(); }
    // The cost of the last frame drawn.
    const RenderStats& stats() const { return lastStats; }
    // Records the cost of a frame drawn outside render() (screenshots).
    void setStats(const RenderStats& stats) { lastStats = stats; }
    // The engine whose scene this is.
    Engine& engine() const { return owner; }

    // --- quality
    // The quality level in the settings store, read again on every call so that a change (from
    // the options or the frame-rate upkeep) shows on the next frame.
    RenderQuality quality();
    // What that level turns on.
    QualityProfile qualityProfile() { return ks::qualityProfile(quality()); }

private:
    template <class T>
    static void addUnique(std::vector<T*>& list, T* item) {
        if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void removeFrom(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    Engine& owner;
    std::vector<Camera*> cameraList;
    std::vector<MeshRenderer*> rendererList;
    std::vector<DirectionalLight*> lightList;
    std::vector<RenderSettings*> settingsList;
    std::vector<ParticleSystem*> particleList;
    std::unique_ptr<GlRenderer> glBackend;
    RenderStats lastStats;
    // The stored value last read, so a bad one is reported once rather than every frame.
    int32_t lastStoredQuality = -1000;
    RenderQuality currentQuality = RenderQuality::High;
};

}  // namespace ks
