#pragma once

#include "platform/engine/async/routine.h"

#include <coroutine>
#include <utility>

namespace varelon {

/// Something that a sequence or a task can `co_await`. Derive from it to make a new kind of wait.
class Wait {
public:
    enum class Timing {
        /// Does not suspend when it is over already; otherwise tested once a frame, from the next frame on.
        Condition,
        /// Always suspends; tested once a frame, from the next frame on.
        Pause,
        /// Ends late in this very frame, after every LateUpdate.
        EndOfFrame,
        /// A Condition that a task also tests in this frame, so that a chain of tasks unwinds at once.
        TaskResult,
    };

    explicit Wait(Timing timing = Timing::Condition) : timing(timing) {}
    virtual ~Wait() = default;

    virtual bool IsOver() = 0;

    Timing GetTiming() const {
        return timing;
    }

    bool await_ready() const {
        return false;
    }

    template <std::derived_from<RoutinePromise> Promise>
    bool await_suspend(std::coroutine_handle<Promise> waiting) {
        return Suspends(*waiting.promise().routine, waiting, Promise::kKind);
    }

    void await_resume() const {}

private:
    bool Suspends(Routine& routine, std::coroutine_handle<> waiting, Routine::Kind kind);

    Timing timing;
};

class [[nodiscard]] NextFrame final : public Wait {
public:
    NextFrame() : Wait(Timing::Pause) {}

    bool IsOver() override {
        return true;
    }
};

class [[nodiscard]] EndOfFrame final : public Wait {
public:
    EndOfFrame() : Wait(Timing::EndOfFrame) {}

    bool IsOver() override {
        return true;
    }
};

/// Game time, which follows the time scale.
/// In a sequence, even a wait of 0 lasts until after the next frame's bus flush; a task resumes before it.
class [[nodiscard]] Seconds final : public Wait {
public:
    explicit Seconds(double seconds);
    bool IsOver() override;

private:
    double end;
};

/// Real time, whatever the time scale.
class [[nodiscard]] RealSeconds final : public Wait {
public:
    explicit RealSeconds(double seconds);
    bool IsOver() override;

private:
    double end;
};

/// Waits for a condition, tested once a frame. It costs no frame when the condition already holds.
template <class Condition>
class [[nodiscard]] Until final : public Wait {
public:
    explicit Until(Condition condition) : condition(std::move(condition)) {}

    bool IsOver() override {
        return static_cast<bool>(condition());
    }

private:
    Condition condition;
};

} // namespace varelon
