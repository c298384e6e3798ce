// The OGG Vorbis reader on arbitrary bytes (see ogg_input.h for how the input becomes a stream).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ogg_file.h"
#include "fuzz/ogg_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> stream = ks::fuzz::oggStreamFromInput(data, size);
    std::string error;
    (void)ks::decodeOgg(stream, error);
    return 0;
}
