/*
 * Supplies version numbers from the running engine, from a previous version or from a file's
 * bytes. Convert reads through Take, which moves the view past each number, so the order of its
 * calls is the file's layout.
 */
#include "core/version/version_helper.h"

#include "platform/engine/engine.h"
#include "platform/library/disk/files.h"

#include <stdexcept>

namespace varelon::VersionHelper {
namespace {

/// Takes a little-endian number off the front.
template <class Number>
Number Take(ByteView& bytes) {
    if (bytes.size() < sizeof(Number)) throw std::invalid_argument("A version file must hold 20 bytes.");

    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
        // Widened before the shift, which reaches 56 bits for the revision. The bytes 44, 1, 0, 0
        // give 44 + 256 = 300.
        bits |= std::uint64_t{bytes[i]} << (8 * i);
    }
    bytes = bytes.subspan(sizeof(Number));
    return static_cast<Number>(bits);
}

} // namespace

VersionNumber CurrentVersion() {
    static const VersionNumber kCurrentVersion = VersionNumber::Parse(Engine::AppVersion());
    return kCurrentVersion;
}

VersionNumber Increment(const VersionNumber& previous, std::uint64_t revision) {
    return {previous.major, previous.minor, previous.build + 1, revision};
}

VersionNumber Convert(ByteView bytes) {
    // The braces matter: a braced list is evaluated from left to right, which the arguments of an
    // ordinary call are not bound to be. Bytes after the twentieth are ignored.
    return {Take<std::int32_t>(bytes), Take<std::int32_t>(bytes), Take<std::int32_t>(bytes),
            Take<std::uint64_t>(bytes)};
}

VersionNumber ReadFromFile(const std::filesystem::path& path) {
    return std::filesystem::exists(path) ? Convert(ReadFile(path)) : CurrentVersion();
}

} // namespace varelon::VersionHelper
