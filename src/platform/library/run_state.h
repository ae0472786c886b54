#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace varelon {

namespace detail {
std::recursive_mutex& RunStateMutex();
void AtEndOfRun(void (*destroy)());
} // namespace detail

/// The one `T` of this run of the game, made on first use (from any thread) and destroyed when the engine
/// ends. Every process-wide facility keeps its state here and nowhere else, so a process can launch the game
/// many times.
template <class T>
T& RunState() {
    static std::atomic<T*> instance = nullptr;
    if (T* known = instance.load(std::memory_order_acquire)) return *known;

    const std::scoped_lock lock(detail::RunStateMutex());
    if (!instance.load()) {
        instance = std::make_unique<T>().release();
        detail::AtEndOfRun([] {
            std::default_delete<T>()(instance.load());
            instance = nullptr;
        });
    }
    return *instance.load();
}

/// Destroys all run state, newest first. The engine calls it as it starts and as it ends.
void ResetRunState();

} // namespace varelon
