#pragma once
// The rule that keeps a rocking racer from counting laps: a finish crossing is a lap only when the
// racer passed a strict majority of the course's checkpoints since its last counted crossing.
namespace ks {

// The checkpoints a racer must pass between two counted finish crossings on a course of
// `checkpointCount` checkpoints: more than half of them (0 when the course has none).
inline int checkpointsForLap(int checkpointCount) { return checkpointCount > 0 ? checkpointCount / 2 + 1 : 0; }

}  // namespace ks
