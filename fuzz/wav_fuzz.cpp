// The WAV reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    auto clip = ks::decodeWav(bytes, error);
    // A clip that decodes must survive the round trip the sound generator relies on.
    if (clip) (void)ks::encodeWav16(*clip);
    return 0;
}
