#pragma once
// Checks Detour tile data read from outside before it is handed to Detour, which trusts every
// count and index in a tile: a cache file with a damaged or hostile tile (and a checksum to
// match) would otherwise make it read and write outside the tile.
#include <cstddef>
#include <string>

struct dtNavMeshParams;

namespace ks {

// True when the tile's sections fit its bytes and every index inside points into its own
// section; otherwise false with the reason in `why`.
bool checkNavTileData(const unsigned char* data, size_t size, std::string& why);
// True when the mesh parameters are ones a bake of `tileCount` tiles writes (finite origin,
// positive tile size, a tile table sized for the tiles); otherwise false with the reason.
bool checkNavMeshParams(const dtNavMeshParams& params, size_t tileCount, std::string& why);

}  // namespace ks
