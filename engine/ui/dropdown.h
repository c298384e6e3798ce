#pragma once
// Dropdown: a choice among text options. A click opens the list of options below the widget
// (drawn by the UI service on top of its canvas); choosing a row sets `value`, shows that option
// in `captionText` and calls `onValueChanged` (calls without an argument receive the index) and
// the code listeners. A press anywhere else closes the list.
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace ks {

class FontLibrary;
class UiPainter;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Text> captionText;
    EventList onValueChanged;
    UiEvent<int> valueListeners;
    Color listColor{1, 1, 1, 1};
    Color selectedRowColor{0.8f, 0.87f, 1, 1};
    Color itemTextColor{0.1f, 0.1f, 0.1f, 1};
    int itemFontSize = 28;

    void onEnable() override { refreshShownValue(); }
    void onDisable() override;

    // --- options
    // Appends options.
    void addOptions(const std::vector<std::string>& more);
    // Removes every option (value becomes 0).
    void clearOptions();
    // The text of the chosen option ("" when there is none).
    std::string selectedText() const;

    // --- value
    // Chooses an option by index (clamped to the list); notifies when it changed.
    void setValue(int index);
    // Chooses without notifying anyone.
    void setValueWithoutNotify(int index);
    // Writes the chosen option into the caption.
    void refreshShownValue();

    // --- the open list
    // Opens the list of options.
    void show() { expanded = !options.empty(); }
    // Closes it.
    void hide() {
        expanded = false;
        keyRow = -1;
    }
    // Marks a row of the open list as the one the keys would choose (clamped to the list).
    void highlightRow(int row) { keyRow = clampIndex(row); }
    // The row the keys would choose: the marked one, else the chosen option.
    int highlightedRow() const { return keyRow >= 0 ? keyRow : value; }
    // True while the list is open.
    bool isExpanded() const { return expanded; }
    // The row of the open list under a window point, or -1.
    int rowAt(Vec2 screen) const;
    // Draws the open list.
    void drawList(UiPainter& painter, FontLibrary& fonts) const;

    void pointerClick(const PointerEvent& event) override;

private:
    UiBox rowBox(int row) const;
    int clampIndex(int index) const;
    bool expanded = false;
    int keyRow = -1;
};

}  // namespace ks
