/*
 * Writes files below one root and remembers their paths, so that leftovers of earlier runs can be
 * told apart and removed. RemoveStale must come after the last write and not beside one: it takes
 * a file missing from the set for a leftover, and reads the set without the lock.
 */
#include "packer/output_folder.h"

#include "platform/library/disk/files.h"

#include <vector>

namespace varelon {

namespace fs = std::filesystem;

OutputFolder::OutputFolder(fs::path root) : root(std::move(root)) {}

void OutputFolder::Write(const fs::path& file, ByteView content) {
    const fs::path path = root / file;
    {
        const std::scoped_lock lock(mutex);
        // The path is noted even if the file turns out to be unchanged; otherwise RemoveStale
        // would delete it.
        written.insert(path);
    }

    if (fs::exists(path) && AsText(ReadFile(path)) == AsText(content)) return;
    WriteFileAtomically(path, content);
}

void OutputFolder::Copy(const fs::path& file, const fs::path& original) {
    Write(file, ReadFile(original));
}

void OutputFolder::RemoveStale() const {
    for (const char* owned : {"Bundles", "media", "server"}) {
        if (!fs::is_directory(root / owned)) continue;

        // Backwards, so that a folder comes after what it held.
        const std::vector<fs::path> found(fs::recursive_directory_iterator(root / owned), {});
        for (auto path = found.rbegin(); path != found.rend(); ++path) {
            if (fs::is_directory(*path) ? fs::is_empty(*path) : !written.contains(*path)) fs::remove(*path);
        }
    }
}

} // namespace varelon
