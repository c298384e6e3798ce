/*
 * Keeps the chosen index, the caption and the open list of a drop-down in step. Changes to the
 * choice or the options end in refreshShownValue, which copies the chosen text into the caption.
 * The rows have no objects of their own: rowBox computes each one from the widget's box, and both
 * hit testing and drawing go through it, so a click lands on the row that is seen.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_value.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace ks {

KS_REGISTER_COMPONENT(Dropdown) {
    Selectable::describe(type);
    type.field("options", &Dropdown::options)
        .field("value", &Dropdown::value)
        .field("captionText", &Dropdown::captionText)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .field("listColor", &Dropdown::listColor)
        .field("selectedRowColor", &Dropdown::selectedRowColor)
        .field("itemTextColor", &Dropdown::itemTextColor)
        .field("itemFontSize", &Dropdown::itemFontSize)
        .op("setValue", &Dropdown::setValue)
        .op("show", &Dropdown::show)
        .op("hide", &Dropdown::hide);
}

// Closing here keeps an open list from reappearing when the widget is enabled again.
void Dropdown::onDisable() {
    Selectable::onDisable();
    expanded = false;
}

int Dropdown::clampIndex(int index) const {
    // An empty list gives 0, since std::clamp must not be called with an upper bound of -1.
    if (options.empty()) return 0;
    return std::clamp(index, 0, int(options.size()) - 1);
}

void Dropdown::addOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value = 0;
    expanded = false;
    refreshShownValue();
}

std::string Dropdown::selectedText() const {
    // `value` is a public field and may lie outside the list, so it is checked before indexing.
    if (value < 0 || value >= int(options.size())) return {};
    return options[value];
}

void Dropdown::setValueWithoutNotify(int index) {
    value = clampIndex(index);
    refreshShownValue();
}

void Dropdown::setValue(int index) {
    if (!options.empty() && (index < 0 || index >= int(options.size())))
        Log::warning("Dropdown '" + object().name() + "': option " + std::to_string(index) + " of " +
                     std::to_string(options.size()) + " does not exist; using the nearest");
    // With three options and value 0, setValue(5) warns, stores 2 and notifies with 2; a second
    // setValue(5) only refreshes the caption.
    const int clamped = clampIndex(index);
    if (clamped == value) {
        refreshShownValue();
        return;
    }
    // The value and caption are updated before anyone is told, so listeners that read them see the
    // new choice. Content calls run before code listeners.
    value = clamped;
    refreshShownValue();
    invokeWithValue(onValueChanged, OpArg(value));
    valueListeners.invoke(value);
}

void Dropdown::refreshShownValue() {
    if (Text* caption = captionText.get()) caption->text = selectedText();
}

void Dropdown::pointerClick(const PointerEvent&) {
    if (expanded) hide();
    else show();
}

UiBox Dropdown::rowBox(int row) const {
    const UiRect* rect = getComponent<UiRect>();
    if (!rect) return {};
    const UiBox& box = rect->box();
    // Rows are as large as the widget and stack downwards with y up: a box from y 100 to 140 puts
    // row 0 at 60 to 100 and row 1 at 20 to 60.
    return {{box.min.x, box.min.y - box.size.y * float(row + 1)}, box.size};
}

int Dropdown::rowAt(Vec2 screen) const {
    const UiRect* rect = getComponent<UiRect>();
    if (!expanded || !rect || !rect->placed()) return -1;
    // The point goes back from window pixels to the widget's units, where rowBox works.
    const Vec2 local = rect->toScreen().inverse().apply(screen);
    for (int i = 0; i < int(options.size()); ++i)
        if (rowBox(i).contains(local)) return i;
    return -1;
}

void Dropdown::drawList(UiPainter& painter, FontLibrary& fonts) const {
    const UiRect* rect = getComponent<UiRect>();
    if (!expanded || !rect || !rect->placed()) return;
    const Affine2& map = rect->toScreen();
    for (int i = 0; i < int(options.size()); ++i) {
        const UiBox row = rowBox(i);
        const Vec2 lo = row.min, hi = row.max();
        const Vec2 corners[4] = {map.apply({lo.x, hi.y}), map.apply({hi.x, hi.y}), map.apply({hi.x, lo.y}),
                                 map.apply({lo.x, lo.y})};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        painter.quad(nullptr, corners, uvs, i == highlightedRow() ? selectedRowColor : listColor);

        TextLayoutRequest request;
        request.runs = parseRichText(options[i], itemTextColor, false, false);
        request.fontSize = float(itemFontSize);
        request.pixelScale = map.pixelScale();
        // A row 40 high and 200 wide pads 8 on each side, leaving 184 for text; the max below
        // keeps very narrow rows from a negative width.
        const float padding = row.size.y * 0.2f;
        request.boxSize = {std::max(0.0f, row.size.x - 2 * padding), row.size.y};
        request.alignment = TextAlignment::MiddleLeft;
        request.wrap = false;
        const TextLayout layout = layoutText(fonts, request);
        for (const PlacedGlyph& g : layout.glyphs) {
            // Glyph boxes are relative to the text box, so the row's corner and the left padding
            // are added before mapping to the screen.
            const Vec2 glo = row.min + Vec2(padding, 0) + g.box.min, ghi = glo + g.box.size;
            const Vec2 gc[4] = {map.apply({glo.x, ghi.y}), map.apply({ghi.x, ghi.y}), map.apply({ghi.x, glo.y}),
                                map.apply({glo.x, glo.y})};
            const Vec2 guv[4] = {{g.uv0.x, g.uv0.y}, {g.uv1.x, g.uv0.y}, {g.uv1.x, g.uv1.y}, {g.uv0.x, g.uv1.y}};
            painter.quad(g.texture, gc, guv, g.color);
        }
    }
}

}  // namespace ks
