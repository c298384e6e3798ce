#pragma once
// Reading MeshData from content files: our JSON mesh form and Wavefront OBJ.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/mesh_data.h"

namespace ks {

// Reads a mesh file (.json: {"positions":[[x,y,z]...],"uvs":[[u,v]...],"indices":[...]}, or .obj);
// nullopt with the reason in `error` when the file is missing or broken.
std::optional<MeshData> readMeshFile(const std::filesystem::path& file, std::string& error);

}  // namespace ks
