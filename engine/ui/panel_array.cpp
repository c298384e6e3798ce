/*
 * Keeps at most one panel of a list active. PanelArray passes its list to showExclusive and then
 * records the index in `current`, which currentPanel() reads back.
 */
#include "engine/ui/panel_array.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(PanelArray) {
    type.field("panels", &PanelArray::panels).field("startIndex", &PanelArray::startIndex).op("show", &PanelArray::show);
}

bool showExclusive(const std::vector<Ref<SceneObject>>& panels, int index, std::string_view owner) {
    const bool inRange = index >= -1 && index < int(panels.size());
    if (!inRange)
        Log::warning(std::string(owner) + ": no panel " + std::to_string(index) + " of " + std::to_string(panels.size()) +
                     "; hiding all");
    // Hide first so that a panel whose hiding reacts to others never sees two shown at once.
    for (int i = 0; i < int(panels.size()); ++i)
        if (i != index)
            if (SceneObject* panel = panels[i].get()) panel->setActive(false);
    // With an index outside the list the loop above matched no entry to spare, so everything is
    // already hidden; only a deliberate -1 counts as success.
    if (!inRange || index == -1) return index == -1;
    SceneObject* shown = panels[index].get();
    if (!shown) {
        Log::warning(std::string(owner) + ": panel " + std::to_string(index) + " is empty");
        return false;
    }
    shown->setActive(true);
    return true;
}

void PanelArray::onStart() {
    if (startIndex != -2) show(startIndex);
}

void PanelArray::show(int index) {
    showExclusive(panels, index, "PanelArray '" + object().name() + "'");
    // Index 5 of 3 panels is recorded as -1, the same as hiding all.
    current = index >= 0 && index < int(panels.size()) ? index : -1;
}

SceneObject* PanelArray::currentPanel() const {
    // The range is checked again because `panels` is public and may have shrunk since show().
    return current >= 0 && current < int(panels.size()) ? panels[current].get() : nullptr;
}

}  // namespace ks
