#pragma once
// StuntPropMotion: a moving part of a stunt level on a kinematic body. A sweeper slides to and fro
// along `travel` (a sine of `period` seconds, starting `phase` of a period in); a falling tile
// drops `delay` seconds after the player's vehicle comes within `triggerDistance` of it and, once
// far below, hangs in its place again, so a rider put back before it finds the deck whole.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace ks {

enum class StuntMotion { Sweep, Fall };

class StuntPropMotion : public Component {
public:
    // Metres per second² a tile falls with (gravity; it has no body of its own to drop).
    static constexpr float kFallAcceleration = 9.81f;
    // A fallen tile goes back to its place from this far below where it hung.
    static constexpr float kFallDepth = 60.0f;

    StuntMotion motion = StuntMotion::Sweep;
    Vec3 travel{4, 0, 0};      // sweep: the largest offset from the rest position
    float period = 3;          // sweep: seconds for a full swing
    float phase = 0;           // sweep: share of a period already gone at the start
    float triggerDistance = 6; // fall: metres from the tile at which it lets go
    float delay = 0.6f;        // fall: seconds between the trigger and the drop

    bool falling() const { return dropping; }

    void onStart() override;
    void onPhysicsStep() override;

private:
    Vec3 rest{0};
    float clock = 0;
    float fallSpeed = 0;
    float countdown = -1;
    bool dropping = false;
};

}  // namespace ks

KS_ENUM(ks::StuntMotion, {ks::StuntMotion::Sweep, "Sweep"}, {ks::StuntMotion::Fall, "Fall"});
