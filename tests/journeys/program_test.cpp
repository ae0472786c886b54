/*
 * Runs the built game as a separate process through the shell and judges it from outside, by its
 * exit status, its output and the log it leaves. The first test covers command lines that end at
 * once, with no display to open; the second gives the game a virtual display and a broken store,
 * and answers the box it puts up. Both work in a temporary folder that is also the child's working
 * directory, so relative data folders land inside it.
 */
#include "platform/application/virtual_display.h"
#include "platform/engine/engine.h"
#include "platform/library/disk/files.h"
#include "platform/library/disk/folder_lock.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

namespace varelon {
namespace {

TEST(Program, SaysWhyItDoesNotStart) {
    const TempFolder folder;
    const FolderLock otherGame(folder / "taken");
    // A plain file cannot hold a folder, which is what makes "file/below" impossible to save in.
    WriteFileAtomically(folder / "file", "");
    // The game is looked for beside the running test binary, so both must be built into the same
    // folder.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("varelon");

    const struct {
        std::string options;
        int status;
        std::string says;
    } cases[] = {
        {"--help", 0, "--data-dir DIR"},
        {"--version", 0, fmt::format("Varelon Pomtrix {}", Engine::AppVersion())},
        {"--colour", 2, "Usage: varelon"},
        {"--seed many", 2, "Usage: varelon"},
        {"--data-dir free", 1, "display"},
        {"--data-dir taken", 1, "Close that one first"},
        {"--data-dir file/below", 1, "cannot save in"},
    };
    for (const auto& [options, status, says] : cases) {
        SCOPED_TRACE(options);
        // The cleared environment carries no DISPLAY to the child, so "--data-dir free" gets past
        // its folder and stops at the display. The options stay unquoted so that the shell splits
        // "--seed many" into two arguments.
        const auto command =
            fmt::format("cd '{0}' && env -i HOME='{0}' XDG_RUNTIME_DIR='{0}' '{1}' {2} >said 2>&1",
                        folder.Path().string(), program.string(), options);
        const int result = std::system(command.c_str());
        const std::string said = ReadTextFile(folder / "said");

        EXPECT_EQ(WEXITSTATUS(result), status);
        EXPECT_THAT(said, testing::HasSubstr(says));
        if (status == 1) EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
    }
}

// A game started from a desktop menu has no terminal, so what stops it is also told in a window, and kept in
// the player's log.
TEST(Program, SaysWhyItStopsInAWindowAndInThePlayersLog) {
    // Held in an optional so that the display can fail to start inside the try block, yet live
    // until the end of the test once it has started.
    std::optional<VirtualDisplay> display;
    try {
        display.emplace();
    } catch (const std::exception& failure) {
        GTEST_SKIP() << "No X server can be started here: " << failure.what();
    }
    const ScopedVariable noLeakCheck("ASAN_OPTIONS", "detect_leaks=0");
    const TempFolder folder;
    // The path has to match the "--data-dir data" given below, so that the game finds this text
    // where it expects its database.
    const auto store = folder / "data" / "backend" / "backend.sqlite";
    std::filesystem::create_directories(store.parent_path());
    WriteFileAtomically(store,
                        std::string_view("this is no database at all, but long enough to look like one"));
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("varelon");

    // The player reads the box and presses Return; only then does the game end. The box names itself in a
    // way that xdotool cannot search for, so it is looked for among the display's windows.
    const auto command = fmt::format(
        "cd '{0}' && ('{1}' --data-dir data >said 2>&1 & game=$!; "
        "for wait in $(seq 300); do box=$(xwininfo -root -children | "
        "awk '/\"Varelon Pomtrix has stopped\"/ {{print $1}}'); [ -n \"$box\" ] && break; sleep 0.2; done; "
        "[ -n \"$box\" ] && xdotool key --window \"$box\" Return; shown=$?; wait $game; echo $? $shown "
        ">status)",
        folder.Path().string(), program.string());
    // The loop gives the box 300 tries 0.2 seconds apart, about a minute, to appear. This status
    // is only the shell's own; the game's is read from the status file.
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::string said = ReadTextFile(folder / "said");
    // The first number is what the game exited with, and the second is 0 only if a box was found
    // and the key was sent to it.
    EXPECT_EQ(ReadTextFile(folder / "status"), "1 0\n") << "the game's status, and whether a box was shown\n"
                                                        << said;
    EXPECT_THAT(said, testing::HasSubstr(store.string()));
    EXPECT_EQ(said.find("is not a database"), said.rfind("is not a database")) << "said once:\n" << said;
    EXPECT_THAT(ReadTextFile(folder / "data" / "playerlog.log"),
                testing::HasSubstr("The game cannot start: The backend's store " + store.string()));
}

} // namespace
} // namespace varelon
