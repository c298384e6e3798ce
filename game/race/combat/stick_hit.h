#pragma once
// The thrown stick of the super-hero races, as the race keeps count of it: a stick that meets a
// standing opponent knocks its rider off (once: a rider already down stays down), and the run
// report carries how many sticks were thrown and how many found a rider.
namespace ks {

class Engine;
class BikeAnimation;

// Knocks `rider` off when it is standing and counts the hit; false when it was already down.
bool stickHit(Engine& engine, BikeAnimation& rider);
// Counts one thrown stick.
void stickThrown(Engine& engine);
// Writes "stickThrows" and "stickHits" into the run report.
void reportSticks(Engine& engine);

}  // namespace ks
