#pragma once
// CoinFlyIn: coins that fly from where a prize was won to the coin balance, one after another
// along a short arc, so a credit is seen going into the purse. It sits on a layer stretched over
// the canvas whose children are the coin pictures (hidden while they are not flying).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class UiRect;

class CoinFlyIn : public Component {
public:
    void onFrame() override;
    void onDisable() override;

    // Sends every coin of the layer from the centre of `source` (the layer's centre when it is
    // empty or not laid out) to the target.
    void flyFrom(SceneObject* source);
    // True while a coin is still on its way.
    bool flying() const { return !flights.empty(); }

    // Where the coins land (the balance's icon).
    Ref<SceneObject> target;
    // Seconds a coin takes, and the wait between two coins leaving.
    float flightSeconds = 0.6f;
    float stagger = 0.06f;
    // How far the arc bulges above the straight line, in canvas units.
    float arcHeight = 160;

private:
    struct Flight {
        Ref<UiRect> coin;
        Vec2 from, to;
        float startsAt;
    };
    // The centre of an object's rectangle in this layer's space, if it has been laid out.
    bool centreInLayer(SceneObject* object, Vec2& out) const;
    void land();

    std::vector<Flight> flights;
    float elapsed = 0;
};

}  // namespace ks
