// texgen: writes the game's surface and effect textures as PNG files named after the
// generator's texture names. Run by the build: texgen OUTPUT_FOLDER [EXPECTED_NAME...].
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/image_encode.h"
#include "engine/render/texgen/surfaces.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: texgen OUTPUT_FOLDER [EXPECTED_NAME...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "texgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    // The build lists the files it expects; a name it lists that the generator does not make
    // would otherwise leave the build rerunning this tool for ever.
    std::vector<std::string> expected(argv + 2, argv + argc);
    std::vector<std::string> made = ks::texgen::textureNames();
    std::sort(expected.begin(), expected.end());
    std::sort(made.begin(), made.end());
    if (!expected.empty() && expected != made) {
        for (const auto& name : expected)
            if (!std::binary_search(made.begin(), made.end(), name))
                std::fprintf(stderr, "texgen: the build expects '%s', which the tool does not make\n", name.c_str());
        for (const auto& name : made)
            if (!std::binary_search(expected.begin(), expected.end(), name))
                std::fprintf(stderr, "texgen: '%s' is made but missing from generate.cmake\n", name.c_str());
        return 1;
    }
    for (const std::string& name : made) {
        const ks::Image image = ks::texgen::makeTexture(name);
        if (!ks::writePngFile(folder / (name + ".png"), image.width, image.height, image.rgba)) return 1;
    }
    return 0;
}
