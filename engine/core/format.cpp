/*
 * Renders doubles as display text by working on decimal digit strings instead of binary
 * arithmetic. formatPattern walks a composite pattern, readPlaceholder parses what stands between
 * two braces, and formatNumber renders the chosen argument: it splits the digit pattern, takes the
 * shortest decimal of the magnitude, rounds it, trims or pads zeros, and puts sign, prefix and
 * suffix around the digits. A bad placeholder does not fail the call; it is copied through and
 * reported by warnOnce, whose mutex-guarded set of patterns outlives the call.
 */
#include "engine/core/format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/log.h"

namespace ks {
namespace {

// The magnitude of a finite double as the shortest decimal digits that read back as it.
struct Decimal {
    std::string integerDigits;   // no leading zeros; empty when the value is below 1
    std::string fractionDigits;  // as many as the shortest form has
};

// Prints the value in scientific form and then moves the point by the exponent: 1234.5 gives
// digits 12345 and exponent 3, so four digits land before the point and one after. The argument
// must be finite and not negative, because a minus sign would be collected as a digit and an
// infinity has no exponent to find.
Decimal shortestDecimal(double magnitude) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t exponentAt = text.find('e');
    std::string digits;
    for (char c : text.substr(0, exponentAt))
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    // from_chars rejects a leading plus, which to_chars writes for exponents of zero and above, so
    // it is stepped over; a minus is read as part of the number.
    std::from_chars(text.data() + exponentAt + 1 + (text[exponentAt + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);

    Decimal out;
    // Zero prints as 0e+00 and would otherwise yield the integer digit "0", breaking the rule that
    // values below 1 have none.
    if (magnitude == 0.0) return out;
    const int integerCount = exponent + 1;
    if (integerCount <= 0) {
        // 0.05 is 5e-02, so integerCount is -1 and one zero goes in front: "05".
        out.fractionDigits = std::string(static_cast<size_t>(-integerCount), '0') + digits;
    } else if (static_cast<size_t>(integerCount) >= digits.size()) {
        // 1500 is 1.5e+03: two digits for four integer places, so two zeros are appended.
        out.integerDigits = digits + std::string(static_cast<size_t>(integerCount) - digits.size(), '0');
    } else {
        out.integerDigits = digits.substr(0, static_cast<size_t>(integerCount));
        out.fractionDigits = digits.substr(static_cast<size_t>(integerCount));
    }
    return out;
}

// Rounds the decimal to `decimals` fraction digits, halves away from zero (the digits are a
// magnitude, so rounding up is away from zero).
void roundDecimal(Decimal& number, size_t decimals) {
    if (number.fractionDigits.size() <= decimals) return;
    // The first dropped digit alone decides, since a 5 rounds up whatever follows it.
    const bool up = number.fractionDigits[decimals] >= '5';
    number.fractionDigits.resize(decimals);
    if (!up) return;
    // Carries leftwards through nines: 9.996 at two decimals turns "99" into "00", then the
    // integer 9 into 0, and the insert at the end makes it 10.00.
    for (size_t i = number.fractionDigits.size(); i-- > 0;) {
        if (number.fractionDigits[i] != '9') {
            ++number.fractionDigits[i];
            return;
        }
        number.fractionDigits[i] = '0';
    }
    for (size_t i = number.integerDigits.size(); i-- > 0;) {
        if (number.integerDigits[i] != '9') {
            ++number.integerDigits[i];
            return;
        }
        number.integerDigits[i] = '0';
    }
    // Reached when each kept digit was a 9 or none was kept, as with 0.7 at zero decimals, which
    // becomes 1.
    number.integerDigits.insert(number.integerDigits.begin(), '1');
}

std::string shortestText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Warns once per pattern so a HUD that formats every frame does not flood the log.
void warnOnce(std::string_view pattern, std::string_view problem) {
    static std::mutex mutex;
    // The transparent comparator lets contains look up a string_view without building a string.
    static std::set<std::string, std::less<>> warned;
    {
        // The lock covers only the set, so it is no longer held when the log takes its own.
        std::lock_guard lock(mutex);
        // The cap bounds memory when patterns are built at run time; once 256 are stored, no new
        // pattern is reported.
        if (warned.size() >= 256 || warned.contains(pattern)) return;
        warned.emplace(pattern);
    }
    Log::warningf("formatPattern: ", problem, " in \"", pattern, "\"; left it as written");
}

constexpr int MaxWidth = 256;

struct Placeholder {
    size_t index = 0;
    int width = 0;  // negative pads on the right
    std::string_view numberPattern;
};

// Reads strictly left to right with no spaces allowed: "0,-6:0.0" gives index 0, width -6 and
// number pattern "0.0". The number pattern is a view into the argument, so the result must not
// outlive that text.
std::optional<Placeholder> readPlaceholder(std::string_view inside) {
    Placeholder out;
    size_t position = 0;
    const auto readNumber = [&](size_t& value) {
        const size_t start = position;
        value = 0;
        while (position < inside.size() && inside[position] >= '0' && inside[position] <= '9') {
            // Further digits are consumed but ignored once the value reaches a million, so a long
            // run cannot overflow and the result stays at or below 9,999,999.
            if (value < 1'000'000) value = value * 10 + static_cast<size_t>(inside[position] - '0');
            ++position;
        }
        return position > start;
    };
    if (!readNumber(out.index)) return std::nullopt;
    if (position < inside.size() && inside[position] == ',') {
        ++position;
        const bool left = position < inside.size() && inside[position] == '-';
        if (left) ++position;
        size_t width = 0;
        if (!readNumber(width)) return std::nullopt;
        // Clamped before the cast and the sign, so padding in either direction stops at MaxWidth.
        out.width = static_cast<int>(width > MaxWidth ? MaxWidth : width) * (left ? -1 : 1);
    }
    if (position < inside.size()) {
        if (inside[position] != ':') return std::nullopt;
        out.numberPattern = inside.substr(position + 1);
    }
    return out;
}

}  // namespace

long long roundHalfAwayFromZero(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exact as a double while LLONG_MAX is not, hence the comparison with >=. Both limits
    // are tested first because llround gives no defined value outside the range.
    if (value >= 0x1p63) return LLONG_MAX;
    if (value <= -0x1p63) return LLONG_MIN;
    return std::llround(value);
}

std::string formatNumber(double value, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also equals 0.0, so it is replaced here and does not print as "-0".
    if (pattern.empty()) return shortestText(value == 0.0 ? 0.0 : value);

    const size_t first = pattern.find_first_of("0#.");
    // Without a placeholder the pattern is plain text and the value does not appear.
    if (first == std::string_view::npos) return std::string(pattern);
    const size_t last = pattern.find_last_of("0#.");
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view body = pattern.substr(first, last - first + 1);
    const std::string_view suffix = pattern.substr(last + 1);

    // Only the first '.' is the decimal point; characters in the body that are not placeholders
    // carry no meaning and are skipped.
    const size_t point = body.find('.');
    const std::string_view integerPart = body.substr(0, point);
    const std::string_view fractionPart = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    size_t minIntegerDigits = 0;
    bool seenZero = false;
    for (char c : integerPart) {
        seenZero = seenZero || c == '0';
        // Every placeholder from the first '0' onwards demands a digit, so "#0#" shows at least
        // two.
        if (seenZero && (c == '0' || c == '#')) ++minIntegerDigits;
    }
    size_t decimals = 0;
    size_t minDecimals = 0;
    for (char c : fractionPart) {
        if (c != '0' && c != '#') continue;
        ++decimals;
        // The last '0' sets the minimum: "0.0#" shows one or two decimals, "0.#0" always two.
        if (c == '0') minDecimals = decimals;
    }

    Decimal number = shortestDecimal(std::fabs(value));
    roundDecimal(number, decimals);
    // Trimming must follow rounding, which can create zeros: 1.996 under "0.##" becomes 2.00 and
    // then 2.
    while (number.fractionDigits.size() > minDecimals && number.fractionDigits.back() == '0')
        number.fractionDigits.pop_back();
    if (number.fractionDigits.size() < minDecimals) number.fractionDigits.resize(minDecimals, '0');
    if (number.integerDigits.size() < minIntegerDigits)
        number.integerDigits.insert(0, minIntegerDigits - number.integerDigits.size(), '0');

    // Judged on the rounded digits, so -0.004 under "0.00" loses its sign; empty digit strings
    // count as zero too.
    const bool isZero = number.integerDigits.find_first_not_of('0') == std::string::npos &&
                        number.fractionDigits.find_first_not_of('0') == std::string::npos;
    std::string out;
    // The sign goes before the prefix: -5 with "$0" reads "-$5".
    if (value < 0 && !isZero) out.push_back('-');
    out.append(prefix);
    out.append(number.integerDigits);
    if (!number.fractionDigits.empty()) {
        out.push_back('.');
        out.append(number.fractionDigits);
    }
    out.append(suffix);
    return out;
}

std::string formatPattern(std::string_view pattern, std::initializer_list<double> args) {
    std::string out;
    out.reserve(pattern.size() + 8);
    size_t position = 0;
    while (position < pattern.size()) {
        const char c = pattern[position];
        if (c == '}') {
            out.push_back('}');
            // A doubled brace gives one and a lone one is kept as it is, without a warning.
            position += position + 1 < pattern.size() && pattern[position + 1] == '}' ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++position;
            continue;
        }
        if (position + 1 < pattern.size() && pattern[position + 1] == '{') {
            out.push_back('{');
            position += 2;
            continue;
        }
        const size_t close = pattern.find('}', position + 1);
        if (close == std::string_view::npos) {
            warnOnce(pattern, "an unclosed placeholder");
            // With no closing brace left there can be no further placeholder, so the rest is
            // copied and the loop ends.
            out.append(pattern.substr(position));
            break;
        }
        const std::string_view whole = pattern.substr(position, close - position + 1);
        // Advanced before the checks, so a rejected placeholder is also passed and the loop cannot
        // stall on it.
        position = close + 1;
        const auto placeholder = readPlaceholder(whole.substr(1, whole.size() - 2));
        if (!placeholder || placeholder->index >= args.size()) {
            warnOnce(pattern, placeholder ? "a placeholder without an argument" : "an unreadable placeholder");
            out.append(whole);
            continue;
        }
        const std::string text = formatNumber(args.begin()[placeholder->index], placeholder->numberPattern);
        // The width is a minimum counted in chars, and longer text is not cut: 42 in "{0,5}" gets
        // three spaces in front.
        const size_t width = static_cast<size_t>(placeholder->width < 0 ? -placeholder->width : placeholder->width);
        const size_t padding = text.size() < width ? width - text.size() : 0;
        if (placeholder->width > 0) out.append(padding, ' ');
        out.append(text);
        if (placeholder->width < 0) out.append(padding, ' ');
    }
    return out;
}

}  // namespace ks
