#pragma once

#include "platform/engine/async/task.h"
#include "platform/engine/component.h"
#include "platform/library/date_time.h"

#include <optional>

namespace varelon {

/// What TimeManager needs of the backend.
class IServerClock {
public:
    virtual ~IServerClock() = default;

    /// The server's time, in UTC.
    virtual Task<DateTime> GetTime() = 0;
};

/// The time by which hearts, gifts and offers run. It is the device's until the server has answered, which is
/// asked at sign-in and on every resume; from then on, setting the device's clock changes nothing.
class TimeManager final : public Component {
public:
    /// Without a server it stays on the device's clock.
    explicit TimeManager(IServerClock* server);

    /// In UTC. It moves once a frame.
    DateTime CurrentTime() const {
        return currentTime;
    }

private:
    struct Anchor {
        DateTime serverTime;
        /// The real time of the run at which the answer arrived.
        double timeOffset = 0;
    };

    void Update() override;
    void OnPause(bool paused) override;

    void OnLogin();
    void Refresh();
    void OnServerTime(const Task<DateTime>& answer);

    IServerClock* server;
    std::optional<Anchor> anchor;
    DateTime currentTime;
    bool ready = false;
};

} // namespace varelon
