// The navigation mesh cache reader on arbitrary files: a damaged or hostile cache must be
// ignored with a warning (the track is baked again), never crash or be trusted.
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_file.h"
#include "fuzz/nav_cache_input.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ks::LogCapture quiet(true);
    static const ks::fuzz::ScratchFolder folder("ks-fuzz-navcache");
    quiet.clear();
    const auto bytes = ks::fuzz::navCacheFileFromInput(data, size);
    const auto file = folder.write("navmesh.bin", bytes.data(), bytes.size());
    (void)ks::readNavMeshFile(file, ks::fuzz::NavCacheKey, ks::NavMeshSettings{});
    return 0;
}
