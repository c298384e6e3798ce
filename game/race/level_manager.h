#pragma once
// LevelManager: the level table of the gameplay scene, 30 racing and 30 stunt records. The
// records come from the scene or, when the scene leaves them empty, from the table file named
// by `table` (content/tables/levels.json).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "game/race/levels.h"

namespace ks {

class LevelManager : public Component {
public:
    std::vector<Levels> levels;
    std::vector<StuntModeLevels> stuntModeLevels;
    AssetRef table;

    // The racing record at `index`, or nullptr (with a warning) when the index is out of range.
    const Levels* level(int index) const;
    // Reads both arrays from a table document ({"levels": [...], "stuntModeLevels": [...]});
    // false with the problems logged when it does not read.
    bool readTable(const Json& document, const std::string& label);

    void onCreate() override;
};

}  // namespace ks
