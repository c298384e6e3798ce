/*
 * Moves a layer's child pictures along staggered arcs, driven by a list of flights and one shared
 * clock. flyFrom fills the list and resets the clock, onFrame places the coins from the elapsed
 * time, and land hides them and empties the list. An empty list means idle, which is what flying()
 * reports.
 */
#include "game/menus/rewards/coin_fly_in.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/foundation/audio_manager_my.h"

namespace ks {

// Gives the offset from the layer's centre. A screen centre of (120, 210) that maps to (60, 105)
// in a layer whose box centre is (50, 100) yields (10, 5). On failure out is untouched, so
// flyFrom's zeros stand for the layer's centre.
bool CoinFlyIn::centreInLayer(SceneObject* other, Vec2& out) const {
    const UiRect* layer = getComponent<UiRect>();
    const UiRect* rect = other ? other->getComponent<UiRect>() : nullptr;
    if (!layer || !rect || !layer->placed() || !rect->placed()) return false;
    const ScreenRect screen = rect->screenRect();
    const Vec2 centre(screen.x + screen.width / 2, screen.y + screen.height / 2);
    out = layer->toScreen().inverse().apply(centre) - layer->box().center();
    return true;
}

void CoinFlyIn::flyFrom(SceneObject* source) {
    // Ends a running flight first, or a coin could be listed twice and pulled along two paths.
    land();
    Vec2 from(0, 0), to(0, 0);
    centreInLayer(source, from);
    centreInLayer(target.get(), to);
    float startsAt = 0;
    for (size_t i = 0; i < object().childCount(); ++i) {
        SceneObject& child = object().child(i);
        UiRect* rect = child.getComponent<UiRect>();
        if (!rect) continue;
        rect->anchoredPosition = from;
        child.setActive(false);
        flights.push_back({rect, from, to, startsAt});
        startsAt += stagger;
    }
    elapsed = 0;
}

void CoinFlyIn::onFrame() {
    if (flights.empty()) return;
    // Unscaled time keeps the coins moving while the game's time scale is 0.
    elapsed += static_cast<float>(engine().time().unscaledDeltaTime());
    bool anyLeft = false;
    for (Flight& flight : flights) {
        UiRect* coin = flight.coin.get();
        if (!coin) continue;
        // With the default times the third coin starts at 0.12, so at 0.42 seconds t is 0.5: a
        // quarter of the way along, at the full arc height of 160. The floor of 0.01 prevents
        // division by zero.
        const float t = (elapsed - flight.startsAt) / std::max(0.01f, flightSeconds);
        if (t < 0) {
            anyLeft = true;
            continue;
        }
        if (t >= 1) {
            // A landed coin stays listed until the last one is down; this test keeps its sound
            // from repeating every frame.
            if (coin->object().activeSelf()) {
                coin->object().setActive(false);
                if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound("Coin2");
            }
            continue;
        }
        anyLeft = true;
        coin->object().setActive(true);
        // Ease in, so the coin speeds up into the purse, and lift it on a parabola.
        const float eased = t * t;
        coin->anchoredPosition = glm::mix(flight.from, flight.to, eased) + Vec2(0, arcHeight * 4 * t * (1 - t));
    }
    if (!anyLeft) flights.clear();
}

void CoinFlyIn::land() {
    for (Flight& flight : flights)
        if (UiRect* coin = flight.coin.get()) coin->object().setActive(false);
    flights.clear();
}

// Without this, coins caught in mid-air would still be showing when the layer is enabled again.
void CoinFlyIn::onDisable() { land(); }

KS_REGISTER_COMPONENT(CoinFlyIn) {
    type.field("target", &CoinFlyIn::target)
        .field("flightSeconds", &CoinFlyIn::flightSeconds)
        .field("stagger", &CoinFlyIn::stagger)
        .field("arcHeight", &CoinFlyIn::arcHeight);
}

}  // namespace ks
