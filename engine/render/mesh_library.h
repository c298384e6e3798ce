#pragma once
// MeshLibrary: meshes by name, loaded once per engine: the built-in shapes ("box", "cube",
// "sphere", "cylinder", "capsule", "ramp", "quad") and Wavefront OBJ files from the content folder.
#include <string>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/mesh_data.h"

namespace ks {

class MeshLibrary : public EngineService {
public:
    explicit MeshLibrary(Engine& engine) : owner(engine) {}
    // The mesh with the name, or nullptr (with a warning naming the problem) when none loads.
    MeshDataPtr mesh(const std::string& name);

private:
    Engine& owner;
    std::unordered_map<std::string, MeshDataPtr> cache;
};

// Parses Wavefront OBJ text (v, vn, vt, f with polygons fanned into triangles); nullopt with
// the reason in `error` when a line is broken or an index is out of range.
std::optional<MeshData> parseObj(const std::string& text, std::string& error);

}  // namespace ks
