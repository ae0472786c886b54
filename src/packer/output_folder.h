#pragma once

#include "platform/library/bytes.h"

#include <filesystem>
#include <mutex>
#include <set>

namespace varelon {

/// The folder that the game reads. Any thread may write to it.
class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root);

    /// Replaces the file whole, unless it already holds these bytes.
    void Write(const std::filesystem::path& file, ByteView content);
    void Copy(const std::filesystem::path& file, const std::filesystem::path& original);

    /// Removes what this run has not written from the sub-folders that belong to the packer.
    void RemoveStale() const;

private:
    std::filesystem::path root;
    std::mutex mutex;
    std::set<std::filesystem::path> written;
};

} // namespace varelon
