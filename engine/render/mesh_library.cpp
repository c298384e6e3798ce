/*
 * Turns a mesh name into shared, read-only mesh data. MeshLibrary::mesh looks in its cache, then
 * among the built-in shapes, then for a content file, which parseObj reads as OBJ text. A built-in
 * name therefore hides a content file of the same name. Whatever comes out is cached, a null
 * result included, so callers must check for null, and a broken file is parsed and warned about
 * once per library.
 */
#include "engine/render/mesh_library.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/render/meshgen/shapes.h"

namespace ks {

namespace {

std::optional<MeshData> builtin(const std::string& name) {
    if (name == "box" || name == "cube") return meshgen::box(Vec3(1));
    if (name == "sphere") return meshgen::sphere(0.5f, 16, 8);
    if (name == "cylinder") return meshgen::cylinder(0.5f, 2.f, 16);
    if (name == "capsule") return meshgen::capsule(0.5f, 2.f, 16, 8);
    if (name == "ramp") return meshgen::ramp(Vec3(1));
    if (name == "quad") {
        // A 1 x 1 square facing -Z, like a sign looking at a camera behind it.
        MeshData quad = meshgen::box(Vec3(1, 1, 0));
        MeshData front;
        // Relies on box() putting the wanted face in its first four vertices; a new vertex order
        // there would change the quad.
        for (int i = 0; i < 4; ++i) {
            front.positions.push_back(quad.positions[i]);
            front.normals.push_back(quad.normals[i]);
            front.uvs.push_back(quad.uvs[i]);
            front.colors.push_back(quad.colors[i]);
        }
        front.indices = {0, 1, 2, 0, 2, 3};
        return front;
    }
    return std::nullopt;
}

// An OBJ index (1-based, or negative from the end) as a 0-based one; -1 when out of range.
long resolveIndex(long index, size_t count) {
    // With 8 entries, 1 gives 0, -1 gives 7, and both 0 and 9 give -1.
    if (index > 0 && static_cast<size_t>(index) <= count) return index - 1;
    if (index < 0 && static_cast<size_t>(-index) <= count) return static_cast<long>(count) + index;
    return -1;
}

}  // namespace

// Reads line by line and resolves face indices against what has been read so far, as negative
// indices need, so a face can only use vertices above it. Line kinds without a branch here are
// skipped. On failure the result is empty and error says why; on success error is left untouched.
std::optional<MeshData> parseObj(const std::string& text, std::string& error) {
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    MeshData mesh;
    // Each distinct position, uv and normal triple becomes one vertex: a cube with 8 positions and
    // a normal per side ends up with 24.
    std::map<std::tuple<long, long, long>, uint32_t> corners;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool anyNormal = false;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind) || kind[0] == '#') continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (kind == "v") {
            Vec3 p;
            if (!(in >> p.x >> p.y >> p.z)) return fail("expected three numbers");
            positions.push_back(p);
        } else if (kind == "vn") {
            Vec3 n;
            if (!(in >> n.x >> n.y >> n.z)) return fail("expected three numbers");
            normals.push_back(n);
        } else if (kind == "vt") {
            Vec2 t;
            if (!(in >> t.x >> t.y)) return fail("expected two numbers");
            // OBJ counts v from the bottom of the picture; our pictures count rows from the top.
            uvs.push_back({t.x, 1.f - t.y});
        } else if (kind == "f") {
            std::vector<uint32_t> polygon;
            std::string corner;
            while (in >> corner) {
                long v = 0, t = 0, n = 0;
                // The fullest pattern goes first, because a bare "%ld" would also accept "5/2/1"
                // and drop the rest. "5//2" fails the first pattern at the second slash and
                // matches the next.
                if (std::sscanf(corner.c_str(), "%ld/%ld/%ld", &v, &t, &n) == 3 ||
                    std::sscanf(corner.c_str(), "%ld//%ld", &v, &n) == 2 ||
                    std::sscanf(corner.c_str(), "%ld/%ld", &v, &t) == 2 || std::sscanf(corner.c_str(), "%ld", &v) == 1) {
                } else {
                    return fail("unreadable face corner '" + corner + "'");
                }
                const long vi = resolveIndex(v, positions.size());
                // -2 marks an index that was not given, which is allowed; -1 marks one out of
                // range, which fails the file.
                const long ti = t ? resolveIndex(t, uvs.size()) : -2;
                const long ni = n ? resolveIndex(n, normals.size()) : -2;
                if (vi < 0 || ti == -1 || ni == -1) return fail("face index out of range");
                auto key = std::make_tuple(vi, ti, ni);
                auto found = corners.find(key);
                if (found == corners.end()) {
                    const uint32_t index = static_cast<uint32_t>(mesh.positions.size());
                    mesh.positions.push_back(positions[static_cast<size_t>(vi)]);
                    mesh.uvs.push_back(ti >= 0 ? uvs[static_cast<size_t>(ti)] : Vec2(0));
                    mesh.normals.push_back(ni >= 0 ? normals[static_cast<size_t>(ni)] : Vec3(0));
                    anyNormal = anyNormal || ni >= 0;
                    found = corners.emplace(key, index).first;
                }
                polygon.push_back(found->second);
            }
            if (polygon.size() < 3) return fail("a face needs three corners");
            // Splits the polygon into a fan: corners 0 1 2 3 give 0 1 2 and 0 2 3. This holds for
            // convex faces.
            for (size_t i = 1; i + 1 < polygon.size(); ++i)
                mesh.indices.insert(mesh.indices.end(), {polygon[0], polygon[i], polygon[i + 1]});
        }
    }
    if (mesh.indices.empty()) {
        error = "no faces";
        return std::nullopt;
    }
    if (!anyNormal) {
        // Without normals, give each corner the sum of its faces' normals.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vec3& a = mesh.positions[mesh.indices[i]];
            // Left unnormalised on purpose of weight: its length is twice the triangle's area, so
            // large faces count for more.
            const Vec3 n = glm::cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a);
            for (int k = 0; k < 3; ++k) mesh.normals[mesh.indices[i + k]] += n;
        }
    }
    // A zero normal, from a corner without one or from faces that cancel out, cannot be
    // normalised, so it points up instead.
    for (auto& n : mesh.normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    return mesh;
}

MeshDataPtr MeshLibrary::mesh(const std::string& name) {
    auto cached = cache.find(name);
    if (cached != cache.end()) return cached->second;
    MeshDataPtr result;
    if (auto shape = builtin(name)) {
        result = std::make_shared<const MeshData>(std::move(*shape));
    } else if (auto file = owner.content().assetFile(name)) {
        std::ifstream in(*file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (auto parsed = parseObj(text.str(), error)) result = std::make_shared<const MeshData>(std::move(*parsed));
        else Log::warning("mesh '" + name + "' (" + file->string() + "): " + error);
    }
    // Stored even when null, so a failed name is not read again on the next request.
    cache[name] = result;
    return result;
}

}  // namespace ks
