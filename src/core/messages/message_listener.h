#pragma once

#include "core/messages/registration.h"

#include <functional>
#include <mutex>
#include <vector>

namespace varelon {

/// What MessageCenter asks of one id. Its header gives the rules.
class IMessageListener {
public:
    virtual ~IMessageListener() = default;

    virtual void AddListener(Registration registration) = 0;
    virtual void RemoveListener(const Owner& owner, HandlerKey handler) = 0;
    virtual void RemoveListeners(const Owner& owner) = 0;

    /// From any thread.
    virtual void QueueMessage(Payload payload) = 0;

    /// Delivers the messages that are waiting now. From inside one of its own callbacks it does nothing.
    virtual void PurgeQueue() = 0;
};

/// The callbacks and the waiting messages of one id.
class MessageListener final : public IMessageListener {
public:
    explicit MessageListener(MessageID id) : id(id) {}

    void AddListener(Registration registration) override;
    void RemoveListener(const Owner& owner, HandlerKey handler) override;
    void RemoveListeners(const Owner& owner) override;
    void QueueMessage(Payload payload) override;
    void PurgeQueue() override;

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
