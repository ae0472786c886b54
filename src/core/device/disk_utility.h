#pragma once

#include "platform/device/system_info.h"
#include "platform/engine/folders.h"

#include <cstdint>

/// The free space on the disk of the data folder. Asking throws when the disk cannot be asked.
namespace varelon::DiskUtility {

constexpr double BytesToKilo(std::int64_t bytes) {
    return static_cast<double>(bytes) / 1024;
}

constexpr double BytesToMega(std::int64_t bytes) {
    return BytesToKilo(bytes) / 1024;
}

constexpr double BytesToGiga(std::int64_t bytes) {
    return BytesToMega(bytes) / 1024;
}

/// In bytes.
inline std::int64_t GetDiskSpace() {
    return FreeDiskBytes(Folders::Data());
}

inline std::int64_t GetAvailableDiskBytes() {
    return GetDiskSpace();
}

inline double GetAvailableDiskKilobytes() {
    return BytesToKilo(GetAvailableDiskBytes());
}

inline double GetAvailableDiskMegabytes() {
    return BytesToMega(GetAvailableDiskBytes());
}

inline double GetAvailableDiskGigabytes() {
    return BytesToGiga(GetAvailableDiskBytes());
}

} // namespace varelon::DiskUtility
