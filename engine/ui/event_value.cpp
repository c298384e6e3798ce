/*
 * Fills blank arguments in a copy of the list, so the stored calls stay blank for the next value.
 */
#include "engine/ui/event_value.h"

namespace ks {

void invokeWithValue(const EventList& list, const OpArg& value) {
    EventList bound;
    bound.calls = list.calls;
    for (auto& call : bound.calls)
        if (call.argument.empty()) call.argument = value;
    bound.invoke();
}

}  // namespace ks
