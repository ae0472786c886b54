#pragma once

#include "platform/library/disk/file_descriptor.h"

#include <filesystem>
#include <stdexcept>

namespace varelon {

class FolderInUseError : public std::runtime_error {
public:
    explicit FolderInUseError(const std::filesystem::path& folder);
};

/// Keeps a folder to one program while it lives. The system lets go when the program ends, however it ends.
class FolderLock {
public:
    /// Makes the folder if it is missing. Throws FolderInUseError when another lock holds it, and
    /// std::filesystem::filesystem_error when it cannot be written to.
    explicit FolderLock(const std::filesystem::path& folder);

private:
    FileDescriptor lockFile;
};

} // namespace varelon
