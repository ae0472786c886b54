#pragma once

#include "core/messages/message_id.h"
#include "platform/library/type_id.h"

#include <memory>
#include <utility>

namespace varelon {

/// The payload of one message, whatever its type.
class Payload {
public:
    /// No payload at all, which is not the same as a null pointer of some type.
    Payload() = default;

    template <class Form, class Value>
    static Payload Of(Value&& value) {
        return {TypeId::Of<Form>(), std::make_shared<Form>(std::forward<Value>(value))};
    }

    explicit operator bool() const {
        return value != nullptr;
    }

    TypeId Type() const {
        return type;
    }

    /// Null when it is of another type.
    template <class Form>
    const Form* As() const {
        return type == TypeId::Of<Form>() ? static_cast<const Form*>(value.get()) : nullptr;
    }

private:
    Payload(TypeId type, std::shared_ptr<const void> value) : type(type), value(std::move(value)) {}

    TypeId type = TypeId::Of<void>();
    std::shared_ptr<const void> value;
};

/// Whether the catalogue lists that payload type for the id.
bool Carries(MessageID id, TypeId form);

} // namespace varelon
