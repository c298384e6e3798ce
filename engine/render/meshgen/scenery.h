#pragma once
// Generated trackside props: trees, bushes, rocks, barriers, tyre walls, a grandstand with its
// crowd, the start / finish gantry and banners. Each stands on y = 0 at the origin facing +Z,
// closed and with baked vertex colours, so a track can merge many of them into one mesh.
#include <cstdint>

#include "engine/core/mesh_data.h"

namespace ks::meshgen {

enum class TreeKind { Conifer, Broadleaf };

// A tree `height` metres tall; `variant` shifts its shape and shade a little.
MeshData tree(TreeKind kind, float height, uint32_t variant);
// A low shrub about `size` metres across.
MeshData bush(float size, uint32_t variant);
// A boulder about `size` metres across, its faces knocked about by `variant`.
MeshData rock(float size, uint32_t variant);
// A run of concrete barrier blocks `length` metres long along +Z, alternately red and white.
MeshData barrier(float length);
// A wall of stacked tyres `length` metres long along +Z, three high, with a coloured band.
MeshData tyreWall(float length, const Color& band);
// A covered grandstand `length` metres long along +Z, seats rising toward -X (its front faces +X),
// filled with spectators in `variant`'s mix of colours.
MeshData grandstand(float length, int rows, uint32_t variant);
// The gantry over the start / finish line: posts `span` metres apart across X, a chequered
// beam at about 6 m clearance with the start lights and a banner in the paint colour.
MeshData gantry(float span, const Color& paint);
// A banner board on two posts, `width` metres wide, facing +Z.
MeshData banner(float width, const Color& paint, const Color& accent);

}  // namespace ks::meshgen
