#pragma once
// StuntSlowMotion: the slowed time of a flip or a ramp jump. It halves the time scale and puts it
// back after a wait of scaled time (so a 1 s flip lasts 2 s of real time), handing the controls
// back to the vehicle it took them from. A second trick while one runs restarts the wait; the
// controls taken first are given back at once, so no vehicle is left switched off.
#include "engine/core/component.h"
#include "game/modes/stunt/stunt_vehicle.h"

namespace ks {

class StuntSlowMotion : public Component {
public:
    // Slows time for `scaledSeconds`; with `takeControl` the vehicle's controller is off until then.
    void begin(const StuntVehicle& vehicle, bool takeControl, float scaledSeconds);
    bool running() const { return slowed; }

    void onDestroy() override;

private:
    void end();

    bool slowed = false;
    StuntVehicle heldVehicle;  // whose controls come back at the end (may be empty)
};

}  // namespace ks
