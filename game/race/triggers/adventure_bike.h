#pragma once
// AdventureBike: what the adventure rider's body trigger needs of the adventure motorcycle it
// sits on. The adventure motorcycle's controller implements it.
namespace ks {

class AdventureBike {
public:
    virtual ~AdventureBike() = default;
    // True once the rider has hit something.
    virtual bool crashed() const = 0;
    // Marks the rider as having hit something; the controller does the rest of the crash.
    virtual void crash() = 0;
    // Stops taking the player's input (the finish was reached).
    virtual void stopControl() = 0;
};

}  // namespace ks
