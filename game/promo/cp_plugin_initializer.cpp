/*
 * Keeps the promotion archive present on disk by running one download job at a time. onCreate
 * settles the configuration and claims the single instance, and onEnable either hands a cached
 * archive to UpdateManager for its age check or schedules a fetch. All fetches go through one
 * deadline, downloadAt: the first fetch, retries and refresh requests only set it, and onFrame
 * starts the job once it has passed. onFrame also collects each outcome and raises the install
 * count that the promotion button watches.
 */
#include "game/promo/cp_plugin_initializer.h"

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "game/promo/update_manager.h"

namespace ks {

Ref<CPPluginInitializer> CPPluginInitializer::instance;

namespace {

// The game's data folder: where the settings store lives. An in-memory store (tests that do not
// ask for files) has none, and then nothing is cached.
std::filesystem::path dataFolder(Engine& engine) { return engine.config().storeFile.parent_path(); }

}  // namespace

void CPPluginInitializer::onCreate() {
    config = PromoConfiguration::read(engine().content().root() / "settings" / "promo.json");
    const auto* runner = engine().findService<RunnerContext>();
    // A server named by the runner wins even in a headless run, so this test has to come before
    // the headless one.
    if (runner && !runner->promoServer.empty()) {
        config.serverAddress = runner->promoServer;
    } else if (engine().headless()) {
        // Scenario runs and benchmarks stay off the network unless a server is named for them.
        config.serverAddress.clear();
    }
    // A bundleID set on the component takes precedence over the configured one. With neither, the
    // component never claims the instance, and onEnable and onFrame do nothing.
    if (bundleID.empty()) bundleID = config.bundleID;
    if (bundleID.empty()) return;
    if (instance && instance.get() != this) {
        object().destroy();
        return;
    }
    instance = this;
    loadInSequence = config.loadInSequence;
    timeToRecheckInSecondsIfDownloadFails = static_cast<float>(config.retrySeconds);
    // Without a data folder the component remains the instance but is not kept across scenes, and
    // onEnable stops at the same check, so it schedules no download.
    if (!computePaths()) return;
    std::error_code ec;
    std::filesystem::create_directories(paths.cacheFolder, ec);
    if (ec) Log::warning("CPPluginInitializer: cannot make " + paths.cacheFolder.string() + " (" + ec.message() + ")");
    object().keepAcrossScenes();
}

bool CPPluginInitializer::computePaths() {
    const std::filesystem::path root = dataFolder(engine());
    if (root.empty()) {
        Log::info("CPPluginInitializer: no data folder; the promotion stays off");
        return false;
    }
    paths = PromoPaths::of(root, bundleID);
    downloadDirectoryPath = paths.cacheFolder.string() + "/";
    downloadedFilePath = paths.archiveFile.string();
    // The parts are joined as they are, with no separator added between the server address and the
    // bundle name.
    fileToDownLoadPath = config.serverAddress + bundleID + ".zip";
    return true;
}

void CPPluginInitializer::onEnable() {
    if (instance.get() != this || bundleID.empty() || !computePaths()) return;
    if (!updateManager) updateManager = getComponent<UpdateManager>();
    // The empty check keeps a second enable from registering the same callback twice, and leaves a
    // callback that is already set in place.
    if (UpdateManager* manager = updateManager.get(); manager && manager->redownload.empty())
        manager->redownload.add(&object(), "CPPluginInitializer", "DeleteAndRedownload");
    if (archiveCached()) {
        if (UpdateManager* manager = updateManager.get()) manager->CheckForDayUpdate();
    } else {
        downloadAfter(0);
    }
}

bool CPPluginInitializer::archiveCached() const {
    std::error_code ec;
    // The error code overload makes a file system error read as "not cached" instead of throwing.
    return !paths.archiveFile.empty() && std::filesystem::is_regular_file(paths.archiveFile, ec);
}

void CPPluginInitializer::downloadAfter(double seconds) {
    // There is a single deadline, so a later call replaces an earlier one. Unscaled time keeps the
    // wait independent of the game's time scale.
    downloadAt = engine().time().unscaledTime() + seconds;
}

void CPPluginInitializer::DeleteAndRedownload() {
    // The cached pictures stay until the fresh archive has unpacked in full: a failed refresh
    // must not cost the player the promotion they had.
    if (job.busy()) {
        // The job cannot be started twice, so the request is remembered, and onFrame schedules it
        // when the running download ends. Several requests made meanwhile collapse into one.
        redownloadQueued = true;
        return;
    }
    downloadAfter(0);
}

// The early returns schedule no retry: onFrame has already cleared the deadline, so a missing or
// rejected address is not tried again until something schedules a new download.
void CPPluginInitializer::startDownload() {
    std::string reason;
    if (config.serverAddress.empty()) {
        Log::info("CPPluginInitializer: no promotion server for this run");
        return;
    }
    if (!httpAddressAcceptable(fileToDownLoadPath, reason)) {
        Log::warning("CPPluginInitializer: not fetching the promotion: " + reason);
        return;
    }
    Log::info("CPPluginInitializer: fetching " + fileToDownLoadPath);
    // The job works on its own copies, so setDownloadLimits can change the configuration during a
    // transfer without a data race, and affects only later downloads.
    job.start([address = fileToDownLoadPath, paths = paths, config = config](const std::atomic<bool>& cancel) {
        return installPromotionArchive(address, paths, config, &cancel);
    });
}

void CPPluginInitializer::onFrame() {
    if (instance.get() != this) return;
    if (auto result = job.poll()) {
        if (result->ok) {
            downloadedSuccessfully = true;
            ++installs;
            Log::info("CPPluginInitializer: promotion installed (" + std::to_string(result->pictures.size()) +
                      " pictures)");
        } else {
            // No network is a normal state; an archive that breaks the rules is worth a warning.
            const std::string line = "CPPluginInitializer: " + result->error + "; trying again in " +
                                     std::to_string(static_cast<int>(timeToRecheckInSecondsIfDownloadFails)) + " s";
            if (result->refused) Log::warning(line);
            else Log::info(line);
            downloadAfter(timeToRecheckInSecondsIfDownloadFails);
        }
        // This comes after the retry is scheduled so that a queued request wins. If a download
        // fails at second 100 with a 60 second wait, the deadline becomes 160, then 100 again, and
        // the check below starts the new download in this same frame.
        if (redownloadQueued) {
            redownloadQueued = false;
            downloadAfter(0);
        }
    }
    if (downloadAt >= 0 && !job.busy() && engine().time().unscaledTime() >= downloadAt) {
        // Clearing the deadline first makes each one start a single attempt; otherwise the next
        // idle frame would start another.
        downloadAt = -1;
        startDownload();
    }
}

void CPPluginInitializer::onDestroy() {
    // The cancel flag is passed on to the install work, and this blocks until that work returns,
    // so no thread outlives the component.
    job.cancelAndWait();
    if (instance.get() == this) instance = nullptr;
}

KS_REGISTER_COMPONENT(CPPluginInitializer) {
    type.field("updateManager", &CPPluginInitializer::updateManager)
        .field("bundleID", &CPPluginInitializer::bundleID)
        .field("loadInSequence", &CPPluginInitializer::loadInSequence)
        .field("timeToRecheckInSecondsIfDownloadFails", &CPPluginInitializer::timeToRecheckInSecondsIfDownloadFails)
        .op("DeleteAndRedownload", &CPPluginInitializer::DeleteAndRedownload);
}

}  // namespace ks
