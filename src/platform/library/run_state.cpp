#include "platform/library/run_state.h"

#include <vector>

namespace varelon {
namespace {

/// State made with no engine around, as in a tool, is destroyed when the process ends.
struct Registry {
    ~Registry() {
        DestroyAll();
    }

    void DestroyAll() {
        while (const auto destroy = TakeNewest()) {
            destroy();
        }
    }

    // Not destroyed under the lock: a destructor may wait for a thread that is asking for other state.
    auto TakeNewest() -> void (*)() {
        const std::scoped_lock lock(mutex);
        if (destroyers.empty()) return nullptr;
        const auto newest = destroyers.back();
        destroyers.pop_back();
        return newest;
    }

    std::recursive_mutex mutex;
    std::vector<void (*)()> destroyers;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

std::recursive_mutex& detail::RunStateMutex() {
    return TheRegistry().mutex;
}

void detail::AtEndOfRun(void (*destroy)()) {
    TheRegistry().destroyers.push_back(destroy);
}

void ResetRunState() {
    TheRegistry().DestroyAll();
}

} // namespace varelon
