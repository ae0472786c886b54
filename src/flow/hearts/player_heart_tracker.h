#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/progress_records.h"
#include "platform/di/service.h"
#include "platform/library/date_time.h"
#include "ui/player/player_widgets.h"

#include <chrono>
#include <cstdint>

namespace varelon {

class IPlayerHeartHandler;
class TimeManager;

/// The player's lives, as the client sees them. It keeps a copy of the heart record, spends a heart at every
/// board start, and once a heart is due asks the server, which alone grants it, to count them again. The
/// displays ask it how long the next heart takes.
class PlayerHeartTracker final : public Service, public IDataListener<PlayerHearts>, public IHeartCountdown {
public:
    static constexpr std::uint8_t kMaxHearts = 5;
    /// Half an hour.
    static constexpr Duration kTicksPerHeart = std::chrono::duration_cast<Duration>(std::chrono::minutes(30));

    PlayerHeartTracker(const TimeManager& timeManager, IPlayerHeartHandler& heartHandler);

    void Init() override;
    void Dispose() override;

    std::uint8_t CurrentHearts() const {
        return currentHearts.hearts;
    }

    /// Zero when the count is exactly full; never below zero.
    Duration TimeToNextHeart() const override;

    void DataUpdated(PlayerHearts record) override;

    /// A recount is being asked of the server.
    bool IsWaiting() const {
        return waiting;
    }

private:
    void OnPlayerUpdated();
    void OnLoggedOut();
    void OnTick();
    void OnBoardStarted();
    void ListenWhileSignedIn(bool listen);

    const TimeManager& timeManager;
    IPlayerHeartHandler& heartHandler;
    Duration heartTime{};
    PlayerHearts currentHearts;
    bool waiting = false;
};

} // namespace varelon
