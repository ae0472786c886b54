/*
 * Reads, replaces and appends to whole files through FileDescriptor, and checks relative names
 * from outside. Both ways of writing create missing folders first; replacing then goes through a
 * temporary file in the target's folder, while appending writes to the target itself.
 */
#include "platform/library/disk/files.h"

#include "platform/library/disk/file_descriptor.h"
#include "platform/library/encoding/guid.h"
#include "platform/library/text/strings.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace varelon {
namespace {

namespace fs = std::filesystem;

template <class Content>
Content ReadAll(const fs::path& path) {
    const FileDescriptor file(path, O_RDONLY);
    Content content;
    std::array<typename Content::value_type, 64 * 1024> chunk;
    while (true) {
        const ssize_t count = read(file.Number(), chunk.data(), chunk.size());
        if (count == 0) return content;
        // A read interrupted by a signal (EINTR) has transferred nothing and is simply tried
        // again.
        if (count < 0 && errno != EINTR) file.Fail("read");
        if (count > 0) content.insert(content.end(), chunk.data(), chunk.data() + count);
    }
}

void WriteAll(const FileDescriptor& file, ByteView rest) {
    while (!rest.empty()) {
        const ssize_t count = write(file.Number(), rest.data(), rest.size());
        if (count < 0 && errno != EINTR) file.Fail("write");
        // The system may accept only part: if 60 of 100 bytes are taken, the next turn offers the
        // other 40.
        if (count > 0) rest = rest.subspan(static_cast<std::size_t>(count));
    }
}

fs::path MakeFolderFor(const fs::path& path) {
    // Made absolute first, since a bare file name has no parent path to create or open.
    const fs::path folder = fs::absolute(path).parent_path();
    fs::create_directories(folder);
    return folder;
}

} // namespace

Bytes ReadFile(const fs::path& path) {
    return ReadAll<Bytes>(path);
}

std::string ReadTextFile(const fs::path& path) {
    return ReadAll<std::string>(path);
}

void WriteFileAtomically(const fs::path& path, ByteView content, FileAccess access) {
    const fs::path folder = MakeFolderFor(path);

    // A name of its own, so that two writers of one file cannot mix their bytes.
    const fs::path temporary = folder / ("." + Guid::New().ToCompactString() + ".tmp");
    // O_EXCL refuses an existing file. Opening stays outside the `try`, so a failure here does not
    // unlink a file this call did not create.
    const FileDescriptor file(temporary, O_WRONLY | O_CREAT | O_EXCL,
                              access == FileAccess::OwnerOnly ? 0600 : 0666);
    try {
        WriteAll(file, content);
        // The content must reach the disk before the rename, or a power cut could leave the new
        // name on an incomplete file.
        if (fsync(file.Number()) != 0) file.Fail("write");
        fs::rename(temporary, path);
    } catch (...) {
        unlink(temporary.c_str());
        throw;
    }

    // Makes the new name last too. Some file systems cannot, and the file is whole either way.
    fsync(FileDescriptor(folder, O_RDONLY | O_DIRECTORY).Number());
}

void WriteFileAtomically(const fs::path& path, std::string_view content, FileAccess access) {
    WriteFileAtomically(path, AsBytes(content), access);
}

void AppendToFile(const fs::path& path, std::string_view content) {
    MakeFolderFor(path);
    WriteAll(FileDescriptor(path, O_WRONLY | O_CREAT | O_APPEND), AsBytes(content));
}

std::optional<fs::path> PathInside(const fs::path& folder, std::string_view name) {
    // System calls end a path at the first null character, so they would see a different name from
    // the one checked here.
    if (name.find('\0') != std::string_view::npos) return std::nullopt;

    for (const std::string& step : Split(name, '/')) {
        if (step.empty() || step == "." || step == "..") return std::nullopt;
    }
    return folder / name;
}

} // namespace varelon
