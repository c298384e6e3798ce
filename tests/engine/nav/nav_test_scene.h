#pragma once
// Small navigation worlds for the nav suites: box grounds and walls made of NavMeshSource
// objects, a surface that bakes them, and agents.
#include <string>

#include "engine/core/engine.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_surface.h"

namespace ks::test {

// A flat grid of `cells` x `cells` squares covering `size` x `size` metres at height y, centred
// on (centerX, centerZ), wound to face up.
MeshData flatGround(float size, int cells, float y = 0, float centerX = 0, float centerZ = 0);

// A box source of the full size centred on the point.
SceneObject& addBoxSource(Engine& engine, const std::string& name, const Vec3& center, const Vec3& size,
                          bool walkable = true);
// A 40 x 40 m ground with its top at y = 0 (a box source named "Ground").
SceneObject& addGround(Engine& engine, float size = 40);
// A surface object with fast bake settings.
NavMeshSurface& addSurface(Engine& engine);
// An agent object standing at the position.
NavMeshAgent& addAgent(Engine& engine, const std::string& name, const Vec3& position);

}  // namespace ks::test
