/*
 * Fills an AdSettings in two passes: readAdSettingsFile loads a JSON file and hands its service
 * section to read, and applyOverrides lays the runner's text on top. Both passes look numbers up
 * in the same kNumbers table, so a number meets the same range whichever way it arrives. Bad input
 * costs a warning and leaves the earlier value in place, so the result is usable even when the
 * file cannot be read.
 */
#include "engine/platform/ads/ad_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/content.h"
#include "engine/core/log.h"

namespace ks {

namespace {

// Ties one numeric setting to its JSON key, its override key and its inclusive range. The member
// pointer lets both readers write the field without a branch per setting, so a new number needs a
// row in kNumbers and its name in the warning of applyOverrides.
struct NumberField {
    const char* jsonName;
    const char* overrideName;
    double AdSettings::*member;
    double min;
    double max;
};

constexpr double kNoLimit = 1e9;

const NumberField kNumbers[] = {
    {"fill", "fill", &AdSettings::fillRate, 0, 1},
    {"showFail", "showfail", &AdSettings::showFailRate, 0, 1},
    {"initDelay", "init", &AdSettings::initDelay, 0, kNoLimit},
    {"loadDelay", "delay", &AdSettings::loadDelay, 0, kNoLimit},
    {"showSeconds", "show", &AdSettings::showSeconds, 0, kNoLimit},
    {"bannerRetrySeconds", "retry", &AdSettings::bannerRetrySeconds, 0, kNoLimit},
};

// Accepts the text only if all of it is one finite number, so 0.5s fails because parsing stops at
// the s. from_chars also reads nan and inf; a nan would slip through the range check in
// applyOverrides, since both comparisons with it are false.
bool parseNumber(std::string_view text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

void AdSettings::read(const nlohmann::json& section, std::string_view label) {
    if (!section.is_object()) {
        Log::warning(std::string(label) + ": expected an object; the ad service keeps its defaults");
        return;
    }
    for (const NumberField& field : kNumbers) {
        auto it = section.find(field.jsonName);
        if (it == section.end()) continue;
        if (!it->is_number() || it->get<double>() < field.min || it->get<double>() > field.max) {
            Log::warning(std::string(label) + "/" + field.jsonName + ": expected a number from " +
                         std::to_string(field.min) + " to " + std::to_string(field.max));
            continue;
        }
        this->*field.member = it->get<double>();
    }
    if (auto it = section.find("closeEarly"); it != section.end()) {
        if (it->is_boolean()) closeEarly = it->get<bool>();
        else Log::warning(std::string(label) + "/closeEarly: expected true or false");
    }
}

void AdSettings::applyOverrides(std::string_view text) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = trim(text.substr(0, comma));
        // Without a comma the rest becomes empty, which ends the loop. For "fill=1, delay=0.5" the
        // first pass takes fill=1 and leaves the rest with its leading space for trim.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        const std::string_view name = trim(item.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : trim(item.substr(eq + 1));
        double number = 0;
        if (eq == std::string_view::npos || !parseNumber(value, number)) {
            Log::warning("--ads: '" + std::string(item) + "' is not name=number; skipped");
            continue;
        }
        // close is not in kNumbers because its field is a bool: 0 turns it off and any other
        // number turns it on, while close=true is already rejected above as not a number.
        if (name == "close") {
            closeEarly = number != 0;
            continue;
        }
        const auto field = std::find_if(std::begin(kNumbers), std::end(kNumbers),
                                        [&](const NumberField& f) { return name == f.overrideName; });
        if (field == std::end(kNumbers)) {
            Log::warning("--ads: unknown setting '" + std::string(name) +
                         "' (known: fill, showfail, init, delay, show, close, retry)");
            continue;
        }
        if (number < field->min || number > field->max) {
            Log::warning("--ads: " + std::string(name) + " must lie from " + std::to_string(field->min) + " to " +
                         std::to_string(field->max) + "; skipped");
            continue;
        }
        this->*field->member = number;
    }
}

AdSettings readAdSettingsFile(const std::filesystem::path& file) {
    AdSettings settings;
    std::string error;
    const auto document = Content::readJsonFile(file, error);
    if (!document) {
        Log::warning("ads settings: " + error + "; the ad service uses its defaults");
        return settings;
    }
    if (auto it = document->find("service"); it != document->end()) settings.read(*it, "settings/ads.json: /service");
    return settings;
}

}  // namespace ks
