/*
 * Registers the probe's methods under operation names, so that bindings can call them by type and
 * name.
 */
#include "engine/core/registry.h"
#include "tests/engine/ui/ui_fixture.h"

using ks::test::UiProbe;

KS_REGISTER_COMPONENT(UiProbe) {
    type.op("count", &UiProbe::count)
        .op("down", &UiProbe::down)
        .op("up", &UiProbe::up)
        .op("flag", &UiProbe::flag)
        .op("amount", &UiProbe::amount)
        .op("choose", &UiProbe::choose);
}
