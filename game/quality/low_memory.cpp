/*
 * Keeps a single component alive across scenes and, on devices below the memory threshold, lowers
 * the screen resolution whenever the system sends a low-memory event. The static reference decides
 * which copy stays, and the event listener reaches the component through a reference of its own.
 */
#include "game/quality/low_memory.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/device.h"
#include "engine/platform/sdl_events.h"
#include "engine/render/screen.h"
#include "game/quality/resolution_steps.h"

namespace ks {

Ref<LowMemory> LowMemory::instance;

void LowMemory::onEnable() {
    if (subscribed) return;
    // Every scene may carry one, but only the first stays: each extra copy would cut the screen
    // again on every notice.
    if (instance && instance.get() != this) {
        object().destroy();
        return;
    }
    instance = this;
    object().keepAcrossScenes();
    subscribed = true;
    // Larger devices keep the component but register no listener. Memory exactly at the threshold
    // already counts as large here.
    if (engine().service<Device>().systemMemoryMegabytes() >= kSmallDeviceMegabytes) return;
    // The listener holds a Ref, not a bare pointer, and resolves it per event, so a notice after
    // the component's end does nothing.
    Ref<LowMemory> self = this;
    engine().service<SdlEventHub>().addListener([self](const SDL_Event& event) {
        if (event.type != SDL_APP_LOWMEMORY) return;
        if (LowMemory* alive = self.get()) alive->OnLowMemory();
    });
}

void LowMemory::OnLowMemory() {
    Screen& screen = engine().service<Screen>();
    // The share is taken from the current size, so notices compound: a width of 1000 becomes 700,
    // then 490, unless the floor stops it.
    const PixelSize size = scaledResolution({screen.width(), screen.height()}, 70);
    Log::info("LowMemory: the system is short of memory; resolution " + std::to_string(screen.width()) + "x" +
              std::to_string(screen.height()) + " -> " + std::to_string(size.width) + "x" + std::to_string(size.height));
    screen.setResolution(size.width, size.height, false);
}

void LowMemory::onDestroy() {
    // A surplus copy being destroyed must not clear the reference to the one that stayed.
    if (instance.get() == this) instance = nullptr;
}

KS_REGISTER_COMPONENT(LowMemory) { type.op("OnLowMemory", &LowMemory::OnLowMemory); }

}  // namespace ks
