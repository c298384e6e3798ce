#pragma once
// AnimationScript: the page strip of a level grid. The strip holds the pages side by side; the
// arrows move it one page at a time and show only the arrows that lead to another page.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class AnimationScript : public Component {
public:
    // The grid scene's strip; empty once destroyed with its scene.
    static Ref<AnimationScript> Instance;

    Ref<SceneObject> Content;  // the strip holding all pages (moved through its UiRect)
    int value = 1920;          // one page width in strip units
    int count = 0;             // the page shown
    std::vector<Ref<SceneObject>> levelPages;
    Ref<SceneObject> leftButton, rightButton;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // --- moving the strip
    // The start jump: one page on, with the page and the arrows kept in step (the strip never
    // scrolls past its last page).
    void NextAnim();
    // One page back, kept in step like NextAnim.
    void BackAnim();
    // The right arrow: the next page, wrapping to the first past the last.
    void rightBtn();
    // The left arrow: the previous page, wrapping to the last before the first.
    void leftBtn();

    // The number of pages (at least 1).
    int pageCount() const;

private:
    void moveTo(int page);
    void showArrows();
    void captureHome();
    float homeX = 0;  // the strip's place on page 0
    bool homeCaptured = false;
};

}  // namespace ks
