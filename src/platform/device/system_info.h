#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace varelon {

enum class Platform { Linux, Android, IPhone, TvOS };
BOOST_DESCRIBE_ENUM(Platform, Linux, Android, IPhone, TvOS)

/// What this program is built for.
constexpr Platform kPlatform = Platform::Linux;

/// What the game may still write to the disk that holds the folder, which need not exist yet.
/// Throws std::filesystem::filesystem_error when the disk cannot be asked.
std::int64_t FreeDiskBytes(const std::filesystem::path& folder);

int SystemMemoryMegabytes();

/// What a support request tells of the machine. Each is a plain word when the system does not say.
struct DeviceFacts {
    std::string model;
    std::string operatingSystem;
    int processorCount = 0;
    /// Of the first processor; 0 when unknown.
    int processorMegahertz = 0;
    /// From 0 to 1, or -1 without a battery.
    float batteryLevel = -1;
    /// "Charging", "Discharging", "Full", "NotCharging" or "Unknown".
    std::string batteryStatus;
};

DeviceFacts ReadDeviceFacts();

} // namespace varelon
