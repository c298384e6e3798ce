#pragma once
// The web addresses the menus open (privacy policy, store pages), read from
// content/settings/menus.json. Only https:// addresses from that file ever leave the game: a
// mistyped or foreign scheme is refused with a warning.
#include <string>
#include <string_view>

namespace ks {

class Engine;

// The configured address of a link ("privacyPolicy", "moreApps", "rateUs", "cpNewBike"), or ""
// (with a warning) when the file lacks it or it is not an https:// address.
std::string configuredLink(Engine& engine, std::string_view link);
// Opens the configured address of a link in the browser; false when there is none to open.
bool openConfiguredLink(Engine& engine, std::string_view link);
// Opens an address given by a scene, refused unless it is https://; false when refused.
bool openSecureAddress(Engine& engine, const std::string& address);

}  // namespace ks
