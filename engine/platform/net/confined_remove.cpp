/*
 * Deletes a folder tree after checking that its path stays under a given root.
 * removeFolderConfined first compares the paths as text, then looks for links on disk along the
 * way down, and only then lets removeTree delete depth first. The first failure stops the work,
 * leaving whatever was not yet removed.
 */
#include "engine/platform/net/confined_remove.h"

namespace ks {

namespace fs = std::filesystem;

namespace {

// Removes the entries of a real folder one by one; a link is unlinked, never entered.
bool removeTree(const fs::path& folder, std::string& reason) {
    std::error_code ec;
    // A failed step also ends the loop, so `ec` is checked afterwards to tell an error from a
    // finished listing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        // symlink_status describes the link itself, so a link to a folder goes to the plain remove
        // below.
        const fs::file_status status = fs::symlink_status(entry, ec);
        if (ec) break;
        if (fs::is_directory(status)) {
            if (!removeTree(entry, reason)) return false;
        } else if (!fs::remove(entry, ec) || ec) {
            reason = "cannot remove " + entry.string() + (ec ? " (" + ec.message() + ")" : "");
            return false;
        }
    }
    if (ec) {
        reason = "cannot list " + folder.string() + " (" + ec.message() + ")";
        return false;
    }
    if (!fs::remove(folder, ec) || ec) {
        reason = "cannot remove " + folder.string() + (ec ? " (" + ec.message() + ")" : "");
        return false;
    }
    return true;
}

}  // namespace

bool removeFolderConfined(const fs::path& folder, const fs::path& root, std::string& reason) {
    if (folder.empty() || root.empty()) {
        reason = "refusing to remove an empty path";
        return false;
    }
    const fs::path base = root.lexically_normal();
    const fs::path target = folder.lexically_normal();
    const fs::path relative = target.lexically_relative(base);
    // With root "cache", the folder "cache/a/../../other" normalises to "other" and gives
    // "../other", which is refused; the root itself gives ".".
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        reason = "refusing to remove " + folder.string() + ": it is not inside " + root.string();
        return false;
    }
    // No link on the way from the root down to the folder may redirect the delete elsewhere.
    std::error_code ec;
    fs::path walk = base;
    for (const auto& part : relative) {
        walk /= part;
        const fs::file_status status = fs::symlink_status(walk, ec);
        if (ec || status.type() == fs::file_type::not_found) return true;
        if (fs::is_symlink(status)) {
            reason = "refusing to remove " + folder.string() + ": " + walk.string() + " is a symbolic link";
            return false;
        }
    }
    if (!fs::is_directory(fs::symlink_status(target, ec))) {
        reason = "refusing to remove " + folder.string() + ": not a folder";
        return false;
    }
    return removeTree(target, reason);
}

}  // namespace ks
