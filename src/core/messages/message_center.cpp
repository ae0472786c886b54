/*
 * Holds the state of the bus and routes each call to the listener object of its id. Adding a
 * listener creates that object on demand and notes it in the flush order, while queueing only
 * looks it up and drops the message if there is none. Initialize hangs a timer on a long-lived
 * node, and the timer then calls PurgeQueue, which lets each id deliver what it has waiting.
 */
#include "core/messages/message_center.h"

#include "core/messages/message_listener.h"
#include "core/messages/message_timer.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/run_state.h"
#include "platform/library/text/enum_names.h"

#include <fmt/format.h>

#include <mutex>
#include <stdexcept>

namespace varelon {
namespace {

struct Bus {
    /// Null until the id has been listened to. Any thread may ask.
    IMessageListener* Find(MessageID id) {
        // Guards only the lookup. The pointer is used after the lock is gone, which works because
        // a filled slot is not replaced or emptied.
        const std::scoped_lock lock(mutex);
        return messageListeners.at(static_cast<std::size_t>(id)).get();
    }

    /// Null before the bus is initialised.
    IMessageListener* FindOrAdd(MessageID id) {
        if (!initialized) return nullptr;

        const std::scoped_lock lock(mutex);
        auto& listener = messageListeners.at(static_cast<std::size_t>(id));
        if (!listener) {
            listener = std::make_unique<MessageListener>(id);
            // Noted once, when the slot is filled, so each id has one place in the order however
            // many listeners it gets. The slot owns the object and this pointer only borrows it.
            flushOrder.push_back(listener.get());
        }
        return listener.get();
    }

    bool initialized = false;
    std::mutex mutex;
    std::array<std::unique_ptr<IMessageListener>, kMessageIDCount> messageListeners;
    std::vector<IMessageListener*> flushOrder;
};

} // namespace

void MessageCenter::Initialize() {
    // The exchange sets the flag and returns its old value, so a second call leaves here before it
    // can add a second timer and flush twice a frame.
    if (std::exchange(RunState<Bus>().initialized, true)) return;

    Node& node = SceneManager::Current().RunLong().Root().AddChild("MessageCenter");
    node.Add<MessageTimer>().Initialize(&PurgeQueue);
}

void MessageCenter::AddAnyListener(MessageID id, Callback<void(const Payload&)> callback) {
    Add(id, {TypeId::Of<Payload>(), {}, std::move(callback)});
}

void MessageCenter::RemoveListener(MessageID id, const Owner& owner) {
    if (auto* listener = RunState<Bus>().FindOrAdd(id)) listener->RemoveListeners(owner);
}

void MessageCenter::PurgeQueue() {
    const auto& flushOrder = RunState<Bus>().flushOrder;

    // Counted first: an id that is first listened to during this flush joins the next one.
    const std::size_t count = flushOrder.size();
    // Goes by index because a callback may listen to a new id, and the push_back that follows can
    // move the vector's storage and break an iterator. With 3 ids at the start and a fourth added
    // on the way, the loop still ends after index 2.
    for (std::size_t i = 0; i < count; ++i) {
        flushOrder[i]->PurgeQueue();
    }
}

void MessageCenter::RequireForm(MessageID id, TypeId form) {
    if (Carries(id, form)) return;
    throw std::invalid_argument(
        fmt::format("Message {} does not carry a {}: see the message catalogue.", EnumName(id), form.Name()));
}

void MessageCenter::Queue(MessageID id, Payload payload, Delivery delivery) {
    IMessageListener* listener = RunState<Bus>().Find(id);
    if (!listener) return;

    listener->QueueMessage(std::move(payload));
    // Delivers the whole queue of the id, so older messages go out before this one.
    if (delivery == Delivery::Immediate) listener->PurgeQueue();
}

void MessageCenter::Add(MessageID id, Registration registration) {
    if (auto* listener = RunState<Bus>().FindOrAdd(id)) listener->AddListener(std::move(registration));
}

void MessageCenter::RemoveListener(MessageID id, const Owner& owner, HandlerKey handler) {
    if (auto* listener = RunState<Bus>().FindOrAdd(id)) listener->RemoveListener(owner, handler);
}

} // namespace varelon
