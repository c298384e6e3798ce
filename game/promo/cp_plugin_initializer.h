#pragma once
// CPPluginInitializer: the one keeper of the other-games promotion for the whole run. It fetches
// the archive of promotion pictures from the configured server when none is cached (and again
// when UpdateManager finds the cache a week old), unpacks it into "CP Plugin/" in the game's
// data folder, and retries a failed download later. The network and the disk are touched only
// on a work thread; the main thread just picks up the outcome.
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "game/promo/background_job.h"
#include "game/promo/promo_cache.h"
#include "game/promo/promo_configuration.h"

namespace ks {

class UpdateManager;

class CPPluginInitializer : public Component {
public:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onDestroy() override;

    // Fetches the archive again now; the cached one stays until the new one has unpacked.
    void DeleteAndRedownload();
    // True when an archive is cached (fetched in this run or an earlier one).
    bool archiveCached() const;
    // Counts the archives installed in this run, so a shown promotion can pick up a fresh one.
    int installedCount() const { return installs; }
    // True while a download runs.
    bool downloading() const { return job.busy(); }
    // The folder the pictures are unpacked into.
    const std::filesystem::path& cacheFolder() const { return paths.cacheFolder; }
    const PromoConfiguration& configuration() const { return config; }
    // Replaces the configured transfer limits for the downloads that start from now on.
    void setDownloadLimits(const HttpDownloadLimits& limits) { config.download = limits; }

    Ref<UpdateManager> updateManager;
    std::string bundleID;
    std::string downloadDirectoryPath;
    std::string fileToDownLoadPath;
    std::string downloadedFilePath;
    bool loadInSequence = true;
    float timeToRecheckInSecondsIfDownloadFails = 60;
    bool downloadedSuccessfully = false;

    static Ref<CPPluginInitializer> instance;

private:
    bool computePaths();
    void downloadAfter(double seconds);
    void startDownload();

    PromoConfiguration config;
    PromoPaths paths;
    BackgroundJob<PromoInstallResult> job;
    double downloadAt = -1;  // real time of the next download, -1 when none is due
    bool redownloadQueued = false;
    int installs = 0;
};

}  // namespace ks
