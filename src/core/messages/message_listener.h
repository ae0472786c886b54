#pragma once

#include "core/messages/registration.h"

#include <functional>
#include <mutex>
#include <vector>

namespace varelon {

/// The callbacks and the waiting messages of one id. For MessageCenter, whose header gives the rules.
class MessageListener {
public:
    explicit MessageListener(MessageID id) : id(id) {}

    void AddListener(Registration registration);
    void RemoveListener(const Owner& owner, HandlerKey handler);
    void RemoveListeners(const Owner& owner);

    /// From any thread.
    void QueueMessage(Payload payload);

    /// Delivers the messages that are waiting now. From inside one of its own callbacks it does nothing.
    void PurgeQueue();

private:
    struct Group {
        TypeId heardAs;
        std::vector<Registration> registrations;
    };

    void SendMessage(const Payload& payload);
    void ChangeListeners(std::function<void()> change);

    MessageID id;
    std::vector<Group> listeners;

    std::mutex queueMutex;
    std::vector<Payload> messageQueue;

    bool purgingMessages = false;
    /// Changes asked for during a delivery wait here, so that the delivery needs no copy of the listeners.
    std::vector<std::function<void()>> onSendComplete;
};

} // namespace varelon
