#pragma once
// Builds object trees from scene and template JSON. Every problem is reported with the file and
// the JSON path ("scenes/Gameplay.json: /objects/3/components/1/laps: expected int") and fails
// the whole load before any hook has run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace ks {

class Engine;
class SceneObject;

class LoadContext {
public:
    LoadContext(Engine& engine, std::string label) : engine(engine), label(std::move(label)) {}

    // Records a problem at a JSON path.
    void error(const std::string& jsonPath, const std::string& message);
    // True when a problem was recorded.
    bool failed() const { return !errors.empty(); }

    struct Deferred {
        std::string jsonPath;
        Json reference;
        size_t scope;  // index into scopes: which file's names the reference is resolved in
        std::function<std::string(SceneObject*)> assign;
    };
    struct Scope {
        std::string label;
        std::vector<SceneObject*> roots;
        std::vector<std::string> rootNames;  // as the file names them (empty: use the live name)
        std::vector<std::pair<std::string, SceneObject*>> ids;
    };

    Engine& engine;
    std::string label;
    std::vector<std::string> errors;
    std::vector<Deferred> deferred;
    std::vector<Scope> scopes;
    size_t currentScope = 0;
    int templateDepth = 0;
};

struct LoadResult {
    bool ok = false;
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
};

// Creates the objects of a scene document ({"objects": [...]}) as roots of `scene`, or under
// `parent`. Hooks run only when the whole document loaded; on failure nothing is left behind.
// `beforeHooks` runs after the build succeeded and before any hook of the new objects.
LoadResult loadSceneDocument(Engine& engine, const Json& document, const std::string& label, int scene,
                             SceneObject* parent = nullptr, const std::function<void()>& beforeHooks = {});

// Creates one object tree from a template document (one object), at a world pose when given and
// at the template's own pose otherwise. nullptr on failure, with the problems logged.
SceneObject* instantiateTemplateDocument(Engine& engine, const Json& document, const std::string& label,
                                         SceneObject* parent, const Vec3* position, const Quat* rotation,
                                         std::vector<std::string>* errors = nullptr);

}  // namespace ks
