/*
 * Checks the order in which Content::locate picks the content folder: the share folder beside an
 * installed executable, then the folder named by the environment value, then content inside the
 * source folder. Each case builds these places in a temporary tree, calls locate with explicit
 * arguments instead of the real environment, and compares the folder, the rule reported in foundBy
 * and the warnings logged. The first two places count only if they hold scenes/index.json.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "tests/support/temp_content.h"

namespace ks::test {
namespace {

namespace fs = std::filesystem;

// A prefix laid out like an installed copy, a folder for KS_CONTENT_DIR and a source tree, each
// with or without its scene index.
struct LocationCase {
    const char* name;
    bool installed;           // prefix/share/kickstand holds a scene index
    const char* environment;  // nullptr = unset; "env" = the prepared folder; else taken literally
    bool environmentHasIndex;
    const char* expectedFoundBy;
    const char* expectedWarning;  // "" = none
};

class ContentLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ContentLocationTest, TakesTheFirstFolderThatHoldsAnIndex) {
    const LocationCase& c = GetParam();
    TempContent tree;
    const fs::path executable = tree.root / "prefix" / "bin" / "kickstand";
    tree.write("prefix/bin/kickstand", "");
    if (c.installed) tree.write("prefix/share/kickstand/scenes/index.json", R"({"scenes": []})");
    const fs::path envFolder = tree.root / "env";
    // The folder is created even when it gets no index, so that case tests for the missing index
    // and not for a missing folder.
    fs::create_directories(envFolder);
    if (c.environmentHasIndex) tree.write("env/scenes/index.json", R"({"scenes": []})");
    const fs::path sourceFolder = tree.root / "clone";
    // The source tree has an index in every case, so an earlier rule must win by its order and not
    // because the last one is unusable.
    tree.write("clone/content/scenes/index.json", R"({"scenes": []})");

    std::string environment;
    // The temporary root is known only at run time, so the table says "env" and the real path is
    // filled in here. The string lives in the test body because locate gets a pointer into it.
    if (c.environment) environment = std::string(c.environment) == "env" ? envFolder.string() : c.environment;

    // Capturing has to begin before locate runs, or its warnings would be missed.
    LogCapture log;
    const Content::Location found =
        Content::locate(executable, c.environment ? environment.c_str() : nullptr, sourceFolder);
    EXPECT_EQ(found.foundBy, c.expectedFoundBy);
    const std::string by = c.expectedFoundBy;
    // The installed folder is derived from the executable: prefix/bin/kickstand leads to
    // prefix/share/kickstand.
    const fs::path expectedFolder = by == "next to the executable" ? tree.root / "prefix" / "share" / "kickstand"
                                    : by == "KS_CONTENT_DIR"       ? envFolder
                                                                   : sourceFolder / "content";
    EXPECT_EQ(found.folder, expectedFolder);
    if (*c.expectedWarning) {
        // This has to stop the test on a mismatch, since the next line reads element 0.
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_NE(log.warnings()[0].find(c.expectedWarning), std::string::npos) << log.warnings()[0];
    } else {
        // The streamed text is evaluated only when the check fails, so element 0 exists whenever
        // it is read.
        EXPECT_TRUE(log.warnings().empty()) << log.warnings()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ContentLocationTest,
    ::testing::Values(
        LocationCase{"InstalledCopyWinsOverTheEnvironment", true, "env", true, "next to the executable", ""},
        LocationCase{"InstalledCopyWithoutEnvironment", true, nullptr, false, "next to the executable", ""},
        LocationCase{"EnvironmentWhenNotInstalled", false, "env", true, "KS_CONTENT_DIR", ""},
        LocationCase{"EmptyEnvironmentCountsAsUnset", false, "", false, "the source folder", ""},
        LocationCase{"EnvironmentWithoutIndexIsSkippedWithAWarning", false, "env", false, "the source folder",
                     "holds no scenes/index.json"},
        LocationCase{"MissingEnvironmentFolderIsSkippedWithAWarning", false, "/nonexistent/ks-content", false,
                     "the source folder", "KS_CONTENT_DIR=/nonexistent/ks-content"},
        LocationCase{"SourceFolderLast", false, nullptr, false, "the source folder", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentLocationTest, ShareFolderWithoutIndexIsNoInstalledCopy) {
    // A share/kickstand left half-removed by an uninstall must not shadow a working copy.
    TempContent tree;
    tree.write("prefix/share/kickstand/readme.txt", "left over");
    // tree.root has no content/scenes/index.json either, yet it is chosen: the last rule applies
    // without looking for an index.
    const Content::Location found = Content::locate(tree.root / "prefix" / "bin" / "kickstand", nullptr, tree.root);
    EXPECT_EQ(found.foundBy, "the source folder");
}

TEST(ContentLocationTest, NoExecutablePathSkipsTheInstalledRule) {
    const Content::Location found = Content::locate(fs::path(), nullptr, fs::path());
    EXPECT_EQ(found.foundBy, "the source folder");
    // An empty source path joined with "content" gives the relative path "content".
    EXPECT_EQ(found.folder, fs::path("content"));
}

}  // namespace
}  // namespace ks::test
