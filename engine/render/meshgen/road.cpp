/*
 * Turns a road's control points into evenly spaced cross-sections and joins these into triangle
 * strips for the surface and its kerbs. Near-duplicate neighbours are removed first, then the
 * spline is sampled densely to measure distance along it, and frames are placed by that distance.
 * buildRoad and buildRoadChunks both take their frames from sampleRoad and pass ranges of them to
 * addSection. Distances count from the start of the road, which keeps texture and kerb stripes
 * continuous from one chunk to the next.
 */
#include "engine/render/meshgen/road.h"

#include <algorithm>
#include <cmath>

namespace ks::meshgen {

namespace {

Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

struct DenseSample {
    Vec3 position;
    float distance;
    // 2.25 means t = 0.25 on the segment from point 2 to point 3; bankingAt uses it to find the
    // values to blend.
    float parameter;  // control-point index plus the fraction to the next
};

std::vector<Vec3> distinctPoints(const RoadSpec& description) {
    std::vector<Vec3> points;
    for (const auto& p : description.controlPoints)
        if (points.empty() || glm::distance(points.back(), p) > 1e-4f) points.push_back(p);
    // A loop that repeats its first point at the end would otherwise get a closing segment of
    // almost no length.
    if (description.closed && points.size() > 2 && glm::distance(points.front(), points.back()) <= 1e-4f) points.pop_back();
    return points;
}

// The centre line sampled finely enough that straight pieces between samples follow the curve.
std::vector<DenseSample> denseCentreLine(const RoadSpec& description, const std::vector<Vec3>& points) {
    std::vector<DenseSample> dense;
    const int count = static_cast<int>(points.size());
    const int segments = description.closed ? count : count - 1;
    auto at = [&](int i) {
        // In C++ -1 % 4 is -1, so adding the count before the second remainder gives 3, the last
        // of four points.
        if (description.closed) return points[((i % count) + count) % count];
        // The spline needs a neighbour beyond each open end, so the end piece is extended straight
        // on: x = 0 followed by x = 10 gives x = -10.
        if (i < 0) return points[0] * 2.f - points[1];
        if (i >= count) return points[count - 1] * 2.f - points[count - 2];
        return points[i];
    };
    float distance = 0;
    for (int s = 0; s < segments; ++s) {
        const float chord = glm::distance(at(s), at(s + 1));
        // About one sample per half metre: a 10 m chord gets 20 steps, a 1 m chord the minimum of
        // 4, and chords over 200 m stay at 400.
        const int steps = std::clamp(static_cast<int>(chord / 0.5f), 4, 400);
        // Later segments skip k = 0, which is the previous segment's last sample.
        for (int k = (s == 0 ? 0 : 1); k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const Vec3 p = catmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), t);
            if (!dense.empty()) distance += glm::distance(dense.back().position, p);
            dense.push_back({p, distance, static_cast<float>(s) + t});
        }
    }
    return dense;
}

// Blends the two values around the parameter: with {0, 10}, 0.25 gives 2.5 degrees. A loop wraps
// the index, so its last segment blends back to the first value; a list shorter than the points
// holds its last value.
float bankingAt(const RoadSpec& description, float parameter, int pointCount) {
    if (description.banking.empty()) return 0;
    if (description.banking.size() == 1) return description.banking.front();
    const int n = static_cast<int>(description.banking.size());
    const int i = static_cast<int>(std::floor(parameter));
    const float f = parameter - static_cast<float>(i);
    auto value = [&](int k) {
        if (description.closed) k = ((k % pointCount) + pointCount) % pointCount;
        return description.banking[std::clamp(k, 0, n - 1)];
    };
    return value(i) + (value(i + 1) - value(i)) * f;
}

RoadFrame frameAt(const RoadSpec& description, const std::vector<DenseSample>& dense, size_t index, float targetDistance,
                  int pointCount) {
    // Interpolate between the dense samples around the wanted distance.
    const DenseSample& a = dense[index];
    const DenseSample& b = dense[std::min(index + 1, dense.size() - 1)];
    const float span = b.distance - a.distance;
    const float f = span > 0 ? std::clamp((targetDistance - a.distance) / span, 0.f, 1.f) : 0.f;
    RoadFrame frame;
    frame.position = a.position + (b.position - a.position) * f;
    frame.distance = targetDistance;
    // A loop's last sample lies on its first, so the one before the start is the second to last.
    const size_t before = index > 0 ? index - 1 : (description.closed ? dense.size() - 2 : 0);
    const size_t after = std::min(index + 1, dense.size() - 1);
    Vec3 forward = dense[after].position - dense[before].position;
    if (index + 1 >= dense.size() && description.closed) forward = dense[1].position - dense[dense.size() - 2].position;
    if (glm::length(forward) < 1e-6f) forward = Vec3(0, 0, 1);
    frame.forward = glm::normalize(forward);
    // World up crossed with forward points right: forward +Z gives +X. A vertical road has no such
    // direction, so +X stands in.
    Vec3 right = glm::cross(Vec3(0, 1, 0), frame.forward);
    if (glm::length(right) < 1e-6f) right = Vec3(1, 0, 0);
    right = glm::normalize(right);
    frame.banking = bankingAt(description, a.parameter + (b.parameter - a.parameter) * f, pointCount);
    const float radians = glm::radians(frame.banking);
    const Vec3 flatUp = glm::cross(frame.forward, right);
    // With forward +Z, 10 degrees gives right (0.98, -0.17, 0) and up (0.17, 0.98, 0).
    frame.right = glm::normalize(right * std::cos(radians) - flatUp * std::sin(radians));
    frame.up = glm::normalize(glm::cross(frame.forward, frame.right));
    return frame;
}

// Adds a strip between two rails of points (left and right, one pair per frame) facing up.
void addStrip(MeshData& mesh, const std::vector<RoadFrame>& frames, size_t first, size_t last, float leftOffset,
              float rightOffset, float uLeft, float uRight, float textureLength, const Color& color) {
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    for (size_t i = first; i <= last; ++i) {
        const RoadFrame& f = frames[i];
        const float v = f.distance / std::max(textureLength, 1e-3f);
        mesh.positions.push_back(f.position + f.right * leftOffset);
        mesh.positions.push_back(f.position + f.right * rightOffset);
        mesh.normals.push_back(f.up);
        mesh.normals.push_back(f.up);
        mesh.uvs.push_back({uLeft, v});
        mesh.uvs.push_back({uRight, v});
        mesh.colors.push_back(color);
        mesh.colors.push_back(color);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(last - first); ++i) {
        // Vertices alternate left and right, two per cross-section; the winding below runs
        // counter-clockwise seen from above.
        const uint32_t l0 = base + 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        mesh.indices.insert(mesh.indices.end(), {l0, l1, r1, l0, r1, r0});
    }
}

void addKerbs(MeshData& mesh, const RoadSpec& description, const std::vector<RoadFrame>& frames, size_t first, size_t last) {
    if (description.kerbWidth <= 0) return;
    const float half = description.width * 0.5f;
    // Kerbs carry the road's texture scale past its edges: 1 m beside a 10 m road spans u from
    // -0.1 to 0 on the left and 1 to 1.1 on the right.
    const float kerbU = description.kerbWidth / std::max(description.width, 1e-3f);
    const float stripe = std::max(description.kerbLength, 0.1f);
    // Kerbs sit a hair above the road so they never fight it in the depth buffer.
    const float lift = 0.02f;
    for (size_t i = first; i < last; ++i) {
        // The middle of the piece picks its colour: between 4 m and 6 m with 4 m stripes, 5 / 4
        // rounds down to 1, the alternate colour.
        const int stripeIndex = static_cast<int>(std::floor((frames[i].distance + frames[i + 1].distance) * 0.5f / stripe));
        const Color& color = stripeIndex % 2 == 0 ? description.kerbColor : description.kerbAlternateColor;
        std::vector<RoadFrame> pair = {frames[i], frames[i + 1]};
        for (auto& f : pair) f.position += f.up * lift;
        addStrip(mesh, pair, 0, 1, -half - description.kerbWidth, -half, -kerbU, 0, description.textureLength, color);
        addStrip(mesh, pair, 0, 1, half, half + description.kerbWidth, 1, 1 + kerbU, description.textureLength, color);
    }
}

void addSection(MeshData& mesh, const RoadSpec& description, const std::vector<RoadFrame>& frames, size_t first, size_t last) {
    const float half = description.width * 0.5f;
    addStrip(mesh, frames, first, last, -half, half, 0, 1, description.textureLength, description.color);
    addKerbs(mesh, description, frames, first, last);
}

}  // namespace

std::vector<RoadFrame> sampleRoad(const RoadSpec& description) {
    const std::vector<Vec3> points = distinctPoints(description);
    if (points.size() < 2) return {};
    const std::vector<DenseSample> dense = denseCentreLine(description, points);
    const float total = dense.back().distance;
    const float spacing = std::max(description.spacing, 0.05f);
    // Rounding up keeps gaps from exceeding the wanted spacing: 101 m at 2 m gives 51 sections of
    // about 1.98 m. The small subtraction stops float noise from adding one more section.
    const int sections = std::max(1, static_cast<int>(std::ceil(total / spacing - 1e-4f)));
    std::vector<RoadFrame> frames;
    frames.reserve(static_cast<size_t>(sections) + 1);
    size_t cursor = 0;
    const int pointCount = static_cast<int>(points.size());
    for (int s = 0; s <= sections; ++s) {
        const float target = total * static_cast<float>(s) / static_cast<float>(sections);
        while (cursor + 2 < dense.size() && dense[cursor + 1].distance < target) ++cursor;
        frames.push_back(frameAt(description, dense, cursor, target, pointCount));
    }
    if (description.closed) {
        // The loop closes on exactly the first cross-section.
        const float distance = frames.back().distance;
        frames.back() = frames.front();
        // The full length is kept here, or v would run back to 0 over the last piece.
        frames.back().distance = distance;
    }
    return frames;
}

MeshData buildRoad(const RoadSpec& description) {
    MeshData mesh;
    const std::vector<RoadFrame> frames = sampleRoad(description);
    if (frames.size() >= 2) addSection(mesh, description, frames, 0, frames.size() - 1);
    return mesh;
}

std::vector<MeshData> buildRoadChunks(const RoadSpec& description, float chunkLength) {
    std::vector<MeshData> chunks;
    const std::vector<RoadFrame> frames = sampleRoad(description);
    if (frames.size() < 2) return chunks;
    const float length = std::max(chunkLength, description.spacing);
    size_t first = 0;
    while (first + 1 < frames.size()) {
        // Each chunk takes at least one piece, so the loop advances; with 2 m between frames and a
        // 5 m chunk length it stops at 6 m.
        size_t last = first + 1;
        while (last + 1 < frames.size() && frames[last].distance - frames[first].distance < length) ++last;
        MeshData chunk;
        addSection(chunk, description, frames, first, last);
        chunks.push_back(std::move(chunk));
        // Neighbouring chunks share this cross-section, so no gap opens between them.
        first = last;
    }
    return chunks;
}

// Adds up the straight pieces between dense samples, the same total that sampleRoad divides into
// sections.
float roadLength(const RoadSpec& description) {
    const std::vector<Vec3> points = distinctPoints(description);
    if (points.size() < 2) return 0;
    return denseCentreLine(description, points).back().distance;
}

}  // namespace ks::meshgen
