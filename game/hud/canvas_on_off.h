#pragma once
// CanvasOn_OFF: the race intro's hand-over. While the intro plays the race canvas is hidden and
// the skip button shown; skipping (or the intro's end) gives the race its canvas and its start.
// Enter, Space, a click or touch and the pad's A button skip as the button does; a retried race
// has seen its grid already and skips at once.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class SceneObject;

class CanvasOn_OFF : public Component {
public:
    // The intro running now; empty once it is gone.
    static Ref<CanvasOn_OFF> instance;

    Ref<SceneObject> Canvas;
    Ref<SceneObject> SkipIntroButton;
    // The intro object; its parent (or itself when it has none) is destroyed at the hand-over.
    Ref<SceneObject> intro;
    // The 3-2-1 countdown shown once the intro is gone (the race manager's when empty).
    Ref<SceneObject> countdown;
    // Set when the intro restarts the race; cleared at the hand-over.
    bool restarted = false;

    // Ends the intro: engine sound on, the race start restarted, the race canvas back.
    void On_Convas();
    // True once the intro handed the race over.
    bool handedOver() const { return wasHandedOver; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    bool skipPressed() const;
    void removeIntro();
    bool wasHandedOver = false;
    bool retried = false;
};

}  // namespace ks
