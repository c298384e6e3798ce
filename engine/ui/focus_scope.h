#pragma once
// FocusScope: a panel the keyboard and pad focus belongs to while it is shown. When it opens,
// the focus starts on `firstSelected` (or its top-left usable widget when that is unset or
// unusable); while a modal scope is the topmost one shown, the focus stays among its widgets,
// so a pause panel over the race HUD never hands the focus to a button underneath.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class FocusScope : public Component {
public:
    Ref<SceneObject> firstSelected;
    bool modal = true;

    void onEnable() override;
};

}  // namespace ks
