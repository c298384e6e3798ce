#pragma once
// Where fonts come from: a content asset when the name resolves to one, else the DejaVu faces
// the setup script installs, looked up in the usual system folders.
#include <filesystem>
#include <optional>
#include <string_view>

namespace ks {

class Content;

// The font file for a content asset name (may be empty) and weight; nullopt when none is found.
std::optional<std::filesystem::path> findFontFile(const Content* content, std::string_view assetName, bool bold);

}  // namespace ks
