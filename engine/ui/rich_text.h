#pragma once
// Rich text: splits a text with <color=#rrggbb[aa]>, <color=name>, </color>, <b> and </b> tags
// into runs of code points with one colour and weight. A tag that is not one of these, or is
// not closed by '>', is shown as written.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ks {

struct TextRun {
    std::vector<uint32_t> codePoints;
    Color color;
    bool bold = false;
};

// The code points of UTF-8 text; broken sequences become U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);
// The runs of a text, starting from a base colour and weight; tags are read when `rich`.
std::vector<TextRun> parseRichText(std::string_view text, const Color& baseColor, bool baseBold, bool rich);
// A colour from "#rgb", "#rrggbb", "#rrggbbaa" or a basic name ("red", "white", ...).
bool parseColorText(std::string_view text, Color& out);

}  // namespace ks
