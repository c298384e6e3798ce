/*
 * Picks a cached promotion picture on a work thread and applies it on the main thread. A pick
 * starts when the menu component is enabled with an archive available, or later when the
 * initializer's install count changes; onFrame then collects the result and takePicked stores the
 * index, fills the image and sets the ready flag. That flag gates showing and hiding the button,
 * and the index also selects the file name from which the store page address is built.
 */
#include "game/promo/cp_plugin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/draw/draw_list.h"
#include "engine/platform/services/url_opener.h"
#include "engine/ui/ui_image.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/common/menu_links.h"
#include "game/promo/cp_plugin_initializer.h"
#include "game/promo/promo_cache.h"
#include "game/promo/store_address.h"

namespace ks {

Ref<CPPlugin> CPPlugin::instance;

// With 3 pictures in sequence, a stored 0 gives 1 and a stored 2 gives 3, which wraps to 0. A
// stored index left over from a longer list also wraps to 0.
int nextPromotionIndex(bool inSequence, int stored, double draw, int count) {
    if (count <= 0) return 0;
    if (inSequence) {
        const int next = std::max(stored, 0) + 1;
        return next >= count ? 0 : next;
    }
    // A draw of 0.5 over 3 pictures gives 1.5, floored to 1. The clamp keeps the index valid even
    // for a draw of 1.0, which would otherwise give 3.
    return std::clamp(static_cast<int>(std::floor(draw * count)), 0, count - 1);
}

void CPPlugin::onCreate() {
    // The first live plugin keeps the instance slot, and a later one destroys its own object
    // before touching the button.
    if (instance && instance.get() != this) {
        object().destroy();
        return;
    }
    instance = this;
    if (SceneObject* button = adButton.get()) button->setActive(false);
}

void CPPlugin::onEnable() {
    const CPPluginInitializer* initializer = CPPluginInitializer::instance.get();
    if (!initializer || instance.get() != this) return;
    // Taking the count before the first pick stops onFrame from treating installs that already
    // happened as new and picking twice.
    seenInstalls = initializer->installedCount();
    if (initializer->downloadedSuccessfully || initializer->archiveCached()) InitializeImages();
}

void CPPlugin::InitializeImages() {
    const CPPluginInitializer* initializer = CPPluginInitializer::instance.get();
    if (!initializer || job.busy()) return;
    const bool inSequence = initializer->loadInSequence;
    const int stored = engine().store().getInt(keys::adImageLoadSequence, 0);
    const double draw = engine().random().range(0.0f, 0.999999f);
    // Everything the work needs is captured by value, so the thread never reads the initializer,
    // the settings store or the random generator, which stay with the main thread.
    job.start([folder = initializer->cacheFolder(), config = initializer->configuration(), inSequence, stored,
               draw](const std::atomic<bool>&) {
        Picked picked;
        picked.names = listCachedPictures(folder);
        picked.index = nextPromotionIndex(inSequence, stored, draw, static_cast<int>(picked.names.size()));
        if (!picked.names.empty())
            picked.picture = loadCachedPicture(folder / picked.names[static_cast<size_t>(picked.index)], config,
                                               picked.problem);
        return picked;
    });
}

void CPPlugin::takePicked(Picked picked) {
    fileNames = std::move(picked.names);
    random = picked.index;
    // Saving the index lets the next pick in sequence continue from here, even in a later run. An
    // empty listing saves 0.
    engine().store().setInt(keys::adImageLoadSequence, random);
    if (fileNames.empty()) return;
    if (picked.picture) {
        auto image = std::make_shared<Image>();
        image->width = picked.picture->width;
        image->height = picked.picture->height;
        image->rgba = std::move(picked.picture->rgba);
        if (UiImage* target = adImage.get()) target->setSprite(std::move(image));
    } else {
        // The button still works; only its picture is missing.
        Log::warning("CPPlugin: " + picked.problem);
    }
    // Reached after a failed decode too, since OpenURL needs only the file name. An empty listing
    // returns earlier and leaves the flag as it was.
    filesLoadedAndReady = true;
}

void CPPlugin::onFrame() {
    if (auto picked = job.poll()) takePicked(std::move(*picked));
    // A fresh archive that arrived while the menu is up is shown without waiting for the next visit.
    if (const CPPluginInitializer* initializer = CPPluginInitializer::instance.get();
        initializer && initializer->installedCount() != seenInstalls && !job.busy()) {
        // The count is marked as seen only when a pick can start. An install noticed while the job
        // is busy stays unseen and is tried again on a later frame.
        seenInstalls = initializer->installedCount();
        InitializeImages();
    }
}

void CPPlugin::onDestroy() {
    // The picking work ignores its cancel flag, so this blocks until the listing and decode have
    // finished.
    job.cancelAndWait();
    if (instance.get() == this) instance = nullptr;
}

void CPPlugin::ShowAdButton() {
    if (!filesLoadedAndReady) return;
    if (SceneObject* button = adButton.get()) button->setActive(true);
}

void CPPlugin::HideAdButton() {
    if (!filesLoadedAndReady) return;
    if (SceneObject* button = adButton.get()) button->setActive(false);
}

void CPPlugin::OpenURL() {
    const CPPluginInitializer* initializer = CPPluginInitializer::instance.get();
    if (!initializer || fileNames.empty() || random < 0 || random >= static_cast<int>(fileNames.size())) {
        // Nothing promoted yet (the button is normally hidden then): the publisher's page is the
        // nearest thing to "other games".
        openConfiguredLink(engine(), "moreApps");
        return;
    }
    std::string reason;
    // The picture's file name identifies the promoted game, so renaming files in the archive
    // changes which page opens.
    const auto address = storePageAddress(initializer->configuration().storePagePrefix,
                                          fileNames[static_cast<size_t>(random)], reason);
    if (!address) {
        Log::warning("CPPlugin: not opening a store page: " + reason);
        return;
    }
    Log::info("CPPlugin: opening the store page " + *address);
    urlOpener(engine()).open(*address);
}

KS_REGISTER_COMPONENT(CPPlugin) {
    type.field("updateManager", &CPPlugin::updateManager)
        .field("adButton", &CPPlugin::adButton)
        .field("adImage", &CPPlugin::adImage)
        .field("moreAppsBtn", &CPPlugin::moreAppsBtn)
        .op("ShowAdButton", &CPPlugin::ShowAdButton)
        .op("HideAdButton", &CPPlugin::HideAdButton)
        .op("OpenURL", &CPPlugin::OpenURL)
        .op("InitializeImages", &CPPlugin::InitializeImages);
}

}  // namespace ks
