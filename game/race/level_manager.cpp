/*
 * Fills the racing and stunt level tables from a JSON document and hands out racing records by
 * index. On creation, racing records that came with the scene are kept; otherwise the named table
 * file is found, parsed and passed to the reader. The reader collects both arrays in locals and
 * replaces the members together, so a failed read leaves them as they were.
 */
#include "game/race/level_manager.h"

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"

namespace ks {

KS_REGISTER_COMPONENT(LevelManager) {
    type.field("levels", &LevelManager::levels)
        .field("stuntModeLevels", &LevelManager::stuntModeLevels)
        .field("table", &LevelManager::table);
}

// The pointer leads into the vector itself, so it must not be kept across a change of `levels`.
// With 30 records, 0 to 29 are valid, while -1 and 30 give nullptr.
const Levels* LevelManager::level(int index) const {
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        Log::warning("LevelManager: no level record " + std::to_string(index) + " (the table has " +
                     std::to_string(levels.size()) + ")");
        return nullptr;
    }
    return &levels[index];
}

bool LevelManager::readTable(const Json& document, const std::string& label) {
    LoadContext context(engine(), label);
    FieldReader reader(context, "");
    std::vector<Levels> racing;
    std::vector<StuntModeLevels> stunt;
    if (!document.is_object()) {
        reader.fail("expected object");
        for (const auto& e : context.errors) Log::warning(e);
        return false;
    }
    if (document.contains("levels")) {
        FieldReader child = reader.child("levels");
        FieldCodec<std::vector<Levels>>::read(racing, document["levels"], child);
    }
    // A missing key is no error: its local stays empty, and a successful read then empties that
    // table.
    if (document.contains("stuntModeLevels")) {
        FieldReader child = reader.child("stuntModeLevels");
        FieldCodec<std::vector<StuntModeLevels>>::read(stunt, document["stuntModeLevels"], child);
    }
    if (context.failed()) {
        for (const auto& e : context.errors) Log::warning(e);
        return false;
    }
    levels = std::move(racing);
    stuntModeLevels = std::move(stunt);
    return true;
}

void LevelManager::onCreate() {
    // Only the racing array is tested, so stunt records alone do not stop the file from replacing
    // both.
    if (!levels.empty() || table.empty()) return;
    auto file = engine().content().assetFile(table.name);
    if (!file) {
        Log::warning("LevelManager: level table '" + table.name + "' not found");
        return;
    }
    std::string error;
    auto document = Content::readJsonFile(*file, error);
    if (!document) {
        Log::warning("LevelManager: " + error);
        return;
    }
    readTable(*document, table.name);
}

}  // namespace ks
