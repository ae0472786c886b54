/*
 * Keeps the callbacks and the waiting messages of one id and brings them together. Messages enter
 * a locked queue from any thread, and PurgeQueue takes them out as one batch and sends them one by
 * one. While a message is being sent, changes to the listeners are put off and run right after it,
 * so the loops over the groups never see a vector change under them.
 */
#include "core/messages/message_listener.h"

#include "platform/library/log.h"
#include "platform/library/scope_exit.h"
#include "platform/library/text/enum_names.h"

#include <algorithm>

namespace varelon {

void MessageListener::AddListener(Registration registration) {
    ChangeListeners([this, registration = std::move(registration)] {
        // Listeners are grouped by the type they hear, so the order of delivery is not simply that
        // of registration. If handlers are added for type A, then B, then A again, both A handlers
        // run before the one for B.
        auto group = std::ranges::find(listeners, registration.heardAs, &Group::heardAs);
        if (group == listeners.end()) group = listeners.insert(group, {registration.heardAs});

        std::erase_if(group->registrations, [](const Registration& known) { return !known.callback; });
        group->registrations.push_back(registration);
    });
}

void MessageListener::RemoveListener(const Owner& owner, HandlerKey handler) {
    // The change may run only after the current delivery, when the owner may be gone. A plain
    // reference would then dangle, so a Handle is kept and tested first.
    ChangeListeners([this, owner = Handle(owner), handler] {
        if (!owner) return;

        for (auto& [_, registrations] : listeners) {
            const auto latest = std::find_if(registrations.rbegin(), registrations.rend(), [&](auto& known) {
                return known.handler == handler && known.callback.IsOwnedBy(*owner);
            });
            if (latest == registrations.rend()) continue;

            // A reverse iterator's base is one place further on. If the match is at index 1, base
            // points to index 2, and the step back gives the element to erase.
            registrations.erase(std::prev(latest.base()));
            return;
        }
    });
}

void MessageListener::RemoveListeners(const Owner& owner) {
    ChangeListeners([this, owner = Handle(owner)] {
        if (!owner) return;

        for (Group& group : listeners) {
            std::erase_if(group.registrations, [&](auto& known) { return known.callback.IsOwnedBy(*owner); });
        }
    });
}

void MessageListener::QueueMessage(Payload payload) {
    if (!payload) {
        Log::Error(
            "Null message queued as object on message {}!\nTo push a null object, pass it as a generic.",
            EnumName(id));
        return;
    }

    const std::scoped_lock lock(queueMutex);
    messageQueue.push_back(std::move(payload));
}

void MessageListener::PurgeQueue() {
    if (purgingMessages) return;

    std::vector<Payload> batch;
    {
        const std::scoped_lock lock(queueMutex);
        // Takes the batch and frees the lock before any callback runs, so a callback can queue for
        // this same id without a deadlock. If 2 messages wait and the first causes a third, the
        // batch still has 2 and the third stays for the next purge.
        batch.swap(messageQueue);
    }
    for (const Payload& payload : batch) {
        SendMessage(payload);
    }
}

void MessageListener::SendMessage(const Payload& payload) {
    purgingMessages = true;
    // Runs even when a callback throws, so the id is not left marked as busy. The flag is cleared
    // before the changes run, and the exchange empties the list first, so each change is applied
    // once.
    const ScopeExit finish([this] {
        purgingMessages = false;
        for (const auto& change : std::exchange(onSendComplete, {})) {
            change();
        }
    });

    for (const Group& group : listeners) {
        for (const Registration& registration : group.registrations) {
            registration.callback(payload);
        }
    }
}

void MessageListener::ChangeListeners(std::function<void()> change) {
    if (purgingMessages) {
        onSendComplete.push_back(std::move(change));
    } else {
        change();
    }
}

} // namespace varelon
