#pragma once
// Runs a content event list with the widget's new value: calls written without an argument
// receive the value (a toggle's bool, a slider's float, a drop-down's index); calls with an
// argument of their own keep it.
#include "engine/core/registry.h"

namespace ks {

// Invokes every call of the list, handing `value` to those that have no argument of their own.
void invokeWithValue(const EventList& list, const OpArg& value);

}  // namespace ks
