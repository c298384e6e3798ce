#pragma once
// Rows, Rows1, Rows2: reels 1, 2 and 3 of the reward slot machine.
#include "game/menus/rewards/slot_reel.h"

namespace ks {

class Rows : public SlotReel {
public:
    const ReelLayout& layout() const override;
};

class Rows1 : public SlotReel {
public:
    const ReelLayout& layout() const override;
};

class Rows2 : public SlotReel {
public:
    const ReelLayout& layout() const override;
};

}  // namespace ks
