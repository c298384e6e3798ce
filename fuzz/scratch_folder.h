#pragma once
// A folder of the harness's own under the system's temporary folder, for harnesses whose reader
// takes a file rather than bytes. One per process (several fuzzers run side by side), removed
// when the process ends normally.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace ks::fuzz {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        clear();
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empties the folder, so what one input left behind cannot change how the next one runs.
    void clear() const {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path, ec);
    }
    // Writes the bytes as a file in the folder and returns its path.
    std::filesystem::path write(const std::string& fileName, const uint8_t* data, size_t size) const {
        const auto file = path / fileName;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

    const std::filesystem::path path;
};

}  // namespace ks::fuzz
