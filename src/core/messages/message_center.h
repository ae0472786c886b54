#pragma once

#include "core/messages/payload_matching.h"
#include "core/messages/registration.h"

namespace varelon {

enum class Delivery {
    /// With the next flush, which comes once a frame, before any Update.
    Queued,
    /// Inside the call, after whatever else is waiting under that id. Main thread only.
    /// A message for the id that is being delivered just now is queued all the same.
    Immediate,
};

/// The message bus: senders and listeners meet here without knowing one another.
///
///     MessageCenter::AddListener<MessageID::TileMoved>(*this, &TurnCounter::OnTileMoved);
///     MessageCenter::QueueMessage<MessageID::TileMoved>(moveCount);
///     MessageCenter::QueueMessage<MessageID::BoardQuit>(true, Delivery::Immediate);
///
/// message_catalogue.h says what each id carries, and anything else does not compile.
///
/// - A flush takes the ids in the order they were first listened to, and each id's messages in the order they
///   were sent. A message sent during a flush arrives in the same one if its id is still to come.
/// - A message for an id that nobody has listened to yet is dropped, as is everything before Initialize.
/// - A listener added or removed during a delivery counts from that id's next message. One whose owner is
///   gone is never called, so there is no need to remove it.
/// - What a listener throws ends the delivery and goes to whoever asked for it. That id's remaining messages
///   are lost; those of other ids wait for the next flush.
/// - Any thread may queue a message. All else, and every callback, is on the main thread.
/// - The bus never logs a payload: some hold tokens.
class MessageCenter {
public:
    MessageCenter() = delete;

    /// Starts the bus for this run. A second call changes nothing.
    static void Initialize();

    /// A value is copied. For a Handle, the object itself will do: `QueueMessage<...>(*this)`.
    template <MessageID kId, detail::PayloadFor<kId> Value = detail::SoleForm<kId>>
    static void QueueMessage(Value&& payload, Delivery delivery = Delivery::Queued) {
        Queue(kId, Payload::Of<detail::FormSent<kId, Value>>(std::forward<Value>(payload)), delivery);
    }

    /// The handler is a member function of the owner, or a lambda. It takes one of the id's forms (by value
    /// or const reference), a pointer of the same kind to a base class or interface of it, or nothing.
    /// Added twice, it is called twice. To take nothing from an id with several forms, name the one to hear:
    /// `AddListener<MessageID::AdEngaged, AdVideoEngagement>(...)`.
    template <MessageID kId, class Form = detail::SoleForm<kId>, std::derived_from<Owner> O,
              detail::HandlerFor<kId, Form> Handler>
    static void AddListener(O& owner, Handler handler) {
        using Parameter = detail::HeardAs<Handler, Form>;
        Add(kId, Registration::For<detail::FormHeard<kId, Parameter>, Parameter>(owner, std::move(handler)));
    }

    /// Takes back the latest registration of that member function, if there is one.
    template <MessageID kId, class Handler>
        requires std::is_member_function_pointer_v<Handler>
    static void RemoveListener(const Owner& owner, Handler handler) {
        RemoveListener(kId, owner, KeyOf(handler));
    }

    /// Takes back all that the owner has registered for the id, lambdas included.
    template <MessageID kId>
    static void RemoveListener(const Owner& owner) {
        RemoveListener(kId, owner);
    }

    // ---- For an id that is only known at run time. The payload's type must be exactly one of the id's
    // forms; any other throws std::invalid_argument.

    template <class Form>
    static void QueueMessage(MessageID id, Form payload, Delivery delivery = Delivery::Queued) {
        RequireForm(id, TypeId::Of<Form>());
        Queue(id, Payload::Of<Form>(std::move(payload)), delivery);
    }

    template <std::derived_from<Owner> O, class Handler>
    static void AddListener(MessageID id, O& owner, Handler handler) {
        using Form = detail::HeardAs<Handler, void>;
        static_assert(!std::is_void_v<Form>, "The handler must take a payload, or use AddAnyListener.");
        RequireForm(id, TypeId::Of<Form>());
        Add(id, Registration::For<Form, Form>(owner, std::move(handler)));
    }

    /// Hears every form of the id. To show the payload in a text, see payload_format.h.
    static void AddAnyListener(MessageID id, Callback<void(const Payload&)> callback);

    static void RemoveListener(MessageID id, const Owner& owner);

    /// The flush of one frame.
    static void PurgeQueue();

private:
    static void RequireForm(MessageID id, TypeId form);
    static void Queue(MessageID id, Payload payload, Delivery delivery);
    static void Add(MessageID id, Registration registration);
    static void RemoveListener(MessageID id, const Owner& owner, HandlerKey handler);
};

} // namespace varelon
