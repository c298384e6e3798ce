#pragma once
// DesktopControls: on a machine without a touch screen the on-screen driving buttons only cover
// the road, so they stay hidden (faded out and letting the pointer through) until the first
// real touch, and a small card of the keys (and of the pad's buttons while a pad is connected)
// shows during the start countdown instead. The TILT choice is offered only where there is an
// accelerometer to tilt. The buttons keep their place and bindings: the HUD controller still
// picks which set is active, this only decides whether the player sees them.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class InputService;
class Text;

class DesktopControls : public Component {
public:
    std::vector<Ref<SceneObject>> touchControls;  // the driving button groups
    std::vector<Ref<SceneObject>> tiltChoices;    // the TILT button and its marker
    Ref<SceneObject> countdown;                   // the 3-2-1-GO group: the card shows while a child does
    Ref<SceneObject> keyCard;
    Ref<Text> actionsText;                        // the card's columns, one row per action
    Ref<Text> keysText;
    Ref<Text> padText;                            // shown only while a pad is connected

    void onEnable() override;
    void onLateFrame() override;

    // One row of the card.
    struct Row {
        std::string action, keys, pad;
    };
    // The card's rows for the vehicle kind ("Bike" or "Atv"); a super-hero race adds the stick.
    static std::vector<Row> rows(const std::string& vehicleKind, bool superRace = false);

private:
    void apply();
};

}  // namespace ks
