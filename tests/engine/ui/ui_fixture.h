#pragma once
// A fixture for UI tests: an engine with a screen of a chosen size, a canvas to build widgets
// on in code, and a probe component whose operations count how often content bindings ran.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/draw/draw_list.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {

// Counts the operations that content bound to it; records the last argument.
class UiProbe : public Component {
public:
    int clicks = 0;
    int downs = 0;
    int ups = 0;
    std::vector<std::string> calls;
    void count() {
        ++clicks;
        calls.push_back("count");
    }
    void down() {
        ++downs;
        calls.push_back("down");
    }
    void up() {
        ++ups;
        calls.push_back("up");
    }
    void flag(bool on) { calls.push_back(on ? "flag:true" : "flag:false"); }
    void amount(float value) { calls.push_back("amount:" + std::to_string(value)); }
    void choose(int index) { calls.push_back("choose:" + std::to_string(index)); }
};

class UiFixture : public EngineFixture {
protected:
    // Sets the screen size the UI lays out for.
    void setScreen(int width, int height) {
        auto& overlay = engine->service<OverlayQueue>();
        overlay.screenWidth = width;
        overlay.screenHeight = height;
    }
    UiService& ui() { return engine->service<UiService>(); }
    ScriptedInput& script() { return engine->service<ScriptedInput>(); }
    // A canvas object at the root.
    Canvas& makeCanvas(const std::string& name = "Canvas", float match = 0.5f, int sortOrder = 0) {
        SceneObject& object = engine->createObject(name);
        Canvas* canvas = object.addComponent<Canvas>();
        canvas->matchWidthOrHeight = match;
        canvas->sortOrder = sortOrder;
        return *canvas;
    }
    // A widget with a rectangle under a parent.
    UiRect& makeRect(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                     Vec2 position, Vec2 size) {
        SceneObject& object = engine->createObject(name, &parent);
        UiRect* rect = object.addComponent<UiRect>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return *rect;
    }
    // A centred square widget at a canvas position (units from the lower-left corner).
    UiRect& makeBox(SceneObject& parent, const std::string& name, Vec2 center, Vec2 size) {
        return makeRect(parent, name, {0, 0}, {0, 0}, {0.5f, 0.5f}, center, size);
    }
    // The centre of a widget on screen after a layout pass.
    Vec2 centerOf(UiRect& rect) {
        ui().updateLayout();
        const ScreenRect r = rect.screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

}  // namespace ks::test
