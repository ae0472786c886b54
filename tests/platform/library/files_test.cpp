/*
 * Covers atomic writes, names confined to a folder and the lock on a data folder. The tests work
 * on real files in a temporary folder, since the promises concern what is left on disk, above all
 * after a failure.
 */
#include "platform/library/disk/files.h"
#include "platform/library/disk/folder_lock.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>

namespace varelon {
namespace {

namespace fs = std::filesystem;

TEST(Files, WritingReplacesAndAppendingAdds) {
    const TempFolder folder;
    const auto path = folder / "new/save";
    const std::string large(200'000, 'x');

    // The folder "new" does not exist yet, so the write has to create it.
    WriteFileAtomically(path, "old");
    WriteFileAtomically(path, large, FileAccess::OwnerOnly);
    AppendToFile(path, "!");

    // Compared inside EXPECT_TRUE, so a failure does not print 200,000 characters.
    EXPECT_TRUE(ReadTextFile(path) == large + "!");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THROW(ReadFile(folder / "missing"), fs::filesystem_error);
    EXPECT_THROW(ReadFile(folder / "new"), fs::filesystem_error);
}

TEST(Files, AWriteThatFailsHalfwayLeavesOnlyTheOldFile) {
    const TempFolder folder;
    WriteFileAtomically(folder / "save", "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops; with the hard limit kept, the process may raise it again.
    const rlimit fullDisk{.rlim_cur = 4, .rlim_max = usual.rlim_max};
    // Must come before the limit: by default this signal ends the process, whereas ignoring it
    // makes the write fail with an error.
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fullDisk);
    EXPECT_THROW(WriteFileAtomically(folder / "save", "much too long"), fs::filesystem_error);
    // The limit holds for the whole process, so it is lifted before anything else is written, and
    // only then does the signal get its handler back.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);

    EXPECT_EQ(ReadTextFile(folder / "save"), "old");
    // One entry means that no temporary file was left beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, ANameCannotLeaveItsFolder) {
    using namespace std::string_view_literals;

    // Two leading dots are fine in a longer name; only a whole component of ".." climbs.
    EXPECT_EQ(PathInside("/cache", "loc/..en.gz"), "/cache/loc/..en.gz");
    // The sv literals keep the zero byte in the last name, which a C string would cut down to
    // "..".
    for (const auto name : {""sv, "."sv, ".."sv, "/etc/passwd"sv, "a/../../b"sv, "a/"sv, "..\0x"sv}) {
        EXPECT_FALSE(PathInside("/cache", name)) << name;
    }
}

TEST(FolderLock, KeepsASecondGameOutUntilTheFirstEnds) {
    const TempFolder folder;
    std::optional<FolderLock> first(std::in_place, folder / "data");

    EXPECT_THROW(FolderLock{folder / "data"}, FolderInUseError);
    first.reset();
    EXPECT_NO_THROW(FolderLock{folder / "data"});
    // The lock is a file, so no folder can be made below it, and that is reported as an ordinary
    // file error.
    EXPECT_THROW(FolderLock{folder / "data/.lock/below"}, fs::filesystem_error);
}

} // namespace
} // namespace varelon
