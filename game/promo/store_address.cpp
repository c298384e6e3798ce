/*
 * Turns a picture's file name into a store page address in three steps: strip the extension, check
 * that the rest is a package name, then append it URL-encoded to the prefix. A failed step returns
 * nullopt and writes the reason; on success the caller's reason string is left as it was.
 */
#include "game/promo/store_address.h"

#include <cctype>

namespace ks {

namespace {

// The flag is true at the start and after each dot, where only a letter may follow. "com.a_b1"
// passes; "com..x" fails at the second dot, "com.1x" at the digit, and "game" for having a single
// part.
bool isPackageName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    bool partStart = true;
    int parts = 1;
    for (const char c : name) {
        // The character tests are undefined for negative values, which bytes above 127 can be as
        // plain char.
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            ++parts;
            continue;
        }
        if (partStart ? !std::isalpha(u) : !(std::isalnum(u) || c == '_')) return false;
        partStart = false;
    }
    // A trailing dot leaves the flag set, so "com.game." is refused here.
    return !partStart && parts >= 2;
}

// Bytes outside the unreserved set become a percent sign and two hex digits: a space, 0x20, splits
// into 2 and 0 and gives "%20".
std::string urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> packageOfPicture(std::string_view fileName, std::string& reason) {
    std::string_view name = fileName;
    // Stopping after one match keeps inner extensions: "com.a.jpg.png" yields "com.a.jpg". The
    // match is case-sensitive, and a bare ".png" is not stripped but fails the name check for its
    // leading dot.
    for (const std::string_view extension : {".png", ".jpg"})
        if (name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension) {
            name.remove_suffix(extension.size());
            break;
        }
    if (!isPackageName(name)) {
        reason = "\"" + std::string(fileName) + "\" is not named after a store package";
        return std::nullopt;
    }
    return std::string(name);
}

std::optional<std::string> storePageAddress(std::string_view prefix, std::string_view fileName, std::string& reason) {
    if (prefix.substr(0, 8) != "https://" || prefix.size() <= 8) {
        reason = "the store page prefix is not an https address";
        return std::nullopt;
    }
    const auto package = packageOfPicture(fileName, reason);
    if (!package) return std::nullopt;
    std::string address = std::string(prefix) + urlEncode(*package);
    if (address.compare(0, prefix.size(), prefix) != 0) {
        reason = "the store page leaves its prefix";
        return std::nullopt;
    }
    return address;
}

}  // namespace ks
