/*
 * Registers the bound operation list and the operation that runs it.
 */
#include "engine/ui/back_action.h"

namespace ks {

KS_REGISTER_COMPONENT(BackAction) { type.field("onBack", &BackAction::onBack).op("back", &BackAction::back); }

}  // namespace ks
