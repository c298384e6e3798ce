#pragma once
// LevelLockedPreview: a locked level's preview, its child 0, shown while the pointer is over the
// level and hidden when it leaves (bound to the button's pointer enter and exit lists).
#include "engine/core/component.h"

namespace ks {

class LevelLockedPreview : public Component {
public:
    void OnPointerEnter();
    void OnPointerExit();

private:
    void showPreview(bool shown);
};

}  // namespace ks
