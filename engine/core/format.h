#pragma once
// Number formatting for the game's display patterns, rounding half away from zero.
#include <initializer_list>
#include <string>
#include <string_view>

namespace ks {

// Rounds to the nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3). NaN gives 0 and
// values beyond the range of long long give its nearest limit.
long long roundHalfAwayFromZero(double value);

// Formats a number with a digit pattern and returns the text:
//   '0'  a digit that is always shown ("00" pads 7 to "07"),
//   '#'  a digit shown only when it is significant,
//   '.'  the decimal point; the placeholders after it set the number of decimals.
// Rounding is half away from zero on the shortest decimal that names the value, so 2.675 with
// "0.00" reads "2.68" as a player expects. A negative value keeps its sign unless it rounds to
// zero. Other characters before or after the placeholders are copied as they are; an empty
// pattern gives the shortest text that reads back as the same number. NaN and infinities give
// "NaN", "Infinity" and "-Infinity".
std::string formatNumber(double value, std::string_view pattern);

// Expands a composite pattern such as "{0:00}:{1:00}:{2:000}" or "Lap {0}/{1}" and returns the
// text. A placeholder is {index[,width][:number pattern]}; a negative width pads on the right;
// "{{" and "}}" are literal braces. A placeholder whose index has no argument, or that cannot be
// read, is left in the text as written (with one warning per pattern).
std::string formatPattern(std::string_view pattern, std::initializer_list<double> args);

}  // namespace ks
