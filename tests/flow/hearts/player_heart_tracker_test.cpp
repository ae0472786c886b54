/*
 * Tests the heart tracker against a fake record handler and a clock the test can shift. Record
 * changes reach the tracker through its listener, while sign-in, board starts and the
 * once-a-second tick reach it as queued messages, which need a step to be delivered. The tests
 * then read the tracker's count and time left, and count the calls that the handler received.
 */
#include "backend/caches/record_handlers.h"
#include "core/bus_test.h"
#include "core/time/time_manager.h"
#include "flow/hearts/player_heart_tracker.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"

#include <gtest/gtest.h>

#include <vector>

namespace varelon {
namespace {

using namespace std::chrono_literals;

/// The heart record as the server would keep it, with each call to it left open until the test answers.
struct FakeHeartHandler final : Owner, IPlayerHeartHandler {
    PlayerHearts GetData() const override {
        return record;
    }

    // A new listener hears the current record at once, so it need not wait for the first change.
    void RegisterListener(Handle<IDataListener<PlayerHearts>> added) override {
        listener = added;
        if (auto* live = listener.Get()) live->DataUpdated(record);
    }

    void UnregisterListener(Handle<IDataListener<PlayerHearts>>) override {
        listener = {};
    }

    // Counts the call even at zero hearts but lowers the record only above zero, since 0 - 1 would
    // wrap to 255 in eight bits. The time of the last change stays as it was. Unlike a recount,
    // this is answered at once.
    Task<PlayerHearts> ConsumeHeart() override {
        ++consumed;
        if (record.hearts > 0) Announce({static_cast<std::uint8_t>(record.hearts - 1), record.heartsUsedAt});
        return Answered();
    }

    Task<PlayerHearts> RestoreHeart() override {
        return Answered();
    }

    // Leaves the request open; a test ends it through the matching entry in recounts, with a
    // result or a fault.
    Task<PlayerHearts> UpdateHearts() override {
        recounts.emplace_back();
        return recounts.back().GetTask();
    }

    void Announce(PlayerHearts changed) {
        record = changed;
        if (auto* live = listener.Get()) live->DataUpdated(record);
    }

    Task<PlayerHearts> Answered() const {
        TaskSource<PlayerHearts> answer;
        answer.SetResult(record);
        return answer.GetTask();
    }

    PlayerHearts record;
    Handle<IDataListener<PlayerHearts>> listener;
    int consumed = 0;
    std::vector<TaskSource<PlayerHearts>> recounts;
};

std::int64_t MillisecondsAt(DateTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time - kUnixEpoch).count();
}

class Hearts : public BusTest {
public:
    Hearts() : timeManager(AddNode("Time").Add<TimeManager>()) {
        // The order matters: the tracker is initialised before the player message is queued, so
        // that it is listening when the step delivers it.
        Step();
        tracker.emplace(timeManager, handler);
        tracker->Init();
        MessageCenter::QueueMessage<MessageID::PlayerUpdated>(PlayerData{});
        Step();
    }

    ~Hearts() override {
        tracker->Dispose();
    }

    /// A record of `hearts` whose last change lies `ago` before now.
    void Holding(std::uint8_t hearts, Duration ago) {
        handler.Announce({hearts, MillisecondsAt(timeManager.CurrentTime() - ago)});
    }

    /// The clock moves on and the once-a-second tick comes.
    void Pass(Duration time) {
        // The clock is shifted and stepped first, so that the tick already finds the new time.
        Clock::ShiftUtc(time);
        Step();
        MessageCenter::QueueMessage<MessageID::Tick>(1);
        Step();
    }

    const TimeManager& timeManager;
    FakeHeartHandler handler;
    // Declared after the handler and the time manager it was given, so it is destroyed before the
    // handler.
    std::optional<PlayerHeartTracker> tracker;
};

TEST_F(Hearts, AFullCountAsksNothingAndNeedsNoTime) {
    Holding(5, 3h);
    Pass(1s);
    EXPECT_TRUE(handler.recounts.empty());
    EXPECT_EQ(tracker->TimeToNextHeart(), Duration::zero());
    EXPECT_EQ(tracker->CurrentHearts(), 5);
}

TEST_F(Hearts, AHeartIsAskedForOnceAtHalfAnHourAndAgainOnlyAfterThatRequestEnds) {
    Holding(4, 29min);
    Pass(1s);
    EXPECT_TRUE(handler.recounts.empty());
    // A heart takes 30 minutes; 29 minutes and 1 second are gone, which leaves 59 seconds. The
    // tolerance allows for real time passing during the test.
    EXPECT_NEAR(std::chrono::duration<double>(tracker->TimeToNextHeart()).count(), 59, 1.5);

    // Now 30 minutes and 1 second have passed, so the tick asks. The two ticks after it must not
    // ask again while that request is open.
    Pass(1min);
    ASSERT_EQ(handler.recounts.size(), 1u);
    EXPECT_EQ(tracker->TimeToNextHeart(), Duration::zero());
    Pass(1s);
    Pass(1s);
    EXPECT_EQ(handler.recounts.size(), 1u);

    // A failed recount is tried again at the next tick.
    handler.recounts[0].SetFault(std::make_exception_ptr(std::runtime_error("offline")));
    // The tracker notices the fault in this step and stops waiting, but asks again only with a
    // tick.
    Step();
    EXPECT_FALSE(tracker->IsWaiting());
    Pass(1s);
    ASSERT_EQ(handler.recounts.size(), 2u);

    // The server grants the heart; the next one is half an hour away.
    Holding(5, 0s);
    handler.recounts[1].SetResult(handler.record);
    Step();
    EXPECT_EQ(tracker->CurrentHearts(), 5);
    // Five hearts are the cap, so even a full hour brings no further request.
    Pass(1h);
    EXPECT_EQ(handler.recounts.size(), 2u);
}

TEST_F(Hearts, ACountAboveTheCapIsNeverRecountedYetStillShowsATimeLeft) {
    Holding(7, 10min);
    Pass(2h);
    EXPECT_TRUE(handler.recounts.empty());
    // Two hours have gone by, so the record is set anew: 30 - 10 leaves 20 minutes, or 1200
    // seconds.
    Holding(7, 10min);
    EXPECT_NEAR(std::chrono::duration<double>(tracker->TimeToNextHeart()).count(), 20 * 60, 1.5);
}

TEST_F(Hearts, EveryBoardStartSpendsAHeartEvenAtNoneLeft) {
    Holding(1, 0s);
    MessageCenter::QueueMessage<MessageID::BoardStarted>(std::shared_ptr<PuzzleBoard>{});
    Step();
    EXPECT_EQ(tracker->CurrentHearts(), 0);

    // However often the player record changes, a start spends one heart.
    MessageCenter::QueueMessage<MessageID::PlayerUpdated>(PlayerData{});
    MessageCenter::QueueMessage<MessageID::PlayerUpdated>(PlayerData{});
    Step();
    MessageCenter::QueueMessage<MessageID::BoardStarted>(std::shared_ptr<PuzzleBoard>{});
    Step();
    // Both starts reached the handler, the second with no heart left, and the count stayed at 0
    // without wrapping.
    EXPECT_EQ(handler.consumed, 2);
    EXPECT_EQ(tracker->CurrentHearts(), 0);
}

TEST_F(Hearts, SigningOutEmptiesTheCountAndStopsListening) {
    Holding(2, 1h);
    MessageCenter::QueueMessage<MessageID::PlayerLoggedOut>(true);
    Step();
    EXPECT_EQ(tracker->CurrentHearts(), 0);

    // Two hearts unchanged for over an hour would be due for a recount at this tick, and the board
    // start would spend one. After signing out neither call may reach the handler.
    Pass(1h);
    MessageCenter::QueueMessage<MessageID::BoardStarted>(std::shared_ptr<PuzzleBoard>{});
    Step();
    EXPECT_TRUE(handler.recounts.empty());
    EXPECT_EQ(handler.consumed, 0);
}

} // namespace
} // namespace varelon
