#pragma once

#include "platform/di/service.h"
#include "platform/engine/async/sequence.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace varelon {

class ILogHandler;
class LogFile;

/// Keeps a copy of the log in "playerlog.log" in the data folder, with those of the three runs before.
/// Lines gather in memory and are written by a worker every 30 seconds, and when the game pauses or quits.
class Logger final : public Service {
public:
    static constexpr int kFlushTimeMS = 30'000;
    static constexpr int kLogBufferCount = 3;

    Logger();
    ~Logger() override;

    /// Rotates the files of earlier runs and takes over the log. The handler before still gets every entry.
    void Initialize();

    void StartLogger();
    /// Ends the periodic flush, and flushes.
    void StopLogger();

    /// Text that cannot be written is kept for the next flush.
    void Flush();

    /// All of this run so far.
    std::string GetLogContents();
    /// The log of so many runs ago, if it was kept.
    std::optional<std::string> GetPreviousLogContents(int runsAgo) const;

private:
    std::filesystem::path CopyPath(int runsAgo) const;
    void RotateFiles() const;
    Sequence FlushPeriodically();

    std::filesystem::path output;
    std::shared_ptr<LogFile> file;
    std::shared_ptr<ILogHandler> defaultLogger;
    SequenceHandle periodicFlush;
    bool installed = false;
};

} // namespace varelon
