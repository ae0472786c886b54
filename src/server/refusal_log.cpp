/*
 * Logs the first refusal of a cause and address at once and counts the repeats in a window. Note
 * opens and counts, Flush reports the counts and closes the quiet windows. Both share the map
 * under one mutex and write to the log only after letting go of it. Counts appear only when Flush
 * is called.
 */
#include "server/refusal_log.h"

#include "platform/library/log.h"

#include <vector>

namespace varelon::server {

namespace {

/// Past this many causes and addresses at once, new addresses are counted together.
constexpr std::size_t kMostWindows = 4096;
constexpr std::string_view kOtherAddresses = "other addresses";

} // namespace

RefusalLog::RefusalLog(Clock::duration interval) : interval(interval) {}

void RefusalLog::Note(std::string_view cause, std::string_view address, std::string message,
                      Clock::time_point now) {
    std::pair<std::string, std::string> key{std::string(cause), std::string(address)};
    {
        const std::scoped_lock lock(mutex);
        auto found = windows.find(key);
        // A new pair that meets a full map falls back on its cause's shared window. That one may
        // still be added, so the map can pass the limit by one window for each cause.
        if (found == windows.end() && windows.size() >= kMostWindows) {
            key.second = kOtherAddresses;
            found = windows.find(key);
        }
        if (found != windows.end()) {
            ++found->second.more;
            return;
        }
        if (key.second == kOtherAddresses) message += " (one of many addresses)";
        windows.emplace(std::move(key), Window{message, now, 0});
    }
    Log::Warning("{}", message);
}

void RefusalLog::Flush(Clock::time_point now, bool everything) {
    std::vector<std::string> lines;
    {
        const std::scoped_lock lock(mutex);
        for (auto window = windows.begin(); window != windows.end();) {
            Window& open = window->second;
            if (!everything && now - open.start < interval) {
                ++window;
                continue;
            }
            if (open.more > 0) {
                const auto seconds = std::chrono::duration<double>(now - open.start).count();
                lines.push_back(
                    fmt::format("{} ({} more times in {:.1f} s)", open.message, open.more, seconds));
                // A window that was still busy opens the next, whose first line this one was.
                open.more = 0;
                open.start = now;
                ++window;
            } else {
                // Nothing was counted since the window's first line, so it goes, and the next
                // refusal is logged at once.
                window = windows.erase(window);
            }
        }
    }
    for (const std::string& line : lines)
        Log::Warning("{}", line);
}

} // namespace varelon::server
