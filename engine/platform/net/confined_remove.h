#pragma once
// Deleting a cache folder with everything in it, without ever leaving it: the folder must lie
// strictly inside `root`, neither it nor any folder on the way may be a symbolic link, and
// links found inside are removed as links, never followed.
#include <filesystem>
#include <string>

namespace ks {

// Removes `folder` and its contents; false (with the reason) when it refuses or fails. A folder
// that does not exist counts as removed.
bool removeFolderConfined(const std::filesystem::path& folder, const std::filesystem::path& root,
                          std::string& reason);

}  // namespace ks
