/*
 * Unpacks the pictures of a zip archive into one existing flat folder, in two passes over the same
 * open archive. The first pass reads only the directory data: it vets names, file types and
 * declared sizes, and collects the pictures to extract. The second inflates those pictures in
 * chunks and stops at the first limit passed, deleting what it has written. The name check has
 * three outcomes, accept, skip and reject, and the last two differ only in whether a reason was
 * set.
 */
#include "engine/platform/net/zip_images.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <memory>

namespace ks {

namespace {

// Only `text` is lowered, so `suffix` must be given in lower case: "A.PNG" matches ".png", but
// nothing matches ".PNG".
bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Discarding closes the archive without writing anything back, which suits one that is only read.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Unix file-type bits kept in the upper half of an entry's external attributes.
bool isSymbolicLinkOrSpecial(zip_t* archive, zip_uint64_t index) {
    // Unix mode bits sit in the top 16 bits. For example 0xA1FF0000 shifts down to octal 0120777,
    // whose type part 0120000 is a symbolic link, so the result is true. A directory also counts
    // as special. Entries from other systems, and modes without type bits, count as ordinary
    // files.
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return false;
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    const mode_t kind = mode & S_IFMT;
    return kind != 0 && kind != S_IFREG;
}

}  // namespace

bool zipEntryNameAcceptable(std::string_view name, std::string& reason) {
    // Cleared first because the caller takes a non-empty reason as "reject the archive"; text left
    // from an earlier call would turn a skip into a refusal.
    reason.clear();
    if (name.empty()) {
        reason = "an entry has no name";
        return false;
    }
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        reason = "entry \"" + std::string(name) + "\" holds a backslash or a zero byte";
        return false;
    }
    if (name.front() == '/') {
        reason = "entry \"" + std::string(name) + "\" is an absolute path";
        return false;
    }
    if (name.size() >= 2 && name[1] == ':') {
        reason = "entry \"" + std::string(name) + "\" has a drive prefix";
        return false;
    }
    // The match is anywhere in the name, so a harmless looking "a..png" is refused too.
    if (name.find("..") != std::string_view::npos) {
        reason = "entry \"" + std::string(name) + "\" holds \"..\"";
        return false;
    }
    if (name.find('/') != std::string_view::npos) {
        reason = "entry \"" + std::string(name) + "\" is a folder or inside one";
        return false;
    }
    // The cast keeps bytes from 0x80 up out of the control range, so UTF-8 names pass whether or
    // not `char` is signed.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            reason = "entry \"" + std::string(name) + "\" holds control characters";
            return false;
        }
    // Returns with the reason still empty, so ".png" or ".DS_Store" is skipped and does not fail
    // the archive.
    if (name.front() == '.') return false;  // hidden files are not pictures
    return endsWithNoCase(name, ".png") || endsWithNoCase(name, ".jpg");
}

ZipImageResult unpackZipImages(const std::filesystem::path& archive, const std::filesystem::path& destination,
                               const ZipImageLimits& limits) {
    ZipImageResult result;
    int openError = 0;
    // ZIP_CHECKCONS asks libzip for extra consistency checks on opening, so a damaged archive can
    // fail here, before the destination is looked at.
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        result.error = std::string("not a readable archive (") + zip_error_strerror(&error) + ")";
        zip_error_fini(&error);
        return result;
    }
    std::error_code ec;
    // is_directory follows links, so a link to a folder would pass it; the separate is_symlink
    // test is what refuses one.
    if (std::filesystem::is_symlink(destination, ec) || !std::filesystem::is_directory(destination, ec)) {
        result.error = "the destination is not a plain folder";
        return result;
    }

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    // The cap covers all entries, including those that would be skipped: with the default 64, 65
    // text files are already too many.
    if (count < 0 || count > limits.maxEntries) {
        result.error = "the archive has " + std::to_string(count) + " entries (at most " +
                       std::to_string(limits.maxEntries) + ")";
        return result;
    }

    // Every entry is checked before anything is written.
    std::vector<zip_uint64_t> pictures;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        const char* rawName = zip_get_name(zip.get(), index, ZIP_FL_ENC_RAW);
        // A name that cannot be fetched becomes an empty string, which the name check rejects with
        // a reason.
        const std::string name = rawName ? rawName : "";
        std::string reason;
        const bool picture = zipEntryNameAcceptable(name, reason);
        if (!reason.empty()) {
            result.error = reason;
            return result;
        }
        if (isSymbolicLinkOrSpecial(zip.get(), index)) {
            result.error = "entry \"" + name + "\" is a symbolic link or a special file";
            return result;
        }
        // Skipped entries have passed the name and file-type checks by now, but their sizes are
        // not examined.
        if (!picture) continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
            !(stat.valid & ZIP_STAT_COMP_SIZE)) {
            result.error = "entry \"" + name + "\" has no readable sizes";
            return result;
        }
        if (static_cast<int64_t>(stat.size) > limits.maxEntryBytes) {
            result.error = "entry \"" + name + "\" is " + std::to_string(stat.size) + " bytes (at most " +
                           std::to_string(limits.maxEntryBytes) + ")";
            return result;
        }
        // A second entry of the same name would overwrite the first one's output. The linear
        // search stays cheap because the entry count is capped.
        for (const auto& other : result.files)
            if (other == name) {
                result.error = "entry \"" + name + "\" appears twice";
                return result;
            }
        // The two lists grow together, so files[k] is the name of entry pictures[k]. The
        // extraction loop and the cleanup both depend on that pairing.
        result.files.push_back(name);
        pictures.push_back(index);
    }

    // Removes the first `upTo` names in extraction order. Errors are ignored so that the original
    // failure is the one reported.
    auto removeWritten = [&](size_t upTo) {
        std::error_code ignored;
        for (size_t k = 0; k < upTo && k < result.files.size(); ++k)
            std::filesystem::remove(destination / result.files[k], ignored);
    };

    int64_t total = 0;
    std::array<char, 64 * 1024> buffer{};
    for (size_t k = 0; k < pictures.size(); ++k) {
        const std::string& name = result.files[k];
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_stat_index(zip.get(), pictures[k], 0, &stat);
        // At least 1, so an entry stored with a compressed size of 0 still has a usable ratio
        // limit: 20 bytes at the default ratio.
        const int64_t compressed = std::max<int64_t>(1, static_cast<int64_t>(stat.comp_size));
        std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(zip.get(), pictures[k], 0));
        if (!entry) {
            // File k has not been opened yet, so only files 0 to k-1 are removed.
            removeWritten(k);
            result.error = "entry \"" + name + "\" cannot be read";
            return result;
        }
        const std::filesystem::path target = destination / name;
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) {
            removeWritten(k);
            result.error = "cannot write " + target.string();
            return result;
        }
        int64_t entryBytes = 0;
        std::string failure;
        for (;;) {
            const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
            if (got < 0) {
                failure = "entry \"" + name + "\" is corrupt (" + zip_file_strerror(entry.get()) + ")";
                break;
            }
            if (got == 0) break;
            // Counted before the write, so a chunk that crosses a limit never reaches the disk.
            // With the defaults, an entry of 1,000 compressed bytes may inflate to 20,000, and
            // `total` runs on across entries up to 32 MiB.
            entryBytes += got;
            total += got;
            if (entryBytes > limits.maxEntryBytes) {
                failure = "entry \"" + name + "\" inflates past " + std::to_string(limits.maxEntryBytes) + " bytes";
                break;
            }
            if (entryBytes > compressed * limits.maxRatio) {
                failure = "entry \"" + name + "\" inflates more than " + std::to_string(limits.maxRatio) +
                          " times its compressed size";
                break;
            }
            if (total > limits.maxTotalBytes) {
                failure = "the archive inflates past " + std::to_string(limits.maxTotalBytes) + " bytes";
                break;
            }
            out.write(buffer.data(), got);
            if (!out) {
                failure = "cannot write " + target.string();
                break;
            }
        }
        // Closing flushes what the stream still buffers, so a full disk may show only here; the
        // state is therefore tested again afterwards.
        out.close();
        if (failure.empty() && !out) failure = "cannot write " + target.string();
        if (!failure.empty()) {
            // k + 1 includes the current, partly written file, which has been closed by now.
            removeWritten(k + 1);
            result.error = failure;
            return result;
        }
    }
    // Sorting breaks the pairing with `pictures`, so it must wait until nothing more is extracted
    // or cleaned up.
    std::sort(result.files.begin(), result.files.end());
    result.ok = true;
    return result;
}

}  // namespace ks
