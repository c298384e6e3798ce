/*
 * Turns scene and template JSON into live object trees in two passes. The first creates objects
 * depth first and fills their components' fields; a reference to another object cannot be looked
 * up yet, so it is queued in the LoadContext together with the scope it was written in. The second
 * resolves the queue once all objects exist, each reference against the names and ids of its own
 * file. Both entry points wrap the passes in the engine's beginCreation and endCreation, and a
 * single recorded error makes them abandon what was built.
 */
#include "engine/core/scene_loader.h"

#include <set>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace ks {

// An empty path means the root of the document and prints as "/", so label "a" gives "a: /:
// expected object".
void LoadContext::error(const std::string& jsonPath, const std::string& message) {
    errors.push_back(label + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message);
}

// The target may not have been built yet, so a string is only queued here and assign runs later,
// from resolveDeferred. The current scope goes with it, because by then the build has left the
// template that wrote the reference.
void detail::deferObjectReference(FieldReader& reader, const Json& value,
                                  std::function<std::string(SceneObject*)> assign) {
    LoadContext& context = reader.context;
    // Null names no target and needs no lookup, so assign runs at once.
    if (value.is_null()) {
        assign(nullptr);
        return;
    }
    if (!value.is_string()) {
        reader.fail("expected object path or null");
        return;
    }
    context.deferred.push_back({reader.jsonPath, value, context.currentScope, std::move(assign)});
}

namespace {

// The keys an object may have. buildObject reports others, so a misspelt key fails the load
// instead of being ignored; a key newly handled there or in applyCommon must be listed here too.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children",
    "template", "overrides", "keepAcrossScenes", "comment"};

// Does both passes over one LoadContext. Problems are recorded in the context and the build mostly
// carries on, so one load can list many mistakes; the caller decides through failed() whether the
// result is usable.
class Builder {
public:
    explicit Builder(LoadContext& context) : context(context), engine(context.engine) {}

    // The order of steps matters: the template's tree comes first, then this entry's own values on
    // top, then added components and children, and overrides last so that they can reach all of
    // these. A non-null result does not mean success, since errors found on the way are only
    // recorded.
    SceneObject* buildObject(const Json& j, const std::string& path, SceneObject* parent, int scene) {
        if (!j.is_object()) {
            context.error(path, "expected object");
            return nullptr;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!kObjectKeys.count(it.key())) context.error(path + "/" + it.key(), "unknown field");

        SceneObject* object = nullptr;
        if (j.contains("template")) {
            object = buildTemplateInstance(j, path, parent, scene);
            if (!object) return nullptr;
        } else {
            std::string name = "Object";
            if (j.contains("name")) readInto(name, j["name"], path + "/name");
            object = &engine.createObject(name, parent);
        }
        // A plain object already got its name from createObject; only an instance needs renaming.
        // By now the template's scope has saved the name its file gave the root, so references
        // inside the template still match.
        if (j.contains("name") && j.contains("template")) {
            std::string name;
            if (readInto(name, j["name"], path + "/name")) object->setName(name);
        }
        applyCommon(*object, j, path);
        // buildTemplateInstance has put the scope back, so an id given beside "template" belongs
        // to the file that uses the template, while ids inside the template stay in the template's
        // own scope.
        if (j.contains("id")) {
            std::string id;
            if (readInto(id, j["id"], path + "/id"))
                context.scopes[context.currentScope].ids.emplace_back(id, object);
        }
        if (j.contains("components")) buildComponents(*object, j["components"], path + "/components");
        if (j.contains("children")) {
            const Json& children = j["children"];
            if (!children.is_array()) context.error(path + "/children", "expected array");
            else
                for (size_t i = 0; i < children.size(); ++i)
                    buildObject(children[i], path + "/children/" + std::to_string(i), object, scene);
        }
        if (j.contains("overrides")) applyOverrides(*object, j["overrides"], path + "/overrides");
        return object;
    }

    // A bad entry is reported and skipped, and the rest of the list is still checked. A component
    // is attached before its fields are read, which works because hooks wait until the whole
    // document has loaded.
    void buildComponents(SceneObject& object, const Json& list, const std::string& path) {
        if (!list.is_array()) {
            context.error(path, "expected array");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = path + "/" + std::to_string(i);
            const Json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                context.error(at, "expected {\"type\": name, ...}");
                continue;
            }
            const std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = engine.types().find(typeName);
            if (!type) {
                context.error(at + "/type", "unknown component '" + typeName + "'");
                continue;
            }
            // A registered type may have no factory. Catching it here puts the JSON path in the
            // message, which addComponent's own warning lacks.
            if (!type->create) {
                context.error(at + "/type", "component '" + typeName + "' cannot be created from content");
                continue;
            }
            Component* component = object.addComponent(*type);
            if (!component) continue;
            readFields(*component, *type, c, at, true);
        }
    }

    // allowType is true for a component entry, where "type" names the component, and false for a
    // nested or override "fields" object, where it is an ordinary field name. With {"type":
    // "Door", "fields": {"type": 2}} the outer call skips the first "type" and the inner call
    // hands 2 to the Door field called "type".
    void readFields(Component& component, const ComponentType& type, const Json& c, const std::string& at,
                    bool allowType) {
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (allowType && key == "type") continue;
            if (key == "comment") continue;
            // A component field that is itself called "type" cannot sit beside the component's
            // type name, so content may put any fields in a nested "fields" object instead.
            if (allowType && key == "fields" && it.value().is_object() && !type.field("fields")) {
                // Passing false also ends the nesting: a further "fields" key inside is looked up
                // as a plain field.
                readFields(component, type, it.value(), at + "/fields", false);
                continue;
            }
            // Like "comment", this is handled before the field lookup, so a component field of
            // either name cannot be set from content.
            if (key == "enabled") {
                bool enabled = true;
                FieldReader reader(context, at + "/enabled");
                if (FieldCodec<bool>::read(enabled, it.value(), reader)) component.setEnabled(enabled);
                continue;
            }
            const FieldInfo* field = type.field(key);
            if (!field) {
                context.error(at + "/" + key, "unknown field");
                continue;
            }
            FieldReader reader(context, at + "/" + key);
            field->read(component, it.value(), reader);
        }
    }

    // Runs in the scope of the file that wrote the overrides, so object references in their values
    // are resolved against that file and not the template. Paths start below the instance's root
    // and use the objects' current names.
    void applyOverrides(SceneObject& root, const Json& list, const std::string& path) {
        // [{"path": "Child/Sub", "component": "Type", "fields": {...}}] set fields inside an instance.
        if (!list.is_array()) {
            context.error(path, "expected array");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = path + "/" + std::to_string(i);
            const Json& o = list[i];
            if (!o.is_object() || !o.contains("component") || !o["component"].is_string()) {
                context.error(at, "expected {\"path\", \"component\", \"fields\"}");
                continue;
            }
            SceneObject* target = &root;
            if (o.contains("path") && o["path"].is_string() && !o["path"].get<std::string>().empty())
                target = root.findByPath(o["path"].get<std::string>());
            // findByPath returns the root itself for a path that holds no names, so a result equal
            // to root is accepted only when the path is missing, empty or ".".
            if (!target || (target == &root && o.contains("path") && o["path"].get<std::string>() != "" &&
                            o["path"].get<std::string>() != ".")) {
                context.error(at + "/path", "no such object in the instance");
                continue;
            }
            const std::string typeName = o["component"].get<std::string>();
            Component* component = target->getComponentByName(typeName);
            if (!component) {
                context.error(at + "/component", "no component '" + typeName + "' there");
                continue;
            }
            if (o.contains("fields")) {
                if (!o["fields"].is_object()) context.error(at + "/fields", "expected object");
                else readFields(*component, *component->type(), o["fields"], at + "/fields", false);
            }
        }
    }

    // Builds the template's document in place, but under its own label and scope, so its errors
    // name the template and its references see only its own roots and ids. Both are put back
    // afterwards because the rest of the outer file still needs them.
    SceneObject* buildTemplateInstance(const Json& j, const std::string& path, SceneObject* parent, int scene) {
        std::string name;
        if (!readInto(name, j["template"], path + "/template")) return nullptr;
        // Tested before the increment, so depths 0 to 16 pass, 17 levels can nest and the 18th is
        // refused. Without a limit a template that includes itself would recurse until the stack
        // ran out.
        if (context.templateDepth > 16) {
            context.error(path + "/template", "templates nest too deeply (a template includes itself?)");
            return nullptr;
        }
        std::string error;
        auto document = engine.content().templateJson(name, error);
        if (!document) {
            context.error(path + "/template", error);
            return nullptr;
        }
        const std::string outerLabel = context.label;
        const size_t outerScope = context.currentScope;
        context.label = engine.content().templateLabel(name);
        // Scopes are not removed after the build, since queued references hold their index until
        // the second pass. An index is used because a nested template can grow the vector and move
        // its elements.
        context.scopes.emplace_back();
        context.scopes.back().label = context.label;
        context.currentScope = context.scopes.size() - 1;
        ++context.templateDepth;
        SceneObject* root = buildObject(*document, "", parent, scene);
        if (root) {
            // The instance may be renamed by its user; its own references still use the file's name.
            context.scopes[context.currentScope].roots.push_back(root);
            context.scopes[context.currentScope].rootNames.push_back(root->name());
        }
        --context.templateDepth;
        context.label = outerLabel;
        context.currentScope = outerScope;
        return root;
    }

    // Only the keys present are applied, so an instance keeps the template's value for each one it
    // leaves out. The pose is local to the parent.
    void applyCommon(SceneObject& object, const Json& j, const std::string& path) {
        if (j.contains("tag")) {
            std::string tag;
            if (readInto(tag, j["tag"], path + "/tag")) object.setTag(tag);
        }
        if (j.contains("layer")) {
            int layer = 0;
            FieldReader reader(context, path + "/layer");
            if (FieldCodec<int>::read(layer, j["layer"], reader)) {
                // setLayer would clamp 40 to 31; here it is an error, so a wrong number in content
                // is noticed.
                if (layer < 0 || layer > 31) reader.fail("layer must be 0..31");
                else object.setLayer(layer);
            }
        }
        Transform& t = object.transform();
        if (j.contains("position")) {
            Vec3 v;
            FieldReader reader(context, path + "/position");
            if (FieldCodec<Vec3>::read(v, j["position"], reader)) t.setLocalPosition(v);
        }
        if (j.contains("rotation")) {
            Vec3 v;
            FieldReader reader(context, path + "/rotation");
            if (FieldCodec<Vec3>::read(v, j["rotation"], reader)) t.setLocalEulerAngles(v);
        }
        if (j.contains("scale")) {
            Vec3 v;
            FieldReader reader(context, path + "/scale");
            if (FieldCodec<Vec3>::read(v, j["scale"], reader)) t.setLocalScale(v);
        }
        if (j.contains("active")) {
            bool active = true;
            FieldReader reader(context, path + "/active");
            if (FieldCodec<bool>::read(active, j["active"], reader)) object.setActive(active);
        }
        if (j.contains("keepAcrossScenes")) {
            bool keep = false;
            FieldReader reader(context, path + "/keepAcrossScenes");
            // A false has no effect and cannot undo a true in the template. A true marks the root
            // of the tree, so setting it on a child keeps its ancestors too.
            if (FieldCodec<bool>::read(keep, j["keepAcrossScenes"], reader) && keep) object.keepAcrossScenes();
        }
    }

    template <class T>
    bool readInto(T& out, const Json& value, const std::string& path) {
        FieldReader reader(context, path);
        return FieldCodec<T>::read(out, value, reader);
    }

    // Resolves "#id" or "Root/Child/..." within the file (or template) that wrote the reference.
    SceneObject* resolve(const std::string& text, size_t scopeIndex, std::string& problem) {
        const LoadContext::Scope& scope = context.scopes[scopeIndex];
        // The first recorded of two equal ids wins.
        if (!text.empty() && text[0] == '#') {
            for (const auto& [id, object] : scope.ids)
                if (id == text.substr(1)) return object;
            problem = "no object with id '" + text.substr(1) + "'";
            return nullptr;
        }
        // "/Car/Body/Wheel" and "Car/Body/Wheel" mean the same: "Car" selects the root and
        // "Body/Wheel" is searched below it.
        std::string_view path(text);
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (size_t r = 0; r < scope.roots.size(); ++r) {
            SceneObject* root = scope.roots[r];
            // A scene's scope leaves rootNames empty and so matches the live names of its roots.
            const std::string& rootName = r < scope.rootNames.size() ? scope.rootNames[r] : root->name();
            // "." matches any root. When roots share a name, the search goes on until one of them
            // has the rest of the path; a bare name takes the first.
            if (first != "." && rootName != first) continue;
            if (slash == std::string_view::npos) return root;
            SceneObject* found = root->findByPath(path.substr(slash + 1));
            // A result equal to root means the rest held no names, as in "Car/", and is not
            // accepted.
            if (found && found != root) return found;
        }
        problem = "no object at '" + text + "'";
        return nullptr;
    }

    void resolveDeferred() {
        // Resolution may queue further references (an argument inside an event list), so index.
        for (size_t i = 0; i < context.deferred.size(); ++i) {
            // A copy, since assign may queue another reference, which can reallocate the vector
            // and would leave a reference to the element dangling.
            auto entry = context.deferred[i];
            std::string problem;
            SceneObject* target = resolve(entry.reference.get<std::string>(), entry.scope, problem);
            // assign returns an empty string on success and a message otherwise. The label below
            // comes from the entry's scope because context.label is the outermost file's again by
            // now.
            const std::string assignError = target ? entry.assign(target) : problem;
            if (!assignError.empty())
                context.errors.push_back(context.scopes[entry.scope].label + ": " + entry.jsonPath + ": " +
                                         assignError);
        }
    }

private:
    LoadContext& context;
    Engine& engine;
};

void reportErrors(const std::vector<std::string>& errors) {
    for (const auto& e : errors) Log::warning(e);
}

}  // namespace

// Succeeds or fails as a whole. A document without an "objects" array fails before creation
// begins, so there is nothing to abandon.
LoadResult loadSceneDocument(Engine& engine, const Json& document, const std::string& label, int scene,
                             SceneObject* parent, const std::function<void()>& beforeHooks) {
    LoadResult result;
    LoadContext context(engine, label);
    context.scopes.emplace_back();
    context.scopes.back().label = label;
    Builder builder(context);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        context.error("/objects", "expected array");
    } else {
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key() != "objects" && it.key() != "comment") context.error("/" + it.key(), "unknown field");
        engine.beginCreation();
        const Json& objects = document["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            SceneObject* root = builder.buildObject(objects[i], "/objects/" + std::to_string(i), parent, scene);
            if (root) {
                context.scopes[0].roots.push_back(root);
                result.roots.push_back(root);
            }
        }
        // After a failed build, lookups would only add follow-on errors about objects that were
        // never made.
        if (!context.failed()) builder.resolveDeferred();
        if (context.failed()) {
            // Abandoning comes before endCreation so that no hook of a half-built scene runs.
            engine.abandonCreation(result.roots);
            result.roots.clear();
            engine.endCreation();
        } else {
            // From here the load can no longer fail and no new hook has run yet, which is why
            // SceneManager unloads the old scene at this point.
            if (beforeHooks) beforeHooks();
            engine.endCreation();
            result.ok = true;
        }
    }
    result.errors = context.errors;
    reportErrors(result.errors);
    return result;
}

// The same two passes for a single tree, where the document itself is the object. errors is
// written only on failure.
SceneObject* instantiateTemplateDocument(Engine& engine, const Json& document, const std::string& label,
                                         SceneObject* parent, const Vec3* position, const Quat* rotation,
                                         std::vector<std::string>* errors) {
    LoadContext context(engine, label);
    context.scopes.emplace_back();
    context.scopes.back().label = label;
    Builder builder(context);
    engine.beginCreation();
    SceneObject* root = builder.buildObject(document, "", parent, engine.activeScene());
    if (root) {
        context.scopes[0].roots.push_back(root);
        context.scopes[0].rootNames.push_back(root->name());
    }
    if (!context.failed()) builder.resolveDeferred();
    if (context.failed()) {
        if (root) engine.abandonCreation({root});
        engine.endCreation();
        reportErrors(context.errors);
        if (errors) *errors = context.errors;
        return nullptr;
    }
    // Set before endCreation so that hooks see the final pose. Either value can be given without
    // the other.
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    engine.endCreation();
    return root;
}

}  // namespace ks
