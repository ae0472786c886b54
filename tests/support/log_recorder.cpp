/*
 * Puts its own handler in the log's place for as long as it lives. The handler keeps every message
 * for counting and the errors once more for taking, with one mutex over both lists.
 */
#include "support/log_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace varelon {

class LogRecorder::Handler final : public ILogHandler {
public:
    void Write(const LogEntry& entry) override {
        const std::scoped_lock lock(mutex);
        messages.push_back(entry.message);
        if (entry.type == LogType::Error || entry.type == LogType::Exception) errors.push_back(entry.message);
    }

    std::mutex mutex;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
};

// The handler is declared before the previous one and so is built first, ready to be passed to
// SetHandler.
LogRecorder::LogRecorder() : handler(std::make_shared<Handler>()), previous(Log::SetHandler(handler)) {}

LogRecorder::~LogRecorder() {
    // The old handler returns first, so the failures are reported with this one out of the log's
    // way.
    Log::SetHandler(previous);
    for (const std::string& error : TakeErrors()) {
        ADD_FAILURE() << "Unexpected error in the log: " << error;
    }
}

int LogRecorder::Count(std::string_view text) const {
    const std::scoped_lock lock(handler->mutex);
    const auto mentions = [&](const std::string& message) { return message.find(text) != std::string::npos; };
    return static_cast<int>(std::ranges::count_if(handler->messages, mentions));
}

std::vector<std::string> LogRecorder::TakeErrors() {
    const std::scoped_lock lock(handler->mutex);
    // Only the errors are emptied; Count still finds the messages that were taken.
    return std::exchange(handler->errors, {});
}

} // namespace varelon
