/*
 * Exposes the marker's two flags to scene data; it has no behaviour.
 */
#include "game/ads/banner.h"

namespace ks {

KS_REGISTER_COMPONENT(Banner) {
    type.field("isBanner", &Banner::isBanner).field("auto_handling", &Banner::auto_handling);
}

}  // namespace ks
