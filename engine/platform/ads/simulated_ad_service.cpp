/*
 * Plays the part of an ad network inside the process: requests start timers, and beginFrame turns
 * the due ones into events, rolling against the configured fill rate for loads. A full-screen unit
 * goes from Idle through Loading to Ready and back to Idle when shown, while banners live in their
 * own map and retry by themselves. Methods gather events under one mutex and pass them to deliver
 * after releasing it, which runs the listeners on the callback thread. No load can succeed until
 * initialize has been called and its timer has run.
 */
#include "engine/platform/ads/simulated_ad_service.h"

#include <algorithm>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/runner_context.h"
#include "engine/draw/draw_list.h"
#include "engine/platform/sdl_events.h"

namespace ks {

namespace {

AdSettings configuredSettings(Engine& engine) {
    AdSettings settings = readAdSettingsFile(engine.content().root() / "settings" / "ads.json");
    if (const RunnerContext* runner = engine.findService<RunnerContext>(); runner && !runner->adSettings.empty())
        settings.applyOverrides(runner->adSettings);
    return settings;
}

// A made-up but plausible eCPM per impression, so revenue events carry a number.
double revenueOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return 0.012;
        case AdFormat::Interstitial: return 0.008;
        case AdFormat::AppOpen: return 0.006;
        default: return 0.0004;
    }
}

AdEvent event(AdEventKind kind, AdFormat format, const std::string& unitId, uint64_t showId = 0) {
    AdEvent e;
    e.kind = kind;
    e.format = format;
    e.unitId = unitId;
    e.showId = showId;
    return e;
}

AdEvent failure(AdEventKind kind, AdFormat format, const std::string& unitId, std::string error,
                uint64_t showId = 0) {
    AdEvent e = event(kind, format, unitId, showId);
    e.error = std::move(error);
    return e;
}

}  // namespace

SimulatedAdService::SimulatedAdService(Engine& engine) : SimulatedAdService(engine, configuredSettings(engine)) {}

SimulatedAdService::SimulatedAdService(Engine& engine, AdSettings settings)
    : engine(engine), config(settings), random(engine.config().seed ^ 0x6164736e6574ULL) {
    clockSeconds.store(engine.time().realTime());
    // The hub holds the claimer and may call it after this object is gone. The weak token is
    // tested first, so once the destructor has reset alive the lambda returns false without
    // touching this.
    std::weak_ptr<char> token = alive;
    engine.service<SdlEventHub>().addClaimer(
        [this, token](const SDL_Event& e) { return !token.expired() && handleWindowEvent(e); });
}

SimulatedAdService::~SimulatedAdService() { alive.reset(); }

// --- start-up

void SimulatedAdService::setHasUserConsent(bool agreed) {
    std::lock_guard lock(mutex);
    consent = agreed;
}

void SimulatedAdService::setSdkKey(std::string key) {
    std::lock_guard lock(mutex);
    hasKey = !key.empty();
}

void SimulatedAdService::setTestDeviceIds(std::vector<std::string> ids) {
    std::lock_guard lock(mutex);
    testDeviceCount = ids.size();
}

void SimulatedAdService::initialize() {
    std::lock_guard lock(mutex);
    if (initStarted) return;
    initStarted = true;
    if (!hasKey) Log::warning("ads: initialising without an SDK key");
    // Initialisation completes in beginFrame, not here: called at 10 seconds with a delay of 1, it
    // is due at 11.
    timers.push_back({now() + config.initDelay, TimerKind::Initialise, {}});
}

bool SimulatedAdService::isInitialized() const {
    std::lock_guard lock(mutex);
    return initDone;
}

bool SimulatedAdService::hasUserConsent() const {
    std::lock_guard lock(mutex);
    return consent;
}

// --- full-screen formats

void SimulatedAdService::load(AdFormat format, const std::string& unitId) {
    std::vector<AdEvent> events;
    {
        std::lock_guard lock(mutex);
        if (!isFullScreen(format)) {
            events.push_back(failure(AdEventKind::LoadFailed, format, unitId, "banners load through createBanner"));
        } else if (!initDone) {
            events.push_back(failure(AdEventKind::LoadFailed, format, unitId, "not initialised"));
        } else {
            LoadState& state = units[{format, unitId}];
            // A unit that is already loading or ready is left as it is, and such a request
            // produces no event.
            if (state == LoadState::Idle) {
                state = LoadState::Loading;
                timers.push_back({now() + config.loadDelay, TimerKind::Load, {format, unitId}});
            }
        }
    }
    deliver(std::move(events));
}

bool SimulatedAdService::isReady(AdFormat format, const std::string& unitId) const {
    std::lock_guard lock(mutex);
    auto it = units.find({format, unitId});
    return initDone && it != units.end() && it->second == LoadState::Ready;
}

uint64_t SimulatedAdService::show(AdFormat format, const std::string& unitId) {
    std::vector<AdEvent> events;
    uint64_t id = 0;
    {
        std::lock_guard lock(mutex);
        auto it = units.find({format, unitId});
        // Nothing ready means id 0 and no event, so a caller cannot count on DisplayFailed in this
        // case.
        if (!initDone || it == units.end() || it->second != LoadState::Ready) return 0;
        id = nextShowId++;
        // The unit keeps its Ready state here, so the same ad can still be shown after the current
        // one is closed.
        if (showing) {
            events.push_back(failure(AdEventKind::DisplayFailed, format, unitId, "another ad is showing", id));
        } else {
            // The ad is spent before the roll, so one that fails to show has to be loaded again.
            it->second = LoadState::Idle;
            if (random.chance(static_cast<float>(config.showFailRate))) {
                events.push_back(failure(AdEventKind::DisplayFailed, format, unitId, "the ad could not be shown", id));
            } else {
                showing = Showing{{format, unitId}, id, now()};
                events.push_back(event(AdEventKind::Displayed, format, unitId, id));
                // Revenue is earned at display, whether or not the ad is later watched to its end.
                AdEvent paid = event(AdEventKind::Revenue, format, unitId, id);
                paid.revenue = revenueOf(format);
                events.push_back(paid);
            }
        }
    }
    deliver(std::move(events));
    return id;
}

// --- banners

void SimulatedAdService::createBanner(AdFormat format, const std::string& unitId, AdPosition position) {
    std::vector<AdEvent> events;
    {
        std::lock_guard lock(mutex);
        if (isFullScreen(format)) {
            events.push_back(failure(AdEventKind::LoadFailed, format, unitId, "not a banner format"));
        } else if (!initDone) {
            events.push_back(failure(AdEventKind::LoadFailed, format, unitId, "not initialised"));
        } else {
            // Banners are keyed by unitId alone; creating one again updates its format and
            // position and keeps its load state.
            BannerState& banner = banners[unitId];
            banner.format = format;
            banner.position = position;
            // An unfilled banner stays Loading between retries, so creating it again does not
            // start a second chain of timers.
            if (banner.load == LoadState::Idle) {
                banner.load = LoadState::Loading;
                timers.push_back({now() + config.loadDelay, TimerKind::BannerLoad, {format, unitId}});
            }
        }
    }
    deliver(std::move(events));
}

void SimulatedAdService::setBannerExtraParameter(const std::string& unitId, const std::string& key,
                                                 const std::string& value) {
    std::lock_guard lock(mutex);
    auto it = banners.find(unitId);
    if (it != banners.end() && key == "adaptive_banner") it->second.adaptive = value == "true";
}

void SimulatedAdService::showBanner(const std::string& unitId) {
    std::lock_guard lock(mutex);
    // Visibility is kept apart from loading: a banner shown while still loading appears once it is
    // Ready. An unknown unitId is ignored, so createBanner must come first.
    if (auto it = banners.find(unitId); it != banners.end()) it->second.visible = true;
}

void SimulatedAdService::hideBanner(const std::string& unitId) {
    std::lock_guard lock(mutex);
    if (auto it = banners.find(unitId); it != banners.end()) it->second.visible = false;
}

bool SimulatedAdService::isBannerVisible(const std::string& unitId) const {
    std::lock_guard lock(mutex);
    auto it = banners.find(unitId);
    return it != banners.end() && it->second.visible && it->second.load == LoadState::Ready;
}

std::optional<AdRect> SimulatedAdService::bannerPlace(const std::string& unitId) const {
    std::lock_guard lock(mutex);
    auto it = banners.find(unitId);
    if (it == banners.end()) return std::nullopt;
    return adBannerRect(it->second.format, it->second.position, it->second.adaptive, screenWidth(), screenHeight());
}

// --- the ad on screen

std::optional<AdFormat> SimulatedAdService::showingFormat() const {
    std::lock_guard lock(mutex);
    if (!showing) return std::nullopt;
    return showing->unit.format;
}

double SimulatedAdService::showingSecondsLeft() const {
    std::lock_guard lock(mutex);
    if (!showing) return 0;
    // With 5 seconds to run and shown at 12, this gives 3 at 14; past 17 it stays 0 while the ad
    // waits to be closed.
    return std::max(0.0, config.showSeconds - (now() - showing->shownAt));
}

bool SimulatedAdService::canCloseShowingAd() const {
    std::lock_guard lock(mutex);
    return canCloseLocked();
}

// The caller must hold the mutex. The 1e-9 lets an ad count as finished when rounding leaves the
// elapsed time a hair under showSeconds.
bool SimulatedAdService::canCloseLocked() const {
    return showing && (config.closeEarly || now() - showing->shownAt + 1e-9 >= config.showSeconds);
}

bool SimulatedAdService::closeShowingAd() {
    std::vector<AdEvent> events;
    {
        std::lock_guard lock(mutex);
        if (!canCloseLocked()) return false;
        finishShowingLocked(events);
    }
    deliver(std::move(events));
    return true;
}

// Ends the ad and appends its closing events, Reward ahead of Hidden. The caller must hold the
// mutex and have checked that showing is set; the copy keeps the ad's values past the reset.
// rewardSent stops a second payment when beginFrame has already paid.
void SimulatedAdService::finishShowingLocked(std::vector<AdEvent>& events) {
    const Showing done = *showing;
    showing.reset();
    // A rewarded video pays only when it ran to its end.
    const bool watched = now() - done.shownAt + 1e-9 >= config.showSeconds;
    if (done.unit.format == AdFormat::Rewarded && watched && !done.rewardSent)
        events.push_back(event(AdEventKind::Reward, done.unit.format, done.unit.unitId, done.showId));
    events.push_back(event(AdEventKind::Hidden, done.unit.format, done.unit.unitId, done.showId));
}

// Returns true to claim the event from the game. The lock covers just the first test, because
// closeShowingAd takes it again and makes its own check.
bool SimulatedAdService::handleWindowEvent(const SDL_Event& e) {
    {
        std::lock_guard lock(mutex);
        if (!showing) return false;
    }
    // While a full-screen ad is up the game underneath gets no presses, keys or pointer moves;
    // releases still pass, so nothing held from before stays held.
    bool wantsClose = false;
    bool taken = true;
    const AdRect close = adCloseButtonRect(screenWidth(), screenHeight());
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            wantsClose = e.button.button == SDL_BUTTON_LEFT &&
                         close.contains(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_FINGERDOWN:
            // SDL gives touch positions as fractions of the window, so 0.5 on a screen 1280 wide
            // becomes 640.
            wantsClose = close.contains(e.tfinger.x * static_cast<float>(screenWidth()),
                                        e.tfinger.y * static_cast<float>(screenHeight()));
            break;
        case SDL_KEYDOWN:
            wantsClose = !e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERMOTION:
        case SDL_TEXTINPUT: break;
        default: taken = false; break;
    }
    // The result is not needed: a press on the close control before closing is allowed is still
    // taken from the game.
    if (wantsClose) closeShowingAd();
    return taken;
}

// --- frame loop

void SimulatedAdService::beginFrame() {
    clockSeconds.store(engine.time().realTime());
    std::vector<AdEvent> events;
    {
        std::lock_guard lock(mutex);
        std::vector<Timer> due;
        // Due timers are moved out first because running one may append to timers, as a banner
        // retry does; the new entry waits for a later frame even with a delay of 0.
        auto split = std::stable_partition(timers.begin(), timers.end(),
                                           [&](const Timer& t) { return t.due > now() + 1e-9; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(timers.end()));
        timers.erase(split, timers.end());
        // After a long frame several may be due: one set for 2.5 runs before one set for 3.0, and
        // equal times keep the order they were added in.
        std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
        for (const Timer& timer : due) runTimerLocked(timer, events);

        for (auto& [unitId, banner] : banners) {
            // Pays once per banner, so hiding and showing it again earns nothing more. The event's
            // showId stays 0 because no show call started it.
            if (banner.visible && banner.load == LoadState::Ready && !banner.revenuePaid) {
                banner.revenuePaid = true;
                AdEvent paid = event(AdEventKind::Revenue, banner.format, unitId);
                paid.revenue = revenueOf(banner.format);
                events.push_back(paid);
            }
        }

        if (showing) {
            const bool watched = now() - showing->shownAt + 1e-9 >= config.showSeconds;
            // In a headless run the ad ends by itself when its time is up. Otherwise a rewarded ad
            // pays at that moment and stays on screen until it is closed.
            if (watched && engine.headless()) {
                finishShowingLocked(events);
            } else if (watched && showing->unit.format == AdFormat::Rewarded && !showing->rewardSent) {
                showing->rewardSent = true;
                events.push_back(event(AdEventKind::Reward, AdFormat::Rewarded, showing->unit.unitId, showing->showId));
            }
        }
    }
    // The lock is released by now, which the wait below depends on: a listener that calls load or
    // show from the callback thread needs the mutex, and would block for good if this thread held
    // it while waiting.
    deliver(std::move(events));
    // Everything posted up to here reaches the listeners before this frame's components run.
    callbacks.waitUntilIdle();
}

void SimulatedAdService::runTimerLocked(const Timer& timer, std::vector<AdEvent>& events) {
    switch (timer.kind) {
        case TimerKind::Initialise:
            initDone = true;
            events.push_back(event(AdEventKind::Initialized, AdFormat::Interstitial, ""));
            return;
        case TimerKind::Load: {
            LoadState& state = units[timer.unit];
            if (state != LoadState::Loading) return;
            // With a fill rate of 0.9 about nine loads in ten succeed. A failed one goes back to
            // Idle and needs a new load call, unlike a banner.
            if (random.chance(static_cast<float>(config.fillRate))) {
                state = LoadState::Ready;
                events.push_back(event(AdEventKind::Loaded, timer.unit.format, timer.unit.unitId));
            } else {
                state = LoadState::Idle;
                events.push_back(failure(AdEventKind::LoadFailed, timer.unit.format, timer.unit.unitId, "no fill"));
            }
            return;
        }
        case TimerKind::BannerLoad: {
            auto it = banners.find(timer.unit.unitId);
            if (it == banners.end() || it->second.load != LoadState::Loading) return;
            if (random.chance(static_cast<float>(config.fillRate))) {
                it->second.load = LoadState::Ready;
                events.push_back(event(AdEventKind::Loaded, timer.unit.format, timer.unit.unitId));
            } else {
                // Banners keep trying by themselves, as a network's auto-refresh does.
                timers.push_back({now() + config.bannerRetrySeconds, TimerKind::BannerLoad, timer.unit});
                events.push_back(failure(AdEventKind::LoadFailed, timer.unit.format, timer.unit.unitId, "no fill"));
            }
            return;
        }
    }
}

// Posts one task per event in list order, so listeners get Displayed before Revenue and Reward
// before Hidden.
void SimulatedAdService::deliver(std::vector<AdEvent> events) {
    for (AdEvent& e : events) callbacks.post([this, e = std::move(e)] { dispatch(e); });
}

void SimulatedAdService::render() {
    auto& overlay = engine.service<OverlayQueue>();
    DrawList& list = overlay.layer(kOverlayLayer);
    // The layer is rebuilt on each call, so a hidden banner or a closed ad disappears by not being
    // painted again.
    list.clear();
    std::lock_guard lock(mutex);
    const int width = screenWidth(), height = screenHeight();
    for (const auto& [unitId, banner] : banners)
        if (banner.visible && banner.load == LoadState::Ready)
            paintBanner(list, banner.format, adBannerRect(banner.format, banner.position, banner.adaptive, width, height));
    if (showing) {
        FullScreenAdView view;
        view.format = showing->unit.format;
        view.elapsed = now() - showing->shownAt;
        view.length = config.showSeconds;
        view.canClose = canCloseLocked();
        paintFullScreenAd(list, width, height, view);
    }
}

// The result is at least 1, so the layout never gets a zero or negative size; without an overlay
// queue the screen counts as 1280 by 720.
int SimulatedAdService::screenWidth() const {
    const OverlayQueue* overlay = engine.findService<OverlayQueue>();
    return overlay ? std::max(1, overlay->screenWidth) : 1280;
}

int SimulatedAdService::screenHeight() const {
    const OverlayQueue* overlay = engine.findService<OverlayQueue>();
    return overlay ? std::max(1, overlay->screenHeight) : 720;
}

}  // namespace ks
