#pragma once
// MenuOverlay: a panel shown over a screen (the "coming" notice, not enough coins). While it is
// shown the keyboard and pad focus of the panels under it rests, so Enter cannot press a button
// the overlay hides; when it closes they take the focus back.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class PanelFocus;

class MenuOverlay : public Component {
public:
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<Ref<PanelFocus>> rested;
};

}  // namespace ks
