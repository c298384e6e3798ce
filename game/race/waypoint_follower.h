#pragma once
// WaypointFollower: the part of an opponent's driver that the checkpoint counting steers: which
// waypoint of the course it is heading for. The opponents' AI driver implements it; until then
// the centre-line driver does.
namespace ks {

class WaypointFollower {
public:
    virtual ~WaypointFollower() = default;
    // Sets the waypoint just reached (`current`) and the one to head for next (`next`).
    virtual void setWaypointIndices(int current, int next) = 0;
};

}  // namespace ks
