#pragma once
// SceneListMenu: the plain main menu that stands until the real menus arrive. Each button starts
// a gameplay scene through the loading scene with the stored choices the menus would write.
#include <string>

#include "engine/core/component.h"

namespace ks {

class SceneListMenu : public Component {
public:
    void onStart() override;
    // A classic racing level with the motorcycle.
    void playBikeRace();
    // A classic racing level with the quad bike.
    void playAtvRace();
    // Ends the game.
    void quitGame();

    int level = 0;

private:
    void playRace(const char* vehicleKind);
};

}  // namespace ks
