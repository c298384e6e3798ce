#pragma once
// TempContent: a throw-away content folder (scene index, scenes, templates) written by a test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

namespace ks::test {

class TempContent {
public:
    TempContent() {
        root = std::filesystem::temp_directory_path() /
               ("ks-content-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "templates");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes a file below the folder, creating its directories.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }

    std::filesystem::path root;
};

}  // namespace ks::test
