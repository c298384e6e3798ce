#pragma once
// Binary fuzz inputs kept as text: hexadecimal digit pairs, with whitespace and "#" comment lines
// ignored, so a regression input can sit in the repository and be read in a review.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ks::fuzz {

// Decodes the text; false when it holds anything but digit pairs, whitespace and comments.
inline bool decodeHexText(std::string_view text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int high = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        const int value = digit(c);
        if (value < 0) return false;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<uint8_t>(high << 4 | value));
            high = -1;
        }
    }
    return high < 0;
}

// Encodes bytes as lines of 32 digit pairs.
inline std::string encodeHexText(const std::vector<uint8_t>& bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 15];
        text += (i % 32 == 31 || i + 1 == bytes.size()) ? '\n' : ' ';
    }
    return text;
}

}  // namespace ks::fuzz
