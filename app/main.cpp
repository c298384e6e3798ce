// The kickstand executable: the game in a window, the headless runner and screenshots.
#include <malloc.h>

#include <iostream>

#include "app/runner.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    // Mesa's software renderer page-faults heavily when glibc returns large blocks to the
    // system after every frame; keeping them makes it draw nearly twice as fast.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);

    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = ks::parseRunnerArguments(arguments, error);
    if (!options) {
        std::cerr << "kickstand: " << error << "\n";
        return 2;
    }
    ks::RunnerHooks hooks;
    return ks::runGame(*options, hooks);
}
