#pragma once

#include <filesystem>

namespace varelon {

struct FolderSet {
    std::filesystem::path data;
    std::filesystem::path cache;
    std::filesystem::path readOnly;
};

/// Where this run keeps its files.
namespace Folders {

/// What must survive: saves, the log, the backend's store.
const std::filesystem::path& Data();

/// What can be made again.
const std::filesystem::path& Cache();

/// What the packer wrote: "Bundles", "media" and "server".
const std::filesystem::path& ReadOnly();

/// The user's XDG data and cache folders, and the packed content beside the running program.
FolderSet Standard();

/// For the engine.
void Use(FolderSet folders);

} // namespace Folders
} // namespace varelon
