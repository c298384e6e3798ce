/*
 * Turns names into files under one content folder. The constructor reads the scene index and then
 * walks the folder to fill the template and asset maps. Scene look-ups search the list from the
 * index, while templateJson parses a template on first request and keeps the result in a cache.
 * cacheMutex guards that cache alone; the scene list and both maps are read without a lock, so
 * rescan must not overlap a look-up on another thread.
 */
#include "engine/core/content.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace ks {

namespace fs = std::filesystem;

Content::Content(fs::path root) : contentRoot(std::move(root)) {
    readIndex();
    rescan();
}

namespace {

bool holdsSceneIndex(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "scenes" / "index.json", ec);
}

fs::path runningExecutable() {
    std::error_code ec;
    fs::path self = fs::canonical("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

}  // namespace

Content::Location Content::locate(const fs::path& executable, const char* environment, const fs::path& sourceFolder) {
    // An installed copy carries its own content, whatever the environment of the shell says;
    // the executable's real path, so a symbolic link to it in another bin/ still finds it.
    if (!executable.empty()) {
        // For a program at /opt/game/bin/app this joins bin/../share/kickstand and normalises it
        // to /opt/game/share/kickstand.
        const fs::path installed = (executable.parent_path() / ".." / "share" / "kickstand").lexically_normal();
        if (holdsSceneIndex(installed)) return {installed, "next to the executable"};
    }
    if (environment && *environment) {
        if (holdsSceneIndex(environment)) return {fs::path(environment), "KS_CONTENT_DIR"};
        Log::warningf("KS_CONTENT_DIR=", environment, " holds no scenes/index.json; it is not used");
    }
    // Returned without a check for the index; with an empty source folder the path is relative to
    // the working directory.
    const fs::path source = sourceFolder.empty() ? fs::path("content") : sourceFolder / "content";
    return {source, "the source folder"};
}

Content::Location Content::locateDefault() {
#ifdef KS_SOURCE_DIR
    const fs::path sourceFolder = KS_SOURCE_DIR;
#else
    const fs::path sourceFolder;
#endif
    return locate(runningExecutable(), std::getenv("KS_CONTENT_DIR"), sourceFolder);
}

fs::path Content::defaultRoot() { return locateDefault().folder; }

std::optional<nlohmann::json> Content::readJsonFile(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // The last two arguments turn exceptions off, so bad text gives a discarded value, and let the
    // parser skip comments in the file.
    auto parsed = nlohmann::json::parse(buffer.str(), nullptr, false, true);
    if (parsed.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

void Content::readIndex() {
    scenes.clear();
    problems.clear();
    const fs::path indexFile = contentRoot / "scenes" / "index.json";
    std::error_code ec;
    // A missing index is not recorded as a problem; the scene list just stays empty.
    if (!fs::exists(indexFile, ec)) return;
    std::string error;
    auto index = readJsonFile(indexFile, error);
    auto problem = [&](const std::string& text) {
        problems.push_back("scenes/index.json: " + text);
        Log::warning(problems.back());
    };
    if (!index) return problem(error);
    if (!index->is_object() || !index->contains("scenes") || !(*index)["scenes"].is_array())
        return problem("/scenes: expected array");
    const auto& list = (*index)["scenes"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const std::string at = "/scenes/" + std::to_string(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string()) {
            problem(at + ": expected {\"name\", \"index\", \"file\"}");
            continue;
        }
        const std::string file = e["file"].get<std::string>();
        const fs::path relative = fs::path(file).lexically_normal();
        // The raw text is searched for the dots, so a/../b.json is refused although it normalises
        // to b.json, and so is a name like a..b.json.
        if (relative.is_absolute() || file.find("..") != std::string::npos) {
            problem(at + "/file: must stay inside content/scenes");
            continue;
        }
        SceneEntry entry;
        entry.name = e["name"].get<std::string>();
        // Without an integer index the entry gets -1: sceneByName still finds it, but sceneByIndex
        // and firstScene pass it over.
        entry.buildIndex = e.contains("index") && e["index"].is_number_integer() ? e["index"].get<int>() : -1;
        entry.file = contentRoot / "scenes" / relative;
        entry.label = "scenes/" + relative.generic_string();
        scenes.push_back(std::move(entry));
    }
}

const Content::SceneEntry* Content::sceneByName(std::string_view name) const {
    for (const auto& s : scenes)
        if (s.name == name) return &s;
    return nullptr;
}

const Content::SceneEntry* Content::sceneByIndex(int buildIndex) const {
    if (buildIndex < 0) return nullptr;
    for (const auto& s : scenes)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

std::vector<std::string> Content::sceneNames() const {
    std::vector<const SceneEntry*> sorted;
    for (const auto& s : scenes) sorted.push_back(&s);
    // Stable, so scenes that share a build index keep their order from the index file; entries
    // with -1 come before index 0.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SceneEntry* a, const SceneEntry* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> out;
    for (const auto* s : sorted) out.push_back(s->name);
    return out;
}

const Content::SceneEntry* Content::firstScene() const {
    const SceneEntry* best = nullptr;
    for (const auto& s : scenes)
        if (s.buildIndex >= 0 && (!best || s.buildIndex < best->buildIndex)) best = &s;
    return best;
}

// Rebuilds the template and asset maps only; the scene list stays as readIndex left it.
void Content::rescan() {
    templates.clear();
    assets.clear();
    std::error_code ec;
    if (!fs::exists(contentRoot, ec)) return;
    const fs::path templateRoot = contentRoot / "templates";
    // The error_code forms keep a file system error from throwing; a failed step ends the walk
    // with the files found so far.
    for (auto it = fs::recursive_directory_iterator(contentRoot, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        const fs::path& file = it->path();
        const std::string relative = file.lexically_relative(contentRoot).generic_string();
        if (relative.rfind("templates/", 0) == 0 && file.extension() == ".json") {
            std::string name = file.lexically_relative(templateRoot).generic_string();
            // Drops the five characters of .json, so templates/ui/Menu.json is catalogued as
            // ui/Menu.
            name.resize(name.size() - 5);
            templates[name] = file;
        } else {
            // A file under templates/ with another extension lands here too, keyed by its path
            // from the content root.
            assets[relative] = file;
        }
    }
    std::lock_guard lock(cacheMutex);
    // The files may have changed since they were parsed. A caller that still holds a shared_ptr
    // keeps its old document alive.
    templateCache.clear();
}

bool Content::hasTemplate(std::string_view name) const { return templates.find(name) != templates.end(); }

std::string Content::templateLabel(std::string_view name) const { return "templates/" + std::string(name) + ".json"; }

std::vector<std::string> Content::templateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : templates) out.push_back(name);
    return out;
}

std::shared_ptr<const nlohmann::json> Content::templateJson(std::string_view name, std::string& error) {
    {
        std::lock_guard lock(cacheMutex);
        if (auto cached = templateCache.find(name); cached != templateCache.end()) return cached->second;
    }
    auto it = templates.find(name);
    if (it == templates.end()) {
        error = "unknown template '" + std::string(name) + "'";
        return nullptr;
    }
    std::string readError;
    // The lock is not held while the file is read, so two threads may parse the same template at
    // once; the later result replaces the cached one and both stay valid. A failure is not cached,
    // so the next request reads the file again.
    auto parsed = readJsonFile(it->second, readError);
    if (!parsed) {
        error = templateLabel(name) + ": " + readError;
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(*parsed));
    std::lock_guard lock(cacheMutex);
    templateCache[std::string(name)] = shared;
    return shared;
}

std::optional<fs::path> Content::assetFile(std::string_view name) const {
    auto it = assets.find(name);
    if (it == assets.end()) return std::nullopt;
    return it->second;
}

}  // namespace ks
