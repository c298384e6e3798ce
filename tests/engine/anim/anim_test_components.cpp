/*
 * Records events with their game time and registers plain fields, so that animation data can reach
 * both by name.
 */
#include "tests/engine/anim/anim_test_components.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace ks::test {

KS_REGISTER_COMPONENT(EventRecorder) { type.op("Hit", &EventRecorder::Hit).op("Mark", &EventRecorder::Mark); }
KS_REGISTER_COMPONENT(FillWidget) {
    type.field("fillAmount", &FillWidget::fillAmount).field("color", &FillWidget::color).field("glowing", &FillWidget::glowing);
}

void EventRecorder::Hit() { calls.push_back({"Hit", engine().time().gameTime(), ""}); }
void EventRecorder::Mark(std::string argument) { calls.push_back({"Mark", engine().time().gameTime(), std::move(argument)}); }
// Matches the whole name exactly, so "Hit" and "Mark" calls are counted apart; a name that was
// never recorded gives 0.
size_t EventRecorder::count(const std::string& name) const {
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
}

}  // namespace ks::test
