/*
 * Registers the fields and operations of Recorder under string names, so they can be reached by
 * name; the member kind is registered as "type".
 */
#include "tests/engine/core/test_components.h"

using ks::test::Recorder;

KS_REGISTER_COMPONENT(Recorder) {
    type.field("label", &Recorder::label)
        .field("type", &Recorder::kind)
        .field("value", &Recorder::value)
        .field("speed", &Recorder::speed)
        .field("other", &Recorder::other)
        .field("peer", &Recorder::peer)
        .field("numbers", &Recorder::numbers)
        .field("onUse", &Recorder::onUse)
        .op("ping", &Recorder::ping)
        .op("setValue", &Recorder::setValue);
}
