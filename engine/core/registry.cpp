/*
 * Builds the process-wide table of component types and turns JSON values into fields and operation
 * calls. Registration functions are queued first and run on the first use of global(), which fills
 * two maps that lookups by name and by C++ type then read. The codecs parse colours, template
 * names and event lists, reporting failures through FieldReader and leaving object references to a
 * deferred callback. At run time an EventList resolves each stored call by name and passes its
 * OpArg on, to be converted to the kind needed.
 */
#include "engine/core/registry.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"

namespace ks {

namespace {
// A function-local static is constructed on first use, so registrations made by static
// initialisers in other source files work whatever order those files initialise in.
std::vector<void (*)(TypeRegistry&)>& pendingRegistrations() {
    static std::vector<void (*)(TypeRegistry&)> list;
    return list;
}
}  // namespace

void TypeRegistry::enqueue(void (*describe)(TypeRegistry&)) { pendingRegistrations().push_back(describe); }

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    static std::once_flag filled;
    std::call_once(filled, [] {
        // Base types register before the types that inherit from them only if their files come
        // first, so run the queue twice: the second pass refreshes inherited members.
        auto& queue = pendingRegistrations();
        for (auto* describe : queue) describe(registry);
        // Repeating is harmless: entry() returns the existing type for a known name, and the
        // builder replaces fields and operations of the same name instead of appending them.
        for (auto* describe : queue) describe(registry);
    });
    return registry;
}

// The maps share one ComponentType: byName owns it and byType points at it. Because it sits behind
// a unique_ptr, its address survives rehashing, so pointers returned by find() stay valid as more
// types are added.
ComponentType& TypeRegistry::entry(std::string name, std::type_index type) {
    auto it = byName.find(name);
    if (it == byName.end()) {
        auto created = std::make_unique<ComponentType>();
        created->name = name;
        created->cppType = type;
        it = byName.emplace(std::move(name), std::move(created)).first;
    }
    // Runs for existing entries too, so a C++ type registered under two names resolves to the one
    // registered last.
    byType[type] = it->second.get();
    return *it->second;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    // The map is keyed by std::string without a transparent hash, so the view must be copied into
    // a string to search.
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::find(const std::type_info& type) const {
    // Matches the exact type only; a class derived from a registered one is not found unless it is
    // registered itself.
    auto it = byType.find(std::type_index(type));
    return it == byType.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : byName) out.push_back(name);
    // Hash map order is unspecified, so sorting is what makes the result stable.
    std::sort(out.begin(), out.end());
    return out;
}

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    // Returns a pointer into the vector, which adding another field may invalidate.
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* ComponentType::op(std::string_view opName) const {
    for (const auto& o : ops)
        if (o.name == opName) return &o;
    return nullptr;
}

const OpInfo* ComponentType::op(const MethodKey& method) const {
    // If one member is registered under several names, the first one registered is returned.
    for (const auto& o : ops)
        if (o.method == method) return &o;
    return nullptr;
}

// --- OpArg

bool OpArg::asBool() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    if (auto* i = std::get_if<int>(&value)) return *i != 0;
    if (auto* f = std::get_if<float>(&value)) return *f != 0;
    // Only these exact spellings count as true; "True" and "yes" give false, as do an object and
    // an empty argument.
    if (auto* s = std::get_if<std::string>(&value)) return *s == "true" || *s == "1";
    return false;
}

int OpArg::asInt() const {
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto* i = std::get_if<int>(&value)) return *i;
    // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
    if (auto* f = std::get_if<float>(&value)) return static_cast<int>(*f);
    if (auto* s = std::get_if<std::string>(&value)) {
        int out = 0;
        // Parses a leading number and ignores the rest, so "12abc" gives 12. With no leading
        // digits, or on overflow, out keeps its 0.
        std::from_chars(s->data(), s->data() + s->size(), out);
        return out;
    }
    return 0;
}

float OpArg::asFloat() const {
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1.0f : 0.0f;
    if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* s = std::get_if<std::string>(&value)) {
        try {
            // Accepts a numeric prefix, so "1.5x" gives 1.5; stof throws when there is no number
            // or it is out of range, and the result is then 0.
            return std::stof(*s);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

std::string OpArg::asString() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    // to_string writes six decimals, so 0.5 becomes "0.500000".
    if (auto* f = std::get_if<float>(&value)) return std::to_string(*f);
    if (auto* o = std::get_if<Ref<SceneObject>>(&value))
        if (SceneObject* obj = o->get()) return obj->name();
    return "";
}

SceneObject* OpArg::asObject() const {
    // No conversion here: a string holding an object's name still yields nullptr.
    if (auto* o = std::get_if<Ref<SceneObject>>(&value)) return o->get();
    return nullptr;
}

// --- event lists

void EventList::add(SceneObject* target, std::string component, std::string operation, OpArg argument) {
    calls.push_back({Ref<SceneObject>(target), std::move(component), std::move(operation), std::move(argument)});
}

namespace {
// Event lists may switch objects on and off without a component of the game's own.
bool invokeObjectOperation(SceneObject& target, const std::string& operation, const OpArg& argument) {
    if (operation == "setActive") {
        // A call without an argument switches the object off, since asBool() is false for an empty
        // one.
        target.setActive(argument.asBool());
        return true;
    }
    if (operation == "destroy") {
        target.destroy();
        return true;
    }
    Log::warning("no object operation '" + operation + "'");
    return false;
}
}  // namespace

void EventList::invoke() const {
    // Copy first: a call may change the list that holds this one.
    const std::vector<EventCall> snapshot = calls;
    for (const auto& call : snapshot) {
        // Resolved just before each call, so an object lost to an earlier call in the same list is
        // skipped.
        SceneObject* target = call.target.get();
        if (!target) continue;
        // An empty component name addresses the object itself.
        if (call.component.empty() || call.component == "SceneObject") {
            invokeObjectOperation(*target, call.operation, call.argument);
            continue;
        }
        Component* component = target->getComponentByName(call.component);
        if (!component) {
            Log::warning("event list: no component '" + call.component + "' on '" + target->name() + "'");
            continue;
        }
        component->invoke(call.operation, call.argument);
    }
}

// --- codecs that need the loader

bool FieldReader::fail(const std::string& message) const {
    context.error(jsonPath, message);
    return false;
}

bool FieldCodec<Color>::read(Color& out, const Json& j, FieldReader& r) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // "#rgb" and "#rgba" stand for "#rrggbb" and "#rrggbbaa", as in style sheets.
        if ((text.size() == 4 || text.size() == 5) && text[0] == '#') {
            std::string wide = "#";
            // Doubles each digit: "#f80" becomes "#ff8800". The result has 7 or 9 characters, so
            // the recursive call goes straight to the branch below.
            for (size_t i = 1; i < text.size(); ++i) wide += std::string(2, text[i]);
            return FieldCodec<Color>::read(out, Json(wide), r);
        }
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            unsigned value = 0;
            auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
            // The end check rejects text that is only partly hexadecimal, such as "#12345g".
            if (ec == std::errc() && end == text.data() + text.size()) {
                // Six digits carry no alpha, so append an opaque one: 0xff8800 becomes 0xff8800ff,
                // which unpacks to about (1, 0.53, 0, 1).
                if (text.size() == 7) value = (value << 8) | 0xffu;
                out = {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f,
                       ((value >> 8) & 0xff) / 255.0f, (value & 0xff) / 255.0f};
                return true;
            }
        }
        return r.fail("expected colour");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Array components are taken as they are, neither divided by 255 nor clamped, and alpha
        // stays 1 when only three are given. Collecting them here first leaves out unchanged if a
        // later element is not a number.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return r.fail("expected colour");
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return r.fail("expected colour");
}

bool FieldCodec<TemplateRef>::read(TemplateRef& out, const Json& j, FieldReader& r) {
    if (j.is_null()) {
        out.name.clear();
        return true;
    }
    if (!j.is_string()) return r.fail("expected template name");
    const std::string name = j.get<std::string>();
    // Checking at load time reports a misspelt name with its JSON path; out keeps its previous
    // name on failure.
    if (!r.context.engine.content().hasTemplate(name)) return r.fail("unknown template '" + name + "'");
    out.name = name;
    return true;
}

bool detail::readOpArg(const Json& j, OpArg& out, FieldReader& r) {
    // The integer test must precede the general number test, which also accepts integers: 3 is
    // stored as an int, 3.0 as a float.
    if (j.is_null()) out = OpArg{};
    else if (j.is_boolean()) out = OpArg(j.get<bool>());
    else if (j.is_number_integer()) out = OpArg(j.get<int>());
    else if (j.is_number()) out = OpArg(j.get<float>());
    else if (j.is_string()) out = OpArg(j.get<std::string>());
    else if (j.is_object() && j.contains("object") && j.size() == 1) {
        // The callback writes through this pointer later, so out must stay at the same address
        // until references are resolved.
        OpArg* target = &out;
        detail::deferObjectReference(r, j["object"], [target](SceneObject* o) {
            *target = OpArg(o);
            return std::string();
        });
    } else return r.fail("expected argument (bool, number, string or {\"object\": path})");
    return true;
}

bool FieldCodec<EventList>::read(EventList& out, const Json& j, FieldReader& r) {
    if (!j.is_array()) return r.fail("expected array of calls");
    out.calls.clear();
    // Sized once, before any pointer to an element is taken: growing the vector inside the loop
    // could move the calls and leave the deferred callbacks with dangling pointers.
    out.calls.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        FieldReader element = r.child(std::to_string(i));
        const Json& entry = j[i];
        if (!entry.is_object()) {
            // Carries on with the next entry so that one load reports every bad call; the failed
            // slot keeps a default EventCall.
            ok = element.fail("expected {\"target\", \"component\", \"op\", \"arg\"}");
            continue;
        }
        EventCall* call = &out.calls[i];
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            FieldReader member = element.child(key);
            if (key == "target") {
                detail::deferObjectReference(member, it.value(), [call](SceneObject* o) {
                    // Stores the target, then checks that the named component and operation exist
                    // on it, returning a message or an empty string when there is no complaint.
                    // Operations on the object itself are not checked here; an unknown one only
                    // shows as a warning from invoke().
                    call->target = o;
                    if (!o) return std::string();
                    if (call->component.empty() || call->component == "SceneObject") return std::string();
                    Component* c = o->getComponentByName(call->component);
                    if (!c) return "object '" + o->name() + "' has no component '" + call->component + "'";
                    if (!c->type()->op(call->operation))
                        return "component '" + call->component + "' has no operation '" + call->operation + "'";
                    return std::string();
                });
            } else if (key == "component") {
                // The read stands left of && so it still runs, and reports its own errors, after
                // an earlier failure.
                ok = FieldCodec<std::string>::read(call->component, it.value(), member) && ok;
            } else if (key == "op") {
                ok = FieldCodec<std::string>::read(call->operation, it.value(), member) && ok;
            } else if (key == "arg") {
                ok = detail::readOpArg(it.value(), call->argument, member) && ok;
            } else {
                ok = member.fail("unknown field") && ok;
            }
        }
        // Of the four keys only "op" is mandatory.
        if (!entry.contains("op")) ok = element.fail("missing \"op\"") && ok;
    }
    return ok;
}

}  // namespace ks
