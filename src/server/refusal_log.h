#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace varelon::server {

/// The server's warnings about what it refuses, summarised: a client that repeats a refused request
/// thousands of times a second must not fill the disk with the same line. The first refusal of a cause
/// from an address is logged at once; the rest within the interval are counted and logged as one line with
/// their count when the interval ends, so each cause and address costs at most one line an interval.
/// Any thread may use it.
class RefusalLog {
public:
    using Clock = std::chrono::steady_clock;

    explicit RefusalLog(Clock::duration interval);

    /// A refusal of the cause (a short name of its kind) from the address; `message` is the whole line.
    void Note(std::string_view cause, std::string_view address, std::string message,
              Clock::time_point now = Clock::now());

    /// Logs the counts of the intervals that have ended by `now`, and forgets the causes that went quiet.
    /// `everything` logs every count, as at the end of a run.
    void Flush(Clock::time_point now = Clock::now(), bool everything = false);

    Clock::duration Interval() const {
        return interval;
    }

private:
    struct Window {
        std::string message;
        Clock::time_point start;
        std::size_t more = 0;
    };

    Clock::duration interval;
    std::mutex mutex;
    /// By cause and address. A client with ever new addresses shares one window for each cause once there
    /// are this many.
    std::map<std::pair<std::string, std::string>, Window> windows;
};

} // namespace varelon::server
