// uigen: rasterises the interface art (icons, the 9-slice panel and button faces, the title logo)
// from the SVG text sources in tools/uigen/svg/ into PNG files of the same names. Run by the
// build: uigen SOURCE_FOLDER OUTPUT_FOLDER NAME...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/image_encode.h"
#include "tools/uigen/svg_raster.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: uigen SOURCE_FOLDER OUTPUT_FOLDER NAME...\n");
        return 2;
    }
    const std::filesystem::path sources = argv[1], folder = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "uigen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        const std::filesystem::path source = sources / (name + ".svg");
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "uigen: the build expects '%s', which has no source %s\n", name.c_str(), source.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const ks::uigen::Raster raster = ks::uigen::rasteriseSvg(text.str(), error);
        if (raster.width == 0) {
            std::fprintf(stderr, "uigen: %s: %s\n", source.c_str(), error.c_str());
            return 1;
        }
        if (!ks::writePngFile(folder / (name + ".png"), raster.width, raster.height, raster.rgba)) return 1;
    }
    return 0;
}
