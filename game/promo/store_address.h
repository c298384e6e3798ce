#pragma once
// The store page of a promoted game, built from its picture's file name. The name comes from a
// downloaded archive, so it must be a package name (letters, digits and underscores in dotted
// parts, each starting with a letter) before it is put into an address, and the address must
// begin with the configured https prefix.
#include <optional>
#include <string>
#include <string_view>

namespace ks {

// The package name of a picture file: the name less one trailing ".png" or ".jpg"; nullopt with
// the reason when what is left is not a package name.
std::optional<std::string> packageOfPicture(std::string_view fileName, std::string& reason);
// prefix + the URL-encoded package of the picture; nullopt with the reason when the name is not
// a package or the prefix is not an https address.
std::optional<std::string> storePageAddress(std::string_view prefix, std::string_view fileName, std::string& reason);

}  // namespace ks
