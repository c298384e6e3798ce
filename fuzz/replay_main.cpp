// Feeds files to a harness's LLVMFuzzerTestOneInput without libFuzzer, so every build (GCC, the
// sanitizer builds) can replay the corpora as a test. Arguments are files or folders (read
// recursively, in name order so a failure names the same file every run). A file ending in ".hex"
// holds binary bytes as hexadecimal text (whitespace and "#" comment lines ignored), which keeps
// binary regression inputs reviewable in the repository.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

bool readInput(const fs::path& file, std::vector<uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (file.extension() != ".hex") {
        bytes = std::move(raw);
        return true;
    }
    return ks::fuzz::decodeHexText(std::string(raw.begin(), raw.end()), bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const fs::path root = argv[i];
        std::error_code ec;
        if (fs::is_directory(root, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(root, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::is_regular_file(root, ec)) {
            files.push_back(root);
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", root.c_str());
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "replay: no inputs found\n");
        return 2;
    }
    for (const auto& file : files) {
        std::vector<uint8_t> bytes;
        if (!readInput(file, bytes)) {
            std::fprintf(stderr, "replay: cannot read %s (or it is malformed hex)\n", file.c_str());
            return 2;
        }
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "replay: %zu inputs ran without a crash\n", files.size());
    return 0;
}
