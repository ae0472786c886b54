#include "platform/library/disk/folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace varelon {
namespace {

std::filesystem::path PrepareLockFile(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder / ".lock";
}

} // namespace

FolderInUseError::FolderInUseError(const std::filesystem::path& folder)
    : std::runtime_error(folder.string() + " is in use by another running copy of the game") {}

FolderLock::FolderLock(const std::filesystem::path& folder)
    : lockFile(PrepareLockFile(folder), O_RDWR | O_CREAT) {
    // The lock file of an earlier run opens even when nothing new can be written beside it.
    if (access(folder.c_str(), W_OK) != 0) lockFile.Fail("write to the folder of");

    if (flock(lockFile.Number(), LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EWOULDBLOCK) throw FolderInUseError(folder);
    lockFile.Fail("lock");
}

} // namespace varelon
