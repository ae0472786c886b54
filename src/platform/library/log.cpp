/*
 * Hands each log entry to one process-wide handler, which a mutex guards and SetHandler replaces.
 * The handler in place at the start prints to standard error and drops entries of type Info.
 * Exceptions are first turned into text by MessageOf.
 */
#include "platform/library/log.h"

#include <cstdio>
#include <mutex>

namespace varelon {
namespace {

class ConsoleHandler final : public ILogHandler {
public:
    void Write(const LogEntry& entry) override {
        if (entry.type == LogType::Info) return;

        const auto kind = entry.type == LogType::Warning ? "warning" : "error";
        const auto origin = entry.origin.empty() ? "" : fmt::format(" (in {})", entry.origin);
        std::fputs(fmt::format("{}: {}{}\n", kind, entry.message, origin).c_str(), stderr);
    }
};

// Not run state: a test listens to the log from before the engine starts until after it has ended.
std::mutex handlerMutex;
std::shared_ptr<ILogHandler> currentHandler = std::make_shared<ConsoleHandler>();

} // namespace

void Log::Write(const LogEntry& entry) {
    // The lock covers only the copying of the pointer. The copy keeps the handler alive should
    // another thread replace it meanwhile, and the handler may itself log without deadlocking on
    // this mutex.
    std::unique_lock lock(handlerMutex);
    const auto handler = currentHandler;
    lock.unlock();

    if (handler) handler->Write(entry);
}

std::shared_ptr<ILogHandler> Log::SetHandler(std::shared_ptr<ILogHandler> handler) {
    const std::scoped_lock lock(handlerMutex);
    return std::exchange(currentHandler, std::move(handler));
}

void Log::Exception(const std::exception_ptr& exception, std::string_view origin) {
    Write({LogType::Exception, MessageOf(exception), std::string(origin)});
}

std::string MessageOf(const std::exception_ptr& exception) {
    // Rethrowing a null pointer is undefined, so it is answered first.
    if (!exception) return "";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "An exception of an unknown type";
    }
}

} // namespace varelon
