/*
 * Converts tagged UTF-8 text into styled runs of code points. parseRichText scans for tags, keeps
 * the open colours on a stack and the open bold tags in a counter, and sends the plain text
 * between tags through decodeUtf8 into the current run. Colour values in tags are read by
 * parseColorText.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace ks {

std::vector<uint32_t> decodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (byte < 0x80) {
            out.push_back(byte);
            ++i;
            continue;
        }
        // The lead byte's high bits give the number of following bytes, and its low bits start the
        // code point. The bytes E2 82 AC go 0x2, 0x82, 0x20AC. A stray continuation byte matches
        // no case and leaves `extra` at 0.
        if ((byte >> 5) == 0x6) {
            extra = 1;
            cp = byte & 0x1F;
        } else if ((byte >> 4) == 0xE) {
            extra = 2;
            cp = byte & 0x0F;
        } else if ((byte >> 3) == 0x1E) {
            extra = 3;
            cp = byte & 0x07;
        }
        bool ok = extra > 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only one byte is skipped, so a valid character right after a broken lead byte is still
        // decoded.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool parseColorText(std::string_view text, Color& out) {
    static constexpr std::array<std::pair<std::string_view, Color>, 12> kNames{{
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"clear", {0, 0, 0, 0}},
    }};
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const auto& [name, color] : kNames)
            if (name == text) {
                out = color;
                return true;
            }
        return false;
    }
    const std::string_view hex = text.substr(1);
    // Every digit is checked here because `nibble` assumes valid hex.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    const auto nibble = [](char c) -> int { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10; };
    const auto pair = [&](size_t at) { return (nibble(hex[at]) * 16 + nibble(hex[at + 1])) / 255.0f; };
    // Dividing one digit by 15 equals doubling it: 8/15 is the same as 0x88/255.
    if (hex.size() == 3) {
        out = {nibble(hex[0]) / 15.0f, nibble(hex[1]) / 15.0f, nibble(hex[2]) / 15.0f, 1};
        return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
        out = {pair(0), pair(2), pair(4), hex.size() == 8 ? pair(6) : 1.0f};
        return true;
    }
    return false;
}

std::vector<TextRun> parseRichText(std::string_view text, const Color& baseColor, bool baseBold, bool rich) {
    std::vector<TextRun> runs;
    // The bottom entry is the base colour; "/color" pops only while more than one is left, so
    // back() is always valid.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    // Starts a run only when the style differs from the last one, so "a<b></b>c" stays a single
    // run.
    const auto current = [&]() -> TextRun& {
        const bool bold = baseBold || boldDepth > 0;
        if (runs.empty() || !(runs.back().color == colors.back()) || runs.back().bold != bold)
            runs.push_back({{}, colors.back(), bold});
        return runs.back();
    };
    const auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        for (uint32_t cp : decodeUtf8(piece)) current().codePoints.push_back(cp);
    };
    size_t plainStart = 0;
    size_t i = 0;
    while (rich && i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i);
        // With no '>' left no further tag can close, so the rest goes out as plain text below.
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        Color parsed;
        if (tag.rfind("color=", 0) == 0 && parseColorText(tag.substr(6), parsed)) {
            // The pending text is flushed before the style changes, so it keeps the style it was
            // written under.
            append(text.substr(plainStart, i - plainStart));
            colors.push_back(parsed);
        } else if (tag == "/color" && colors.size() > 1) {
            append(text.substr(plainStart, i - plainStart));
            colors.pop_back();
        } else if (tag == "b") {
            append(text.substr(plainStart, i - plainStart));
            ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
            append(text.substr(plainStart, i - plainStart));
            --boldDepth;
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
            plainStart = i;
        } else {
            // Steps past the '<' alone and leaves `plainStart` where it was, so the text is shown
            // and a tag inside is still found: "<<b>x" gives a plain "<" and then a bold "x".
            ++i;
        }
    }
    // Adds what follows the last known tag, or the whole text when `rich` is false.
    append(text.substr(plainStart));
    std::erase_if(runs, [](const TextRun& r) { return r.codePoints.empty(); });
    return runs;
}

}  // namespace ks
