/*
 * Fills in and toggles a notice panel. Both show methods write the title and then activate the
 * object that carries this component; Close deactivates that same object.
 */
#include "game/menus/common/coming_panel.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/menus/common/menu_audio.h"

namespace ks {

void ComingPanel::Show(const std::string& feature) {
    // "GARAGE" gives "GARAGE" with the suffix on the line below; an empty feature gives the suffix
    // alone, without a blank first line.
    if (Text* text = title.get()) text->setText(feature.empty() ? suffix : feature + "\n" + suffix);
    object().setActive(true);
}

void ComingPanel::ShowMessage(const std::string& message) {
    if (Text* text = title.get()) text->setText(message);
    object().setActive(true);
}

void ComingPanel::Close() {
    playClick();
    object().setActive(false);
}

// Also false when the panel itself is active but a parent is hidden.
bool ComingPanel::isShown() const { return object().activeInHierarchy(); }

KS_REGISTER_COMPONENT(ComingPanel) {
    type.field("title", &ComingPanel::title)
        .field("suffix", &ComingPanel::suffix)
        .op("Show", &ComingPanel::Show)
        .op("ShowMessage", &ComingPanel::ShowMessage)
        .op("Close", &ComingPanel::Close);
}

}  // namespace ks
