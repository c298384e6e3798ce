// The JPEG reader (and the header sniffing before it) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int width = 0, height = 0;
    (void)ks::imageDimensions(data, size, width, height);
    std::string error;
    (void)ks::decodeJpeg(data, size, error);
    return 0;
}
