#pragma once

#include "platform/engine/component.h"

#include <utility>

namespace varelon {

/// Runs sequences that are to go on for the whole run, whatever becomes of whoever starts them.
/// A member function of an Owner still ends with that object.
class CoroutineHelper final : public Component {
public:
    SequenceHandle RunCoroutine(Sequence sequence) {
        return StartSequence(std::move(sequence));
    }

    /// When run, starts the sequence here and waits for its end. Stopping the waiter does not stop it.
    Sequence RunCoroutineImmediate(Sequence sequence) {
        co_await RunCoroutine(std::move(sequence));
    }
};

} // namespace varelon
