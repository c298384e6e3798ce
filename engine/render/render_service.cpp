/*
 * Passes each frame to the GL backend when one is attached, and supplies the camera order and the
 * current quality level.
 */
#include "engine/render/render_service.h"

#include "engine/core/store/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_renderer.h"

namespace ks {

RenderService::RenderService(Engine& engine) : owner(engine) {}

// Defined here because destroying the unique_ptr needs the complete GlRenderer, which the header
// only declares.
RenderService::~RenderService() = default;

void RenderService::render() {
    if (owner.headless() || !glBackend) return;
    const auto& overlay = owner.service<OverlayQueue>();
    lastStats = glBackend->drawFrame(*this, overlay.screenWidth, overlay.screenHeight, 0);
}

std::vector<Camera*> RenderService::camerasByDepth() const {
    std::vector<Camera*> sorted = cameraList;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

RenderQuality RenderService::quality() {
    const SettingsStore& store = owner.store();
    // A missing key counts as -999, while lastStoredQuality starts at -1000, so a first call
    // without the key still differs and reads the level. Later calls run storedQuality, and its
    // possible warning, only after the value changes.
    const int32_t stored = store.hasKey(kGraphicsQualityKey) ? store.getInt(kGraphicsQualityKey, -1) : -999;
    if (stored != lastStoredQuality) {
        lastStoredQuality = stored;
        currentQuality = storedQuality(store);
    }
    return currentQuality;
}

void RenderService::attachBackend(std::unique_ptr<GlRenderer> backend) { glBackend = std::move(backend); }

void RenderService::detachBackend() { glBackend.reset(); }

}  // namespace ks
