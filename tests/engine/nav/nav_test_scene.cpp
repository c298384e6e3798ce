/*
 * Builds the small worlds the navigation suites bake. flatGround makes raw triangle data and
 * touches no engine, while the other functions each add one named object with one component and
 * return a reference to it. addGround goes through addBoxSource, so its ground is an ordinary
 * walkable box.
 */
#include "tests/engine/nav/nav_test_scene.h"

namespace ks::test {

MeshData flatGround(float size, int cells, float y, float centerX, float centerZ) {
    MeshData mesh;
    const float step = size / cells;
    const float start = -size / 2;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh.positions.emplace_back(centerX + start + x * step, y, centerZ + start + z * step);
    // Vertices were added row by row along x, cells + 1 to a row: with cells = 8, vertex (2, 1) is
    // 1 * 9 + 2 = 11.
    const auto index = [&](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // cross(b - a, c - a) points up for (a, a + z, a + x).
            mesh.indices.insert(mesh.indices.end(), {index(x, z), index(x, z + 1), index(x + 1, z + 1)});
            mesh.indices.insert(mesh.indices.end(), {index(x, z), index(x + 1, z + 1), index(x + 1, z)});
        }
    return mesh;
}

SceneObject& addBoxSource(Engine& engine, const std::string& name, const Vec3& center, const Vec3& size,
                          bool walkable) {
    SceneObject& object = engine.createObject(name);
    object.transform().setPosition(center);
    auto* source = object.addComponent<NavMeshSource>();
    source->shape = NavSourceShape::Box;
    source->size = size;
    source->walkable = walkable;
    return object;
}

SceneObject& addGround(Engine& engine, float size) {
    // The centre lies half the 1 m thickness below zero, which puts the top at y = 0.
    return addBoxSource(engine, "Ground", Vec3(0, -0.5f, 0), Vec3(size, 1, size));
}

NavMeshSurface& addSurface(Engine& engine) {
    SceneObject& object = engine.createObject("Navigation");
    auto* surface = object.addComponent<NavMeshSurface>();
    surface->tileSize = 64;
    return *surface;
}

NavMeshAgent& addAgent(Engine& engine, const std::string& name, const Vec3& position) {
    SceneObject& object = engine.createObject(name);
    object.transform().setPosition(position);
    return *object.addComponent<NavMeshAgent>();
}

}  // namespace ks::test
