// The promotion's transport: the HTTP download against a loopback server, the archive checks
// and the confined delete.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/net/confined_remove.h"
#include "engine/platform/net/http_download.h"
#include "engine/platform/net/zip_images.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_archives.h"

namespace ks::test {
namespace {

namespace fs = std::filesystem;

// A temporary folder for one test, removed with all it holds when the object goes. It starts with
// an empty cache subfolder as the unpacking target, beside which archives are written, so a file
// that escapes the target shows up in everything().
class Scratch {
public:
    Scratch() {
        // The process id separates test runs going on at once, and the object's address separates
        // Scratch objects alive together in one process.
        root = fs::temp_directory_path() / ("ks-promo-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(root / "cache");
    }
    ~Scratch() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the test program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path write(const std::string& name, const std::string& bytes) const {
        // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file closed before the path is handed out.
        std::ofstream(root / name, std::ios::binary) << bytes;
        return root / name;
    }
    // Every path below the scratch folder, relative, sorted.
    std::vector<std::string> everything() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            found.push_back(fs::relative(entry.path(), root).string());
        // Directory iteration has no fixed order, so the list is sorted to compare with literal
        // expectations.
        std::sort(found.begin(), found.end());
        return found;
    }
    fs::path root;
};

TEST(ZipImages, UnpacksOnlyFlatPicturesSorted) {
    Scratch scratch;
    const auto archive = scratch.write("good.zip", goodArchive());
    const ZipImageResult result = unpackZipImages(archive, scratch.root / "cache");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.files, (std::vector<std::string>{"example.game.one.png", "example.game.three.png",
                                                      "example.game.two.png"}));
    EXPECT_EQ(scratch.everything(), (std::vector<std::string>{"cache", "cache/example.game.one.png",
                                                              "cache/example.game.three.png",
                                                              "cache/example.game.two.png", "good.zip"}));
}

TEST(ZipImages, HostileArchivesWriteNothingAndSayWhy) {
    const std::string picture = pictureBytes(8, 8, 1, 2, 3);
    std::vector<ArchiveEntry> many;
    // All 65 entries have distinct flat names and the same small picture, so their number is the
    // only thing to refuse.
    for (int k = 0; k < 65; ++k) many.push_back({"p.n" + std::to_string(k) + ".png", picture});
    struct Case {
        const char* label;
        std::vector<ArchiveEntry> entries;
        const char* reason;
    };
    const Case cases[] = {
        {"traversal", {{"ok.one.png", picture}, {"../evil.png", picture}}, "\"..\""},
        {"absolute path", {{"/tmp/evil.png", picture}}, "absolute"},
        {"backslash", {{"..\\evil.png", picture}}, "backslash"},
        {"drive prefix", {{"C:evil.png", picture}}, "drive"},
        {"folder entry", {{"sub/", "", false, true}}, "folder"},
        {"entry in a folder", {{"sub/inner.png", picture}}, "folder"},
        {"symbolic link", {{"ok.one.png", picture}, {"link.png", "/etc/passwd", true}}, "symbolic link"},
        {"bomb of high ratio", {{"bomb.png", std::string(6 * 1024 * 1024, '\0')}}, "times its compressed size"},
        {"too many entries", many, "65 entries"},
        {"huge entry", {{"huge.png", std::string(9 * 1024 * 1024, 'x'), false, false, true}}, "at most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Scratch scratch;
        const auto archive = scratch.write("hostile.zip", buildArchive(c.entries));
        const ZipImageResult result = unpackZipImages(archive, scratch.root / "cache");
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        // Two cases put the harmless ok.one.png before the bad entry. Unpacking entry by entry
        // would leave that picture in the cache, so the whole archive has to be judged before
        // anything stays on disk. Listing the full scratch folder also catches ../evil.png landing
        // next to the cache.
        EXPECT_EQ(scratch.everything(), (std::vector<std::string>{"cache", "hostile.zip"}));
    }
}

TEST(ZipImages, TruncatedOrForeignBytesAreRefused) {
    const std::string good = goodArchive();
    // Half an archive, a local-file signature followed by plain text, and no bytes at all.
    for (const std::string& bytes : {good.substr(0, good.size() / 2), std::string("PK\x03\x04 nothing"), std::string()}) {
        Scratch scratch;
        const ZipImageResult result = unpackZipImages(scratch.write("bad.zip", bytes), scratch.root / "cache");
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(fs::is_empty(scratch.root / "cache"));
    }
}

TEST(HttpDownload, AddressRules) {
    struct Case {
        const char* address;
        bool accepted;
    };
    // In these cases plain http passes for the loopback hosts alone. 127.0.0.1.evil.example starts
    // with a loopback address, so the host has to be compared as a whole and not by prefix.
    const Case cases[] = {
        {"https://promo.example/cp/game.zip", true}, {"http://127.0.0.1:8080/game.zip", true},
        {"http://localhost/game.zip", true},         {"http://promo.example/game.zip", false},
        {"http://127.0.0.1.evil.example/x", false},  {"file:///etc/passwd", false},
        {"https://", false},                          {"https://a.example/x y", false},
        {"ftp://a.example/x", false},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(httpAddressAcceptable(c.address, reason), c.accepted) << c.address;
    }
}

TEST(HttpDownload, AgainstALoopbackServer) {
    LoopbackHttpServer server;
    const std::string body = goodArchive();
    server.route("/good.zip", {200, body});
    server.route("/cut.zip", {200, body, LoopbackHttpServer::Behaviour::Truncate});
    server.route("/stall.zip", {200, body, LoopbackHttpServer::Behaviour::Stall});
    server.route("/big.zip", {200, std::string(300000, 'z')});
    struct Case {
        const char* path;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {"/good.zip", true, ""},          {"/missing.zip", false, "404"},
        {"/cut.zip", false, ""},          {"/stall.zip", false, "timed out"},
        {"/big.zip", false, "larger than"},
    };
    // The limits are set against the routes: the 300000-byte body passes the 200000 cap, and the
    // stalled answer runs into the 600 ms total. The good archive must fit both.
    HttpDownloadLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.totalTimeoutMs = 600;
    limits.maxBodyBytes = 200000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Scratch scratch;
        const auto started = std::chrono::steady_clock::now();
        const HttpDownloadResult result = httpDownloadToFile(server.base() + c.path, scratch.root / "x.part", limits);
        // Generous against the 600 ms limit; it only catches a transfer that hangs.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(result.ok, c.ok) << result.error;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // A failed download leaves no file that could pass for a complete one.
        EXPECT_EQ(fs::exists(scratch.root / "x.part"), c.ok);
        if (c.ok) {
            EXPECT_EQ(fs::file_size(scratch.root / "x.part"), body.size());
        }
    }
}

TEST(HttpDownload, CancelStopsAStalledTransfer) {
    LoopbackHttpServer server;
    server.route("/stall.zip", {200, "x", LoopbackHttpServer::Behaviour::Stall});
    Scratch scratch;
    std::atomic<bool> cancel{false};
    // The flag is declared before the thread and the thread joined before the test ends, because
    // the thread writes the flag and destroying a joinable std::thread terminates the program.
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    // Default limits are used here; the error text "cancelled", not a timeout, shows that the flag
    // ended the wait.
    const HttpDownloadResult result = httpDownloadToFile(server.base() + "/stall.zip", scratch.root / "x.part", {}, &cancel);
    canceller.join();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "cancelled");
}

TEST(ConfinedRemove, StaysInsideItsRoot) {
    Scratch scratch;
    const fs::path root = scratch.root / "data";
    const fs::path outside = scratch.root / "outside";
    fs::create_directories(root / "CP Plugin" / "deep");
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "keep";
    std::ofstream(root / "CP Plugin" / "a.b.png") << "x";
    // A link deep inside the folder to be deleted: the removal has to drop the link itself and not
    // walk through it, or keep.txt would vanish.
    fs::create_directory_symlink(outside, root / "CP Plugin" / "deep" / "link");
    fs::create_directory_symlink(outside, root / "Linked");

    struct Case {
        fs::path folder;
        bool removed;
    };
    // The root itself, its parent, a sibling and paths through a link are refused, while a folder
    // that is already absent counts as removed. The case that really deletes CP Plugin comes last.
    const Case cases[] = {
        {"", false}, {root, false}, {root / "..", false}, {outside, false}, {root / "Linked", false},
        {root / "Linked" / "x", false}, {root / "missing", true}, {root / "CP Plugin", true},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(removeFolderConfined(c.folder, c.folder.empty() ? fs::path() : root, reason), c.removed)
            << c.folder << ": " << reason;
    }
    std::string reason;
    EXPECT_FALSE(removeFolderConfined(root / "x", "", reason));
    EXPECT_FALSE(fs::exists(root / "CP Plugin"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

}  // namespace
}  // namespace ks::test
