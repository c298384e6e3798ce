#pragma once
// Encoding RGBA8 pictures as PNG (screenshots).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ks {

// The PNG bytes of a picture (rows top to bottom); empty on failure with the reason in `error`.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba, std::string& error);
// Writes a picture as a PNG file; false with a warning logged on failure.
bool writePngFile(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace ks
