/*
 * Registers the livery's four values as named fields; the component has no behaviour of its own.
 */
#include "game/race/racer_livery.h"

#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(RacerLivery) {
    type.field("shape", &RacerLivery::shape)
        .field("paint", &RacerLivery::paint)
        .field("suit", &RacerLivery::suit)
        .field("number", &RacerLivery::number);
}

}  // namespace ks
