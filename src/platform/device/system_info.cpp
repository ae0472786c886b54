#include "platform/device/system_info.h"

#include <unistd.h>

namespace varelon {

std::int64_t FreeDiskBytes(const std::filesystem::path& folder) {
    std::filesystem::path existing = std::filesystem::absolute(folder);
    while (!std::filesystem::exists(existing)) {
        existing = existing.parent_path();
    }
    return static_cast<std::int64_t>(std::filesystem::space(existing).available);
}

int SystemMemoryMegabytes() {
    const std::int64_t bytes = std::int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGE_SIZE);
    return static_cast<int>(bytes >> 20);
}

} // namespace varelon
