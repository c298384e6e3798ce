#pragma once
// LevelLockUnlock: one level button of a level grid. Named by its level number from 1; its
// children by position are the shine (0), the stars (1), the lock (2) and the video marker (3).
// It draws itself from the career counter: completed, current (pre-selected after 1.5 s),
// unlockable by a video, or locked.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menus/levels/level_rules.h"

namespace ks {

class SceneObject;
class UiImage;

class LevelLockUnlock : public Component {
public:
    int levelNumber = 0;  // from 0: the object's name minus one
    Ref<SceneObject> starsImg, lockImg, rewardVideo, shineImg;
    Ref<UiImage> shineImgInstance;

    void onStart() override;

    // Shows the shine while the pointer is over the button; leaving it restores the drawn look.
    void OnPointerEnterEvent(bool show);
    // The current level's pre-selection: "SelectedLevel" = this level, or level 0 (and
    // "FirstPlay" 2) on the very first visit.
    void SetNow();

    // The look the button was drawn with.
    LevelLook look() const { return drawnLook; }

private:
    void pickUpChildren();
    void setShineAlpha(float alpha);
    LevelLook drawnLook = LevelLook::Locked;
    bool shineDrawn = false;
};

}  // namespace ks
