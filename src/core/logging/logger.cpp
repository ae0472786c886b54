#include "core/logging/logger.h"

#include "core/logging/log_file.h"
#include "platform/engine/async/workers.h"
#include "platform/engine/engine.h"
#include "platform/library/disk/files.h"

namespace varelon {

namespace fs = std::filesystem;

Logger::Logger()
    : output(Folders::Data() / "playerlog"), file(std::make_shared<LogFile>(output.string() + ".log")) {}

Logger::~Logger() {
    if (!installed) return;

    // Once more, for what was logged while the scenes closed.
    Flush();
    Log::SetHandler(defaultLogger);
}

void Logger::Initialize() {
    if (std::exchange(installed, true)) return;

    RotateFiles();
    Log::Info("Initializing log output file at {}", output.string());

    defaultLogger = Log::SetHandler(file);
    file->ForwardTo(defaultLogger);

    StartLogger();
    Engine::Current().quitting.Add(*this, &Logger::StopLogger);

    // No frames run behind a minimised window, so the periodic flush would never come.
    Engine::Current().pauseChanged.Add(*this, [this](bool paused) {
        if (paused) Flush();
    });
}

void Logger::StartLogger() {
    RestartSequence(*this, periodicFlush, FlushPeriodically());
}

void Logger::StopLogger() {
    periodicFlush.Stop();
    Flush();
}

void Logger::Flush() {
    file->Flush();
}

std::string Logger::GetLogContents() {
    return file->ReadAll();
}

std::optional<std::string> Logger::GetPreviousLogContents(int runsAgo) const {
    if (!fs::exists(CopyPath(runsAgo))) return std::nullopt;
    return ReadTextFile(CopyPath(runsAgo));
}

fs::path Logger::CopyPath(int runsAgo) const {
    return fmt::format("{}.{}.log", output.string(), runsAgo);
}

void Logger::RotateFiles() const {
    // A copy that is missing or cannot be moved is no reason not to start the game.
    std::error_code ignored;
    if (!fs::exists(file->Path(), ignored)) return;

    fs::remove(CopyPath(kLogBufferCount), ignored);
    for (int copy = kLogBufferCount - 1; copy >= 1; --copy) {
        fs::rename(CopyPath(copy), CopyPath(copy + 1), ignored);
    }
    fs::rename(file->Path(), CopyPath(1), ignored);
}

Sequence Logger::FlushPeriodically() {
    while (true) {
        co_await RealSeconds(kFlushTimeMS / 1000.0);
        RunOnWorker([file = file] { file->Flush(); });
    }
}

} // namespace varelon
