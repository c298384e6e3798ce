/*
 * Finds web addresses in the menu settings file and hands them to the system's opener.
 * configuredLink reads and checks an entry, openConfiguredLink opens the result, and
 * openSecureAddress applies the same scheme check to an address supplied by the caller.
 */
#include "game/menus/common/menu_links.h"

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/services/url_opener.h"

namespace ks {

namespace {

constexpr const char* kLabel = "settings/menus.json";

bool secure(const std::string& address) { return address.rfind("https://", 0) == 0 && address.size() > 8; }

}  // namespace

std::string configuredLink(Engine& engine, std::string_view link) {
    std::string error;
    const auto document = Content::readJsonFile(engine.content().root() / kLabel, error);
    if (!document || !document->is_object()) {
        Log::warning(std::string(kLabel) + ": " + (error.empty() ? std::string("not a JSON object") : error));
        return "";
    }
    const auto links = document->find("links");
    // If "links" is absent or not an object, entry just copies links; the next condition tests
    // links first, so entry is not examined in that case.
    const auto entry = links != document->end() && links->is_object() ? links->find(link) : links;
    if (links == document->end() || !links->is_object() || entry == links->end() || !entry->is_string()) {
        Log::warning(std::string(kLabel) + ": /links/" + std::string(link) + ": expected an address");
        return "";
    }
    std::string address = entry->get<std::string>();
    if (!secure(address)) {
        Log::warning(std::string(kLabel) + ": /links/" + std::string(link) + ": only https:// addresses are opened");
        return "";
    }
    return address;
}

bool openSecureAddress(Engine& engine, const std::string& address) {
    if (!secure(address)) {
        Log::warning("menus: refusing to open '" + address + "' (only https:// addresses are opened)");
        return false;
    }
    return urlOpener(engine).open(address);
}

bool openConfiguredLink(Engine& engine, std::string_view link) {
    const std::string address = configuredLink(engine, link);
    // The scheme was already checked by configuredLink, so an empty string is the only refusal
    // left to handle.
    return !address.empty() && urlOpener(engine).open(address);
}

}  // namespace ks
