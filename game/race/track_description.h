#pragma once
// A circuit as data: centre-line control points (with height and banking), road width and
// surface. CentreLine samples the closed curve through the points densely; the track builder,
// the vehicles' ground and the centre-line driver all read the same samples.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace ks {

struct TrackDescription {
    struct ControlPoint {
        Vec3 position{0, 0, 0};
        float banking = 0;  // degrees; positive lowers the right-hand edge
    };
    std::string name;
    float width = 12;
    std::string surface = "asphalt";
    int checkpoints = 16;
    int spawnSlots = 6;
    int obstacles = 8;
    int resetPoints = 8;
    float sampleSpacing = 4;
    std::vector<ControlPoint> points;
};

// Reads a description ({"name", "width", "surface", "checkpoints", "points": [[x, y, z, bank], ...]});
// false with the reason in `error` when it is unusable (fewer than four points, bad numbers).
bool parseTrackDescription(const nlohmann::json& document, TrackDescription& out, std::string& error);

struct CentreLineSample {
    Vec3 position{0, 0, 0};
    Vec3 tangent{0, 0, 1};  // unit, horizontal part of the driving direction
    Vec3 right{1, 0, 0};    // unit, across the road, tilted by the banking
    float banking = 0;      // degrees
    float distance = 0;     // metres from the first sample along the line
};

class CentreLine {
public:
    // Samples the closed Catmull-Rom curve through the points about every `spacing` metres.
    void build(const TrackDescription& description);
    // Every sample in driving order.
    const std::vector<CentreLineSample>& samples() const { return points; }
    // The lap length in metres.
    float length() const { return lapLength; }
    // The interpolated sample at a distance along the lap (wrapped into [0, length)).
    CentreLineSample at(float distance) const;
    // Index of the sample nearest to a point, searching around `hint` first (-1: everywhere).
    int nearest(const Vec3& point, int hint = -1) const;
    // Distance along the lap of the point's projection on the line near sample `index`.
    float distanceAlong(const Vec3& point, int index) const;
    // Height of the road surface under a point near sample `index` (banking included).
    float surfaceHeight(const Vec3& point, int index) const;
    // The largest heading change per metre over the stretch [distance, distance + span].
    float curvatureAhead(float distance, float span) const;

private:
    std::vector<CentreLineSample> points;
    float lapLength = 0;
};

}  // namespace ks
