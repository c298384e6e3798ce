/*
 * Resolves a font name to a file on disk: the content asset first, then the DejaVu file of the
 * wanted weight in KS_FONT_DIR, then in the system folders in listed order. The weight matters
 * only for the DejaVu fallback; a resolved asset is returned as it is.
 */
#include "engine/ui/font_files.h"

#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/content.h"
#include "engine/core/log.h"

namespace ks {

namespace {
constexpr std::array<const char*, 4> kFontFolders{
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
};
}  // namespace

std::optional<std::filesystem::path> findFontFile(const Content* content, std::string_view assetName, bool bold) {
    if (!assetName.empty()) {
        if (content)
            if (auto file = content->assetFile(assetName)) return *file;
        Log::warning("ui: font asset '" + std::string(assetName) + "' not found; using DejaVu");
    }
    const char* fileName = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // Passing an error code makes is_regular_file return false instead of throwing, so an
    // unreadable folder just moves the search on.
    std::error_code error;
    if (const char* custom = std::getenv("KS_FONT_DIR")) {
        const auto candidate = std::filesystem::path(custom) / fileName;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    for (const char* folder : kFontFolders) {
        const auto candidate = std::filesystem::path(folder) / fileName;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace ks
