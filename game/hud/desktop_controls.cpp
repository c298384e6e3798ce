/*
 * Decides late in each frame which driving aids the player sees, from the input devices present
 * and the state of the start countdown. Everything runs through apply(), which fades the touch and
 * tilt groups and then fills or hides the key card. No state is kept between frames: visibility is
 * worked out afresh, so plugging in a pad or a first touch shows up without any event.
 */
#include "game/hud/desktop_controls.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(DesktopControls) {
    type.field("touchControls", &DesktopControls::touchControls)
        .field("tiltChoices", &DesktopControls::tiltChoices)
        .field("countdown", &DesktopControls::countdown)
        .field("keyCard", &DesktopControls::keyCard)
        .field("actionsText", &DesktopControls::actionsText)
        .field("keysText", &DesktopControls::keysText)
        .field("padText", &DesktopControls::padText);
}

namespace {

// Fades a subtree in or out without touching which of its children are active.
void setSeen(SceneObject& object, bool seen, bool pressable) {
    // The group is added on first use and found again on later calls, so objects need no
    // preparation in the scene.
    CanvasGroup* group = object.getComponent<CanvasGroup>();
    if (!group) group = object.addComponent<CanvasGroup>();
    group->alpha = seen ? 1.0f : 0.0f;
    // Alpha alone would leave an invisible button catching the pointer, so raycasts follow
    // visibility.
    group->blocksRaycasts = seen;
    group->interactable = pressable;
}

// The member pointer picks the column, so one loop serves all three texts and their lines stay
// level. A line break is added only after earlier text, which relies on the first row's field not
// being empty.
std::string column(const std::vector<DesktopControls::Row>& rows, std::string DesktopControls::Row::*field) {
    std::string out;
    for (const auto& row : rows) {
        if (!out.empty()) out += '\n';
        out += row.*field;
    }
    return out;
}

// Looks at the direct children's own switches only, not at deeper descendants.
bool anyChildActive(const SceneObject& group) {
    for (size_t i = 0; i < group.childCount(); ++i)
        if (group.child(i).activeSelf()) return true;
    return false;
}

}  // namespace

// The order here is the order on the card, with PAUSE last. A Bike in a super race gets eight
// rows, an Atv outside one gets five, and an unknown or empty kind still gets CAMERA but no KICK.
std::vector<DesktopControls::Row> DesktopControls::rows(const std::string& vehicleKind, bool superRace) {
    std::vector<Row> out{{"GAS", "W, Up", "A"},
                         {"BRAKE", "S, Down", "X"},
                         {"STEER", "A D, Left Right", "Stick"},
                         {"NITRO", "Shift, N", "RB"}};
    // The quad bike is filmed from one view only.
    if (vehicleKind != vehicle_kind::Atv) out.push_back({"CAMERA", "C", "Y"});
    // Kicks are a motorcycle rider's.
    if (vehicleKind == vehicle_kind::Bike) out.push_back({"KICK", "Z left, X right", "LB, B"});
    if (superRace) out.push_back({"STICK", "Left Ctrl", "D-pad Up"});
    out.push_back({"PAUSE", "Esc, P", "Start"});
    return out;
}

void DesktopControls::onEnable() { apply(); }

void DesktopControls::onLateFrame() { apply(); }

void DesktopControls::apply() {
    const InputService* input = engine().findService<InputService>();
    // Without an input service both touch and tilt count as absent, so those groups fade out while
    // the card can still show.
    const bool touch = input && input->touchScreenInUse();
    for (const auto& group : touchControls)
        if (SceneObject* o = group.get()) setSeen(*o, touch, true);
    const bool tilt = input && input->accelerometerPresent();
    for (const auto& choice : tiltChoices)
        if (SceneObject* o = choice.get()) setSeen(*o, tilt, tilt);

    SceneObject* card = keyCard.get();
    if (!card) return;
    const SceneObject* counting = countdown.get();
    // An active countdown group is not enough: with all of its children off nothing is being
    // counted, and the card stays hidden.
    const bool show = !touch && counting && counting->activeInHierarchy() && anyChildActive(*counting);
    if (card->activeSelf() != show) card->setActive(show);
    if (!show) return;
    const std::vector<Row> table = rows(engine().store().getString(keys::vehicleSelection), sceneMode(engine()).is(GameMode::Super));
    if (Text* t = actionsText.get()) t->setText(column(table, &Row::action));
    if (Text* t = keysText.get()) t->setText(column(table, &Row::keys));
    const bool pad = input && input->gamepadCount() > 0;
    if (Text* t = padText.get()) {
        if (t->object().activeSelf() != pad) t->object().setActive(pad);
        t->setText(column(table, &Row::pad));
    }
}

}  // namespace ks
