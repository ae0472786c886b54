/*
 * Turns entries into text in a buffer, which a flush appends to the file. bufferMutex covers only
 * work in memory; where both locks are needed fileMutex is taken first, so that threads cannot
 * deadlock.
 */
#include "core/logging/log_file.h"

#include "platform/engine/clock.h"
#include "platform/library/disk/files.h"
#include "platform/library/text/format.h"

namespace varelon {
namespace {

std::string TextOf(const LogEntry& entry) {
    const std::string stamp = Format("[{0:u}]\t", Clock::UtcNow());
    if (entry.type != LogType::Exception) return stamp + entry.message + '\n';

    return fmt::format("\n{}===== [EXCEPTION] =====\n{}\n{}\n=======================\n\n", stamp,
                       entry.message, entry.origin);
}

} // namespace

void LogFile::ForwardTo(std::shared_ptr<ILogHandler> handler) {
    const std::scoped_lock lock(bufferMutex);
    next = std::move(handler);
}

void LogFile::Write(const LogEntry& entry) {
    const std::string text = TextOf(entry);

    std::unique_lock lock(bufferMutex);
    buffer += text;
    const auto handler = next;
    // Forwarding happens unlocked, so a slow handler does not hold up other threads here.
    lock.unlock();

    if (handler) handler->Write(entry);
}

void LogFile::Flush() {
    const std::scoped_lock lock(fileMutex);
    FlushLocked();
}

std::string LogFile::ReadAll() {
    const std::scoped_lock fileLock(fileMutex);
    FlushLocked();
    const std::string written = std::filesystem::is_regular_file(path) ? ReadTextFile(path) : "";

    // fileMutex is still held, so no flush can move text between the two reads and no line is lost
    // or doubled.
    const std::scoped_lock bufferLock(bufferMutex);
    return written + buffer;
}

void LogFile::FlushLocked() {
    std::unique_lock lock(bufferMutex);
    const std::string text = std::exchange(buffer, {});
    lock.unlock();
    if (text.empty()) return;

    try {
        AppendToFile(path, text);
    } catch (const std::filesystem::filesystem_error&) {
        lock.lock();
        // Goes to the front, because lines logged during the failed write are already in the
        // buffer.
        buffer.insert(0, text);
    }
}

} // namespace varelon
