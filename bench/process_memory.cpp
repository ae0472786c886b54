/*
 * Reads the process's status afresh at each call, scaling the matching line's kilobytes to
 * megabytes.
 */
#include "process_memory.h"

#include <fstream>
#include <string>

double varelon::ProcessMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon rules out longer names: "VmR" does not match "VmRSS:".
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}
