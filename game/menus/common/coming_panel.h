#pragma once
// ComingPanel: the notice a menu shows for a mode whose screens are not in the game yet. It names
// the feature and closes with its button, so a press on a mode that is still to come always
// answers and never leaves the player on a dead button or a missing scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Text;

class ComingPanel : public Component {
public:
    // Shows the panel with the feature's name in its title.
    void Show(const std::string& feature);
    // Shows the panel with exactly this title (a notice such as "no video right now").
    void ShowMessage(const std::string& message);
    // Hides the panel (its close button).
    void Close();
    // True while the panel is shown.
    bool isShown() const;

    Ref<Text> title;
    // Shown under the feature's name.
    std::string suffix = "IS COMING SOON";
};

}  // namespace ks
