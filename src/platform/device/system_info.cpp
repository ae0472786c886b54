/*
 * Reads facts about the machine from Linux system files and POSIX calls. ReadDeviceFacts gathers
 * them through small helpers that return an empty string or 0 when a file is missing, and then
 * puts a default in place where it has one.
 */
#include "platform/device/system_info.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

namespace varelon {
namespace {

/// The first line of a small system file, or empty.
std::string FirstLine(const std::filesystem::path& path) {
    // A file that cannot be opened raises no exception; getline then fails and the line stays
    // empty.
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

int FirstProcessorMegahertz() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (!line.starts_with("cpu MHz")) continue;
        const auto colon = line.find(':');
        // atoi skips the blanks after the colon and stops at the point, so "cpu MHz : 2904.123"
        // gives 2904.
        if (colon != std::string::npos) return std::atoi(line.c_str() + colon + 1);
    }
    return 0;
}

} // namespace

std::int64_t FreeDiskBytes(const std::filesystem::path& folder) {
    // Made absolute so that the climb through the parents ends at the root, which exists; a
    // relative path would run out into an empty one.
    std::filesystem::path existing = std::filesystem::absolute(folder);
    while (!std::filesystem::exists(existing)) {
        existing = existing.parent_path();
    }
    return static_cast<std::int64_t>(std::filesystem::space(existing).available);
}

int SystemMemoryMegabytes() {
    // Widened to 64 bits before multiplying. For example, 4194304 pages of 4096 bytes are
    // 17179869184 bytes, and the shift by 20 makes that 16384 megabytes.
    const std::int64_t bytes = std::int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGE_SIZE);
    return static_cast<int>(bytes >> 20);
}

} // namespace varelon

namespace varelon {

DeviceFacts ReadDeviceFacts() {
    DeviceFacts facts;
    facts.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (facts.model.empty()) facts.model = "Desktop";

    utsname name{};
    facts.operatingSystem = uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : "Linux";
    facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    facts.processorMegahertz = FirstProcessorMegahertz();

    const std::filesystem::path battery = "/sys/class/power_supply/BAT0";
    const std::string capacity = FirstLine(battery / "capacity");
    const std::string status = FirstLine(battery / "status");
    // The file holds a percentage, so "87" becomes 0.87. Without the file the level keeps its
    // default of -1.
    if (!capacity.empty()) facts.batteryLevel = static_cast<float>(std::atoi(capacity.c_str())) / 100;
    // Only "Not charging" is rewritten, into one word; other statuses pass through as the system
    // wrote them.
    facts.batteryStatus = status.empty() ? "Unknown" : status == "Not charging" ? "NotCharging" : status;
    return facts;
}

} // namespace varelon
