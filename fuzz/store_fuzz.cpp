// The settings store opened on arbitrary bytes as its SQLite file: it must read what it can, move
// what it cannot aside, and never crash.
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/store/settings_store.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ks::LogCapture quiet(true);
    static const ks::fuzz::ScratchFolder folder("ks-fuzz-store");
    folder.clear();
    quiet.clear();
    const auto file = folder.write("settings.db", data, size);
    {
        ks::SettingsStore store(file);
        for (const auto& [key, value] : store.entries()) {
            (void)store.getInt(key, -1);
            (void)store.getString(key);
            (void)store.hasKey(key);
        }
        (void)store.getInt("GameRewardS");
        (void)store.getString("vehicleSelection");
    }
    return 0;
}
