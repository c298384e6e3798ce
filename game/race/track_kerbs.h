#pragma once
// The kerbs of a circuit: red and white blocks just outside both edges of the road wherever it
// bends, sloping up from the road's edge, the way a real circuit marks where to turn in and
// where the road ends. They are only drawn: the wheels run on the road and the terrain.
#include "engine/core/mesh_data.h"

namespace ks {

class CentreLine;

struct KerbShape {
    float width = 1.2f;        // metres outside the road's edge
    float blockLength = 4;     // metres per red or white block
    float crestHeight = 0.07f; // how far the outer part stands above the road
    // Bends tighter than this radius (metres) get kerbs, and the stretch of a block before and
    // after them.
    float bendRadius = 160;
};

// The kerb strips as one mesh (texture coordinates: u across, 0 at the road's edge, v along,
// one repeat per red and white pair of blocks, starting red at each bend); empty on a circuit
// without bends.
MeshData buildKerbs(const CentreLine& line, float roadWidth, const KerbShape& shape = {});

}  // namespace ks
