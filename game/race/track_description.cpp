/*
 * Turns track JSON into a checked description, and a description into a closed centre line of
 * samples that can be queried by lap distance or by world position. The parser guarantees the four
 * points and the non-zero spacing that build relies on. After build, nearest turns a position into
 * a sample index, which distanceAlong and surfaceHeight take to refine the result between samples.
 * Lap distances wrap, so callers may pass values before the start or beyond one lap.
 */
#include "game/race/track_description.h"

#include <algorithm>
#include <cmath>

namespace ks {

namespace {

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there, so
// neighbouring segments join smoothly.
Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

float catmullRom(float a, float b, float c, float d, float t) {
    return catmullRom(Vec3(a), Vec3(b), Vec3(c), Vec3(d), t).x;
}

// A missing key succeeds and leaves out as it was, so the description's default stands; only a
// value of the wrong type fails.
bool readNumber(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        error = std::string("'") + key + "' must be a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

// Follows readNumber's rule for missing keys, but a value written as 3.0 is refused because JSON
// reads it as a floating-point number.
bool readCount(const nlohmann::json& j, const char* key, int& out, int minimum, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number_integer() || j[key].get<int>() < minimum) {
        error = std::string("'") + key + "' must be a whole number of at least " + std::to_string(minimum);
        return false;
    }
    out = j[key].get<int>();
    return true;
}

}  // namespace

bool parseTrackDescription(const nlohmann::json& j, TrackDescription& out, std::string& error) {
    if (!j.is_object()) {
        error = "a track description is a JSON object";
        return false;
    }
    // Filled locally and moved to out at the very end, so a failed parse leaves the caller's
    // description untouched.
    TrackDescription d;
    if (j.contains("name") && j["name"].is_string()) d.name = j["name"].get<std::string>();
    if (j.contains("surface") && j["surface"].is_string()) d.surface = j["surface"].get<std::string>();
    if (!readNumber(j, "width", d.width, error) || !readNumber(j, "sampleSpacing", d.sampleSpacing, error) ||
        !readCount(j, "checkpoints", d.checkpoints, 3, error) || !readCount(j, "spawnSlots", d.spawnSlots, 2, error) ||
        !readCount(j, "obstacles", d.obstacles, 0, error) || !readCount(j, "resetPoints", d.resetPoints, 0, error))
        return false;
    if (d.width < 2 || d.width > 100 || d.sampleSpacing < 0.5f || d.sampleSpacing > 50) {
        error = "'width' must be 2..100 m and 'sampleSpacing' 0.5..50 m";
        return false;
    }
    if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 4) {
        error = "'points' must list at least four control points";
        return false;
    }
    for (size_t i = 0; i < j["points"].size(); ++i) {
        const auto& p = j["points"][i];
        if (!p.is_array() || p.size() < 3 || p.size() > 4 ||
            !std::all_of(p.begin(), p.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            error = "point " + std::to_string(i) + " must be [x, y, z] or [x, y, z, banking]";
            return false;
        }
        TrackDescription::ControlPoint c;
        c.position = Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        if (p.size() == 4) c.banking = p[3].get<float>();
        d.points.push_back(c);
    }
    out = std::move(d);
    return true;
}

void CentreLine::build(const TrackDescription& description) {
    points.clear();
    lapLength = 0;
    const auto& cps = description.points;
    const size_t n = cps.size();
    if (n < 4) return;
    std::vector<Vec3> raw;
    std::vector<float> bank;
    for (size_t i = 0; i < n; ++i) {
        // Indices wrap to close the loop: with four points, segment 0 uses points 3, 0, 1 and 2.
        // Adding n first keeps the unsigned subtraction from underflowing.
        const auto& p0 = cps[(i + n - 1) % n];
        const auto& p1 = cps[i];
        const auto& p2 = cps[(i + 1) % n];
        const auto& p3 = cps[(i + 2) % n];
        const float chord = glm::length(p2.position - p1.position);
        // A 25 m chord at 4 m spacing gives 7 steps. The curve can be longer than its chord, so
        // real gaps may slightly exceed the spacing.
        const int steps = std::max(2, static_cast<int>(std::ceil(chord / description.sampleSpacing)));
        // t stops short of 1 because the next segment starts at that point; including it would
        // double the sample.
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            raw.push_back(catmullRom(p0.position, p1.position, p2.position, p3.position, t));
            bank.push_back(catmullRom(p0.banking, p1.banking, p2.banking, p3.banking, t));
        }
    }
    const size_t m = raw.size();
    points.resize(m);
    for (size_t i = 0; i < m; ++i) {
        CentreLineSample& s = points[i];
        s.position = raw[i];
        // The direction comes from the samples on both sides, flattened so the tangent stays
        // horizontal even on a slope and the cross product with kUp keeps its length.
        Vec3 along = raw[(i + 1) % m] - raw[(i + m - 1) % m];
        along.y = 0;
        s.tangent = glm::length(along) > 1e-6f ? glm::normalize(along) : kForward;
        const Vec3 flatRight = glm::normalize(glm::cross(kUp, s.tangent));
        s.banking = bank[i];
        const float b = glm::radians(s.banking);
        // Positive banking tips this vector downwards, lowering the side flatRight points to;
        // surfaceHeight uses the same sign.
        s.right = glm::normalize(flatRight * std::cos(b) - kUp * std::sin(b));
        s.distance = lapLength;
        // The last pass adds the stretch from the final sample back to the first, so lapLength
        // exceeds the last sample's distance.
        lapLength += glm::length(raw[(i + 1) % m] - raw[i]);
    }
}

CentreLineSample CentreLine::at(float distance) const {
    if (points.empty()) return {};
    distance = std::fmod(distance, lapLength);
    // fmod keeps the sign: on a 1000 m lap, -30 becomes 970.
    if (distance < 0) distance += lapLength;
    auto it = std::upper_bound(points.begin(), points.end(), distance,
                               [](float d, const CentreLineSample& s) { return d < s.distance; });
    // upper_bound finds the first sample beyond the distance, so the one before it starts the
    // stretch.
    const size_t i = static_cast<size_t>(std::max<ptrdiff_t>(0, (it - points.begin()) - 1));
    const CentreLineSample& a = points[i];
    const CentreLineSample& b = points[(i + 1) % points.size()];
    const float span = (i + 1 < points.size() ? b.distance : lapLength) - a.distance;
    const float t = span > 1e-6f ? (distance - a.distance) / span : 0.0f;
    // Tangent and right are kept from the earlier sample; only position, banking and distance vary
    // within a stretch.
    CentreLineSample out = a;
    out.position = glm::mix(a.position, b.position, t);
    out.banking = glm::mix(a.banking, b.banking, t);
    out.distance = distance;
    return out;
}

int CentreLine::nearest(const Vec3& point, int hint) const {
    const int m = static_cast<int>(points.size());
    if (m == 0) return -1;
    auto distance2 = [&](int i) {
        const Vec3 d = points[i].position - point;
        // Height counts half as much as horizontal distance: 10 m up weighs like 5 m sideways.
        return d.x * d.x + d.z * d.z + 0.25f * d.y * d.y;
    };
    int best = 0;
    float bestDistance = distance2(0);
    if (hint >= 0 && hint < m) {
        // A racer moves a few samples per step at most; a short window keeps this cheap.
        best = hint;
        bestDistance = distance2(hint);
        for (int k = -12; k <= 24; ++k) {
            // The second modulo handles negative results: hint 3 with k = -12 and 100 samples
            // gives 91.
            const int i = ((hint + k) % m + m) % m;
            const float d = distance2(i);
            if (d < bestDistance) bestDistance = d, best = i;
        }
        // The values are squared, so this accepts a match within 30 m; a racer moved further from
        // its hint falls through to the wider search.
        if (bestDistance < 900.0f) return best;
    }
    for (int i = 1; i < m; ++i) {
        const float d = distance2(i);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

float CentreLine::distanceAlong(const Vec3& point, int index) const {
    if (points.empty() || index < 0) return 0;
    const CentreLineSample& s = points[index % points.size()];
    // Projects the point onto the sample's tangent, so 2 m behind sample 0 on a 1000 m lap ends up
    // as 998.
    float d = s.distance + glm::dot(point - s.position, s.tangent);
    d = std::fmod(d, lapLength);
    return d < 0 ? d + lapLength : d;
}

float CentreLine::surfaceHeight(const Vec3& point, int index) const {
    if (points.empty() || index < 0) return point.y;
    const CentreLineSample s = at(distanceAlong(point, index));
    const Vec3 flatRight = glm::normalize(glm::cross(kUp, s.tangent));
    const float lateral = glm::dot(point - s.position, flatRight);
    // At 10 degrees of banking, a point 5 m towards flatRight gets a height about 0.88 m below the
    // centre line.
    return s.position.y - lateral * std::tan(glm::radians(s.banking));
}

float CentreLine::curvatureAhead(float distance, float span) const {
    float worst = 0;
    const float step = 8.0f;
    CentreLineSample previous = at(distance);
    for (float d = step; d <= span; d += step) {
        const CentreLineSample next = at(distance + d);
        // Tangents are horizontal, so hills do not count as bends. A turn of 0.08 radians over 8 m
        // gives 0.01, a 100 m radius. The clamp keeps rounding from pushing acos out of its
        // domain, and a span under 8 m yields 0.
        const float turn = std::acos(std::clamp(glm::dot(previous.tangent, next.tangent), -1.0f, 1.0f));
        worst = std::max(worst, turn / step);
        previous = next;
    }
    return worst;
}

}  // namespace ks
