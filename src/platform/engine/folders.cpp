/*
 * Works out the three folders of a run from the environment and the program's own location, and
 * keeps the chosen set in the run state, where the getters read it.
 */
#include "platform/engine/folders.h"

#include "platform/library/run_state.h"

#include <cstdlib>

namespace varelon::Folders {
namespace {

constexpr auto kGameFolder = "varelon";

std::filesystem::path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

std::filesystem::path UserFolder(const char* variable, const char* underHome) {
    const auto chosen = FromEnvironment(variable);
    // An unset variable gives an empty path, which is not absolute, so it falls back to HOME just
    // as a relative one does: /home/x becomes /home/x/.local/share/varelon.
    return (chosen.is_absolute() ? chosen : FromEnvironment("HOME") / underHome) / kGameFolder;
}

} // namespace

const std::filesystem::path& Data() {
    return RunState<FolderSet>().data;
}

const std::filesystem::path& Cache() {
    return RunState<FolderSet>().cache;
}

const std::filesystem::path& ReadOnly() {
    return RunState<FolderSet>().readOnly;
}

FolderSet Standard() {
    // A program at /opt/game/bin/app gets /opt/game/share/varelon.
    const auto programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return {.data = UserFolder("XDG_DATA_HOME", ".local/share"),
            .cache = UserFolder("XDG_CACHE_HOME", ".cache"),
            .readOnly = programFolder.parent_path() / "share" / kGameFolder};
}

void Use(FolderSet folders) {
    RunState<FolderSet>() = std::move(folders);
}

} // namespace varelon::Folders
