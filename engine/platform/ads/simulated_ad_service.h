#pragma once
// SimulatedAdService: the desktop stand-in for the mediation network. It initialises after a
// delay, fills load requests with a configured probability after a delay, may fail a show, and
// reports everything through AdEvents from its own thread. Timing follows the engine's real
// clock, and each frame starts by waiting for the callbacks already posted, so a headless run
// with a seed is repeatable. Full-screen ads are drawn over everything with a countdown and a
// close control (mouse, touch, Escape); while one is up, presses never reach the game beneath.
// Headless they run their length and close themselves.
#include <SDL2/SDL.h>

#include <atomic>
#include <compare>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/platform/ads/ad_overlay_painter.h"
#include "engine/platform/ads/ad_service.h"
#include "engine/platform/ads/ad_settings.h"
#include "engine/platform/ads/callback_thread.h"

namespace ks {

class SimulatedAdService final : public AdService {
public:
    // The overlay layer the ads draw into, above the game's UI.
    static constexpr int kOverlayLayer = 1000;

    // Reads content/settings/ads.json, then the runner's --ads overrides.
    explicit SimulatedAdService(Engine& engine);
    // Uses exactly these settings.
    SimulatedAdService(Engine& engine, AdSettings settings);
    ~SimulatedAdService() override;

    // --- AdService
    void setHasUserConsent(bool agreed) override;
    void setSdkKey(std::string key) override;
    void setTestDeviceIds(std::vector<std::string> ids) override;
    void initialize() override;
    bool isInitialized() const override;
    void load(AdFormat format, const std::string& unitId) override;
    bool isReady(AdFormat format, const std::string& unitId) const override;
    uint64_t show(AdFormat format, const std::string& unitId) override;
    void createBanner(AdFormat format, const std::string& unitId, AdPosition position) override;
    void setBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    void showBanner(const std::string& unitId) override;
    void hideBanner(const std::string& unitId) override;

    // --- frame loop
    int order() const override { return -190; }
    // Advances the network's timers and the ad on screen, then delivers their callbacks.
    void beginFrame() override;
    // Draws the banners and the full-screen ad.
    void render() override;

    // --- what is on screen
    // The format of the full-screen ad showing, if any.
    std::optional<AdFormat> showingFormat() const;
    // Seconds until the ad on screen counts as watched (0 when none or already watched).
    double showingSecondsLeft() const;
    // True when the ad on screen offers its close control now.
    bool canCloseShowingAd() const;
    // What the close control does: closes the ad on screen; false when nothing can close now.
    bool closeShowingAd();
    // True when the banner of the unit is shown and has an ad to show.
    bool isBannerVisible(const std::string& unitId) const;
    // Where the banner of the unit sits on the current screen, if it was created.
    std::optional<AdRect> bannerPlace(const std::string& unitId) const;
    // Whether the user agreed to personalised ads.
    bool hasUserConsent() const;
    // The behaviour settings in use.
    const AdSettings& settings() const { return config; }

private:
    enum class LoadState { Idle, Loading, Ready };
    struct UnitKey {
        AdFormat format;
        std::string unitId;
        auto operator<=>(const UnitKey&) const = default;
    };
    enum class TimerKind { Initialise, Load, BannerLoad };
    struct Timer {
        double due;
        TimerKind kind;
        UnitKey unit;
    };
    struct Showing {
        UnitKey unit;
        uint64_t showId;
        double shownAt;
        bool rewardSent = false;
    };
    struct BannerState {
        AdFormat format = AdFormat::Banner;
        AdPosition position = AdPosition::TopCenter;
        bool adaptive = false;
        bool visible = false;
        LoadState load = LoadState::Idle;
        bool revenuePaid = false;
    };

    // Closes the ad on screen when asked; true when the event is kept from the game.
    bool handleWindowEvent(const SDL_Event& event);
    bool canCloseLocked() const;
    void finishShowingLocked(std::vector<AdEvent>& events);
    void runTimerLocked(const Timer& timer, std::vector<AdEvent>& events);
    void deliver(std::vector<AdEvent> events);
    double now() const { return clockSeconds.load(); }
    int screenWidth() const;
    int screenHeight() const;

    Engine& engine;
    const AdSettings config;
    std::atomic<double> clockSeconds{0};
    std::shared_ptr<char> alive = std::make_shared<char>(0);

    mutable std::mutex mutex;
    Random random;
    bool consent = false;
    bool hasKey = false;
    size_t testDeviceCount = 0;
    bool initStarted = false;
    bool initDone = false;
    std::map<UnitKey, LoadState> units;
    std::vector<Timer> timers;
    std::optional<Showing> showing;
    std::map<std::string, BannerState> banners;
    uint64_t nextShowId = 1;

    // Last, so it is joined before any of the state its tasks may touch goes away.
    CallbackThread callbacks;
};

}  // namespace ks
