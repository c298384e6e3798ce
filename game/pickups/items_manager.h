#pragma once
// ItemsManager: marks a coin as one that a mission counts (it pays 20 and counts one item).
#include "engine/core/component.h"

namespace ks {

class ItemsManager : public Component {};

}  // namespace ks
