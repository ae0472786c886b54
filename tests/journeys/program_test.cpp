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
    WriteFileAtomically(folder / "file", "");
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

} // namespace
} // namespace varelon
