#pragma once

#include "platform/library/bytes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varelon {

// A failure throws std::filesystem::filesystem_error, which names the file and the reason.
// Writing makes the folders that are missing.

Bytes ReadFile(const std::filesystem::path& path);
std::string ReadTextFile(const std::filesystem::path& path);

enum class FileAccess { Ordinary, OwnerOnly };

/// Replaces the file in one step: after a crash or a power cut it is wholly the old one or wholly the new.
void WriteFileAtomically(const std::filesystem::path& path, ByteView content,
                         FileAccess access = FileAccess::Ordinary);
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         FileAccess access = FileAccess::Ordinary);

void AppendToFile(const std::filesystem::path& path, std::string_view content);

/// `folder / name`, for a name that comes from outside. The name may hold sub-folders.
/// Nothing when it is empty, absolute, or has a step such as ".." that does not lead further in.
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder, std::string_view name);

} // namespace varelon
