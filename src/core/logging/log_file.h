#pragma once

#include "platform/library/log.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace varelon {

/// The half of Logger that other threads use: it stamps entries, gathers them and appends them to one file.
class LogFile final : public ILogHandler {
public:
    explicit LogFile(std::filesystem::path path) : path(std::move(path)) {}

    const std::filesystem::path& Path() const {
        return path;
    }

    void ForwardTo(std::shared_ptr<ILogHandler> handler);
    void Write(const LogEntry& entry) override;

    /// Reports nothing: text that cannot be written stays for the next time.
    void Flush();

    /// The file and whatever could not be added to it.
    std::string ReadAll();

private:
    void FlushLocked();

    const std::filesystem::path path;

    /// Held across the disk work, to keep flushes in order. Logging never waits for it.
    std::mutex fileMutex;

    std::mutex bufferMutex;
    std::string buffer;
    std::shared_ptr<ILogHandler> next;
};

} // namespace varelon
