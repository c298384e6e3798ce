// The runner's command-line parser on arbitrary argument lists: one argument per line of the
// input (a NUL byte also ends one), so a seed is a readable text file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n' || c == '\0')
            arguments.emplace_back();
        else
            arguments.back() += c;
    }
    // A final line break ends the last argument rather than starting an empty one.
    if (size > 0 && arguments.back().empty()) arguments.pop_back();
    std::string error;
    const auto options = ks::parseRunnerArguments(arguments, error);
    // The parser answers with options or with a reason, never with neither.
    if (!options && error.empty()) __builtin_trap();
    if (options && options->help) (void)ks::runnerHelp();
    return 0;
}
