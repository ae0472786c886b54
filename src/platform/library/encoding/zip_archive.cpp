#include "platform/library/encoding/zip_archive.h"

#include <fmt/format.h>
#include <zip.h>

#include <memory>

namespace varelon {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using File = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

constexpr zip_uint16_t kFirstOfJanuary1980 = 0x21;

/// The bytes must outlive the source.
Source SourceOver(ByteView bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), &zip_source_free);
    if (!source) throw std::bad_alloc();
    return source;
}

Archive OpenArchive(const Source& source, int flags) {
    Archive archive(zip_open_from_source(source.get(), flags, nullptr), &zip_discard);
    if (!archive) throw ZipError("it is not a whole zip archive");

    // The archive has taken over one reference; the caller keeps another.
    zip_source_keep(source.get());
    return archive;
}

Bytes ReadEntry(zip_t* archive, const zip_stat_t& entry) {
    // Asking for a byte too many reaches the end, which is where the checksum is tested.
    Bytes content(entry.size + 1);
    const File file(zip_fopen_index(archive, entry.index, 0), &zip_fclose);
    const bool whole =
        file && std::cmp_equal(zip_fread(file.get(), content.data(), content.size()), entry.size);
    if (!whole || zip_fread(file.get(), &content.back(), 1) != 0) {
        throw ZipError(fmt::format("its entry \"{}\" is damaged", entry.name));
    }
    content.pop_back();
    return content;
}

void AddEntry(zip_t* archive, const std::string& name, ByteView content, ZipMethod method) {
    const Source source = SourceOver(content);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) throw ZipError(zip_strerror(archive));

    zip_source_keep(source.get());
    zip_set_file_compression(archive, index, method == ZipMethod::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0);
}

Bytes ContentOf(const Source& source) {
    zip_stat_t state;
    if (zip_source_stat(source.get(), &state) == 0 && zip_source_open(source.get()) == 0) {
        Bytes content(state.size);
        if (std::cmp_equal(zip_source_read(source.get(), content.data(), state.size), state.size))
            return content;
    }
    throw ZipError("the archive could not be written");
}

} // namespace

ZipEntries ReadZip(ByteView bytes, std::size_t maxSize) {
    if (bytes.empty()) throw ZipError("it is empty");

    const Source source = SourceOver(bytes);
    const Archive archive = OpenArchive(source, ZIP_RDONLY | ZIP_CHECKCONS);

    ZipEntries entries;
    std::size_t room = maxSize;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0) throw ZipError(zip_strerror(archive.get()));
        if (entry.size > room) throw ZipError(fmt::format("it holds more than {} bytes", maxSize));

        room -= entry.size;
        entries.Set(entry.name, ReadEntry(archive.get(), entry));
    }
    return entries;
}

Bytes WriteZip(const ZipEntries& entries, ZipMethod method) {
    const Source target = SourceOver({});
    Archive archive = OpenArchive(target, ZIP_TRUNCATE);
    for (const auto& [name, content] : entries) {
        AddEntry(archive.get(), name, content, method);
    }

    if (zip_close(archive.get()) != 0) throw ZipError(zip_strerror(archive.get()));
    // Closing has freed it.
    static_cast<void>(archive.release());
    return ContentOf(target);
}

} // namespace varelon
