#pragma once
// Exclusive panels: of a list of objects, show the one at an index and hide the others; -1
// hides them all. Game controllers with their own `panels` lists call showExclusive; scenes
// that need nothing more use the PanelArray component.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class SceneObject;

// Shows panels[index] and hides every other entry; -1 hides all. Empty entries are skipped. An
// index outside the list hides all and logs a warning naming `owner`. Returns true when the
// index was -1 or named a live panel.
bool showExclusive(const std::vector<Ref<SceneObject>>& panels, int index, std::string_view owner = "panels");

class PanelArray : public Component {
public:
    std::vector<Ref<SceneObject>> panels;
    // The index shown last (-1 none).
    int current = -1;
    // Shown when the object starts; -2 leaves the panels as the scene set them.
    int startIndex = -2;

    void onStart() override;

    // Shows panel k and hides the others; -1 hides all.
    void show(int index);
    // The panel shown last, or nullptr.
    SceneObject* currentPanel() const;
};

}  // namespace ks
