#pragma once
// MultiPlayer_finish: the finish line of the race against one opponent. The first of the two
// racers to reach it after riding the course decides the race: the player crossing first wins
// (400 coins, the celebration, the complete panel); the opponent arriving first leaves the race
// running until the player crosses, and then the player has lost. The circuit's lines sit beside
// the grid, so a crossing counts only once the racer has ridden most of the course.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class MultiPlayer_finish : public Component {
public:
    // The scene's line; empty once destroyed.
    static Ref<MultiPlayer_finish> Instance;

    bool isFirst = false;  // someone has already reached the line
    // Share of the course's checkpoints the player must have passed before the line counts.
    static constexpr float kCourseShare = 0.8f;

    // --- the two arrivals (the physics step detects them; tests call them directly)
    // The player reached the line: stop it, show the result, decide in 7 s.
    void playerCrossed();
    // The opponent reached the line: it stops there.
    void opponentArrived();

    // --- the results (timed)
    // The player lost: the fail panel.
    void showLevelFail();
    // The player won: 400 coins, the celebration, the complete panel 7 s later.
    void Active_Celebration();
    // Shows the one-opponent complete panel.
    void activateCompletePanel();

    // True once the player's crossing has been counted (the line is off from then on).
    bool decided() const { return lineOff; }

    void onStart() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    bool playerRodeTheCourse() const;
    bool opponentReachedTheLine(const SceneObject& opponent) const;
    // Metres of path left at which the opponent's agent counts as on the line.
    static constexpr float kArrivalDistance = 2.0f;
    void holdOpponent();
    bool playerInside = false;
    bool lineOff = false;
};

}  // namespace ks
