#pragma once
// MenuBack: Esc on the keyboard and B on a pad go back one screen. It presses the first of its
// buttons that is shown and takes presses: the close button of an open notice before the back
// button of the panel under it, so every screen can be left without a mouse.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Button;

class MenuBack : public Component {
public:
    void onFrame() override;
    // Presses the first usable back button; false when none is shown.
    bool goBack();

    std::vector<Ref<Button>> buttons;

    static constexpr int kPadB = 1;
};

}  // namespace ks
