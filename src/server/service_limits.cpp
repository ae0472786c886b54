#include "server/service_limits.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace varelon::server {
namespace {

template <class T>
void Read(const char* name, T& limit) {
    limit = static_cast<T>(PositiveSetting(name, static_cast<std::int64_t>(limit)));
}

} // namespace

std::int64_t PositiveSetting(const char* name, std::int64_t fallback) {
    const char* set = std::getenv(name);
    if (set == nullptr || *set == '\0') return fallback;
    const std::string_view text(set);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
        throw std::runtime_error(
            fmt::format("{}={} is no limit: give a whole number above 0, such as {}", name, text, fallback));
    }
    return value;
}

ServiceLimits ServiceLimits::FromSettings() {
    ServiceLimits limits;
    Read("VARELON_MAX_RECORD_BYTES", limits.recordBytes);
    Read("VARELON_MAX_MAILBOX_PARCELS", limits.mailboxParcels);
    Read("VARELON_MAX_TAUNTS_PER_SENDER", limits.tauntsPerSender);
    Read("VARELON_MAX_UPLOADS_PER_DAY", limits.uploadsPerDay);
    Read("VARELON_MAX_UPLOAD_BYTES_PER_DAY", limits.uploadBytesPerDay);
    Read("VARELON_SCORE_CAP_FACTOR", limits.scoreCapFactor);
    Read("VARELON_HEART_RESTORE_GAP_MS", limits.heartRestoreGapMs);
    return limits;
}

} // namespace varelon::server
