/*
 * Loads a triangle mesh from disk into MeshData, choosing the OBJ reader by extension and the JSON
 * reader otherwise. Each reader returns nullopt with a reason in error when it rejects the
 * content; readMeshFile then checks the finished mesh as a whole, so callers only receive one that
 * passed valid().
 */
#include "engine/physics/mesh_file.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace ks {

namespace {

std::optional<MeshData> readJsonMesh(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    // With exceptions turned off, a syntax error or an unreadable file yields a discarded value,
    // which the next check catches.
    auto document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    MeshData mesh;
    auto readVectors = [&](const char* key, int n, auto& out) -> bool {
        // A missing key counts as success and leaves the array empty.
        if (!document.contains(key)) return true;
        const auto& list = document[key];
        if (!list.is_array()) return false;
        for (const auto& item : list) {
            if (!item.is_array() || static_cast<int>(item.size()) != n) return false;
            typename std::decay_t<decltype(out)>::value_type v{};
            for (int i = 0; i < n; ++i) {
                if (!item[i].is_number()) return false;
                v[i] = item[i].get<float>();
            }
            out.push_back(v);
        }
        return true;
    };
    if (!readVectors("positions", 3, mesh.positions) || !readVectors("normals", 3, mesh.normals) ||
        !readVectors("uvs", 2, mesh.uvs)) {
        error = "positions, normals and uvs must be arrays of number arrays";
        return std::nullopt;
    }
    if (document.contains("indices")) {
        for (const auto& i : document["indices"]) {
            if (!i.is_number_unsigned()) {
                error = "indices must be non-negative integers";
                return std::nullopt;
            }
            mesh.indices.push_back(i.get<uint32_t>());
        }
    }
    return mesh;
}

// Gives every face corner its own vertex, because OBJ numbers positions and uvs separately while
// MeshData has one index for both. Faces can use only vertices listed above them, and lines other
// than v, vt and f are skipped.
std::optional<MeshData> readObjMesh(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    MeshData mesh;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            Vec3 p;
            words >> p.x >> p.y >> p.z;
            positions.push_back(p);
        } else if (kind == "vt") {
            Vec2 t;
            words >> t.x >> t.y;
            uvs.push_back(t);
        } else if (kind == "f") {
            std::vector<uint32_t> corners;
            std::string corner;
            while (words >> corner) {
                int p = 0, t = 0;
                const size_t slash = corner.find('/');
                try {
                    p = std::stoi(corner.substr(0, slash));
                    // stoi stops at the next slash: "5/3/2" gives p = 5 and t = 3, while "5//2"
                    // has no uv and leaves t at 0.
                    if (slash != std::string::npos && slash + 1 < corner.size() && corner[slash + 1] != '/')
                        t = std::stoi(corner.substr(slash + 1));
                } catch (...) {
                    error = "bad face '" + corner + "'";
                    return std::nullopt;
                }
                // Negative numbers count back from the latest entry: with 4 positions, -1 becomes
                // 4 + -1 + 1 = 4.
                if (p < 0) p = static_cast<int>(positions.size()) + p + 1;
                if (t < 0) t = static_cast<int>(uvs.size()) + t + 1;
                if (p < 1 || p > static_cast<int>(positions.size()) || t > static_cast<int>(uvs.size())) {
                    error = "face index out of range";
                    return std::nullopt;
                }
                mesh.positions.push_back(positions[p - 1]);
                mesh.uvs.push_back(t > 0 ? uvs[t - 1] : Vec2(0));
                corners.push_back(static_cast<uint32_t>(mesh.positions.size() - 1));
            }
            // Splits the polygon into a fan around its first corner; a quad 0, 1, 2, 3 becomes 0,
            // 1, 2 and 0, 2, 3. Fewer than three corners add no triangle.
            for (size_t i = 2; i < corners.size(); ++i) {
                mesh.indices.push_back(corners[0]);
                mesh.indices.push_back(corners[i - 1]);
                mesh.indices.push_back(corners[i]);
            }
        }
    }
    return mesh;
}

}  // namespace

std::optional<MeshData> readMeshFile(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    // The error_code overload reports failure through its result instead of throwing.
    if (!std::filesystem::is_regular_file(file, code)) {
        error = "file not found";
        return std::nullopt;
    }
    std::optional<MeshData> mesh =
        file.extension() == ".obj" ? readObjMesh(file, error) : readJsonMesh(file, error);
    if (mesh && !mesh->valid()) {
        error = "no triangles, or an index past the positions";
        return std::nullopt;
    }
    return mesh;
}

}  // namespace ks
