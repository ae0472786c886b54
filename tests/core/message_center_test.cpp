/*
 * Exercises the message bus, which queues payloads by id and hands them to listeners on the main
 * thread. A step flushes the ids one after another in the order the bus came to know them, while
 * immediate delivery empties one id's queue at once. Static assertions settle at compile time
 * which payloads and handlers an id accepts; the tests then cover order, changes made during
 * delivery, lifetimes, errors and threads. Many of them use Record, which collects what an id
 * delivers in a list.
 */
#include "core/bus_test.h"
#include "core/messages/message_center.h"
#include "core/messages/message_listener.h"
#include "core/messages/wait_for_message.h"
#include "platform/engine/bundles/asset.h"
#include "platform/library/text/enum_names.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace varelon {

// Stand-ins for payload types of higher folders, which this program does not link.
class IPuzzleGoal : public Owner {};
class EnemyGoal : public IPuzzleGoal {};
class IPlayerBonusEffect {};

namespace {

using enum MessageID;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

// A call that does not compile makes this false instead of stopping the build, so forbidden
// payloads can be asserted as well.
template <MessageID kId, class Value>
constexpr bool kCanSend = requires(Value value) { MessageCenter::QueueMessage<kId>(value); };

template <MessageID kId, class... Parameter>
constexpr bool kCanHear = requires(Owner owner, void (Owner::*handler)(Parameter...)) {
    MessageCenter::AddListener<kId>(owner, handler);
};

static_assert(kCanSend<TileMoved, int> && kCanSend<TurnsChanged, std::uint8_t> &&
              kCanSend<PlaySFX, const char*>);
// Implicit conversions do not count: bool and float would turn into int, and int into a byte, but
// each is refused.
static_assert(!kCanSend<TileMoved, bool> && !kCanSend<TileMoved, float> && !kCanSend<TurnsChanged, int>);
static_assert(!kCanSend<BoardQuit, int> && !kCanSend<BoardQuit, const char*> && !kCanSend<BoardFailed, bool>);
// An object may be sent where its base is expected, but not a base where the derived class is
// required.
static_assert(kCanSend<GoalReady, EnemyGoal&> && !kCanSend<EnemyInitialized, IPuzzleGoal&>);
// A handler may leave the payload out altogether, but may not ask for another type.
static_assert(kCanHear<TileMoved, int> && kCanHear<TileMoved> && !kCanHear<TileMoved, bool>);
// A listener cannot narrow the payload to a derived class. An id with several forms needs a
// parameter that says which one is meant.
static_assert(!kCanHear<GoalReady, Handle<EnemyGoal>> && !kCanHear<SetBoonspark>);
static_assert(kCanHear<AdEngaged, const AdVideoEngagement&>,
              "A listener needs no more than the type's name.");

// Add uses the payload and Count ignores it, so a test can tell which registration was reached.
// With payloads 1, 10 and 100, each digit of the sum tells how often one message arrived.
struct Counter : Owner {
    void Count() {
        ++calls;
    }

    void Add(int amount) {
        sum += amount;
    }

    int calls = 0;
    int sum = 0;
};

using MessageBus = BusTest;

TEST_F(MessageBus, IdsAreFlushedInTheOrderTheyWereFirstListenedTo) {
    Texts heard;
    const auto note = [&](const std::string& text) { heard.push_back(text); };
    // The bus does not know this id yet, so the message is dropped.
    MessageCenter::QueueMessage<PlaySFX>("nobody listens yet");
    // There is nothing to remove, but the call makes the id known. That puts ShowDialog ahead of
    // PlaySFX and lets the next message wait for a listener.
    MessageCenter::RemoveListener<ShowDialog>(owner);
    MessageCenter::QueueMessage<ShowDialog>("kept, since the id is known");
    MessageCenter::AddListener<PlaySFX>(owner, note);
    MessageCenter::AddListener<ShowDialog>(owner, note);

    std::string text = "first sound";
    MessageCenter::QueueMessage<PlaySFX>(text);
    // The queue must hold its own copy, or the first message would now change too.
    text = "second sound";
    MessageCenter::QueueMessage<PlaySFX>(text);
    MessageCenter::QueueMessage<ShowDialog>("dialog");
    EXPECT_THAT(heard, IsEmpty());

    Step();
    EXPECT_THAT(heard, ElementsAre("kept, since the id is known", "dialog", "first sound", "second sound"));
}

TEST_F(MessageBus, AMessageSentDuringTheFlushArrivesInItOnlyIfItsIdIsStillToCome) {
    // Listening in this order fixes the flush order: Tick, TileMoved, HalfTick.
    const auto& earlier = Record<Tick>();
    MessageCenter::AddListener<TileMoved>(owner, [&](int count) {
        MessageCenter::QueueMessage<Tick>(count);
        MessageCenter::QueueMessage<HalfTick>(count);
        // This is sent from within the flush of its own id, so despite immediate delivery the 2
        // waits for the next step.
        if (count == 1) MessageCenter::QueueMessage<TileMoved>(2, Delivery::Immediate);
    });
    const auto& later = Record<HalfTick>();

    MessageCenter::QueueMessage<TileMoved>(1);
    Step();
    EXPECT_THAT(earlier, IsEmpty());
    EXPECT_THAT(later, ElementsAre(1));

    Step();
    // The Tick for 2 was queued after Tick's turn had passed once more, so it waits for a third
    // step, while HalfTick still comes after TileMoved and has both.
    EXPECT_THAT(earlier, ElementsAre(1));
    EXPECT_THAT(later, ElementsAre(1, 2));
}

TEST_F(MessageBus, ImmediateDeliveryEmptiesThatIdsQueueAndNoOther) {
    const auto& moves = Record<TileMoved>();
    const auto& ticks = Record<Tick>();
    MessageCenter::QueueMessage<Tick>(9);
    MessageCenter::QueueMessage<TileMoved>(1);
    // The 1 queued earlier goes out first, so immediate delivery does not overtake older messages
    // of the id.
    MessageCenter::QueueMessage<TileMoved>(2, Delivery::Immediate);

    EXPECT_THAT(moves, ElementsAre(1, 2));
    EXPECT_THAT(ticks, IsEmpty());
}

TEST_F(MessageBus, EachRemovalTakesBackOneRegistrationOfThatOwnerAndHandler) {
    Counter counter;
    Counter other;
    MessageCenter::AddListener<TileMoved>(counter, &Counter::Add);
    MessageCenter::AddListener<TileMoved>(counter, &Counter::Add);
    MessageCenter::AddListener<TileMoved>(counter, &Counter::Count);
    MessageCenter::AddListener<TileMoved>(other, &Counter::Add);

    MessageCenter::QueueMessage<TileMoved>(1, Delivery::Immediate);
    // One of the two equal registrations goes: the sum grows by 2 for the first message and by 10
    // for the second, making 12.
    MessageCenter::RemoveListener<TileMoved>(counter, &Counter::Add);
    MessageCenter::QueueMessage<TileMoved>(10, Delivery::Immediate);
    // Without a handler, everything this owner registered for the id is removed.
    MessageCenter::RemoveListener<TileMoved>(counter);
    MessageCenter::QueueMessage<TileMoved>(100, Delivery::Immediate);

    EXPECT_EQ(counter.sum, 12);
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(other.sum, 111);
}

TEST_F(MessageBus, ChangesDuringADeliveryCountFromTheNextMessageButADeadOwnerIsNeverCalled) {
    Counter removed;
    Counter added;
    auto doomed = std::make_unique<Owner>();
    MessageCenter::AddListener<TileMoved>(owner, [&] {
        // The listener must remove itself, since on the second message doomed would be null when
        // dereferenced below.
        MessageCenter::RemoveListener<TileMoved>(owner);
        MessageCenter::RemoveListener<TileMoved>(removed, &Counter::Add);
        MessageCenter::AddListener<TileMoved>(added, &Counter::Add);
        MessageCenter::RemoveListener<TileMoved>(*doomed);
        doomed.reset();
    });
    MessageCenter::AddListener<TileMoved>(removed, &Counter::Add);
    MessageCenter::AddListener<TileMoved>(*doomed, [] { FAIL(); });

    MessageCenter::QueueMessage<TileMoved>(1);
    MessageCenter::QueueMessage<TileMoved>(10);
    Step();

    // The first message still reaches the listener removed during it, and the new one starts with
    // the second. Destroying an owner, by contrast, takes effect at once.
    EXPECT_EQ(removed.sum, 1);
    EXPECT_EQ(added.sum, 10);
}

TEST_F(MessageBus, TheFormsOfOneIdAreKeptApart) {
    const auto& chosen = Record<SetBoonspark, std::string>();
    const auto& loaded = Record<SetBoonspark, std::shared_ptr<CharmData>>();
    Counter videos;
    MessageCenter::AddListener<AdAvailabilityChanged, bool>(videos, &Counter::Count);

    MessageCenter::QueueMessage<SetBoonspark>("comet");
    // A null pointer must pick the shared pointer form, not the string.
    MessageCenter::QueueMessage<SetBoonspark>(nullptr);
    // A string literal converts to bool in C++, so this checks that it does not reach the bool
    // listener.
    MessageCenter::QueueMessage<AdAvailabilityChanged>("banner");
    MessageCenter::QueueMessage<AdAvailabilityChanged>(true);
    Step();

    EXPECT_THAT(chosen, ElementsAre("comet"));
    EXPECT_THAT(loaded, ElementsAre(nullptr));
    EXPECT_EQ(videos.calls, 1);
}

TEST_F(MessageBus, AListenerForAnInterfaceHearsTheClassAndADeadObjectArrivesEmpty) {
    const auto& ready = Record<GoalReady>();
    const auto& enemies = Record<EnemyInitialized, Handle<IPuzzleGoal>>();
    EnemyGoal goal;
    auto doomed = std::make_unique<EnemyGoal>();

    MessageCenter::QueueMessage<GoalReady>(goal);
    MessageCenter::QueueMessage<EnemyInitialized>(goal);
    MessageCenter::QueueMessage<EnemyInitialized>(*doomed);
    // The message stays in the queue after its object has died, and its handle is empty on
    // arrival.
    doomed.reset();
    Step();

    EXPECT_THAT(ready, ElementsAre(Handle<IPuzzleGoal>(goal)));
    EXPECT_THAT(enemies, ElementsAre(Handle<IPuzzleGoal>(goal), Handle<IPuzzleGoal>()));
}

TEST_F(MessageBus, AnAssetThatQueuesItselfOutlivesItsRelease) {
    struct Booster : Asset, IPlayerBonusEffect {
        void Start() {
            // Share puts an owning pointer into the queue, so the object lives on after its last
            // outside owner lets go. The recorded list then keeps it alive for the checks below.
            MessageCenter::QueueMessage<PlayerBonusStarted>(Share(*this));
        }
    };
    const auto& started = Record<PlayerBonusStarted>();
    auto loaded = std::make_shared<Booster>();
    const Handle booster = *loaded;

    loaded->Start();
    loaded.reset();
    Step();

    ASSERT_TRUE(booster);
    EXPECT_EQ(started.at(0).get(), booster.Get());
}

TEST_F(MessageBus, AnIdKnownOnlyAtRunTimeIsCheckedAgainstTheCatalogue) {
    Counter counter;
    int heardAsAnything = 0;
    MessageCenter::AddListener(Tick, counter, &Counter::Add);
    MessageCenter::AddAnyListener(Tick,
                                  {owner, [&](const Payload& any) { heardAsAnything = *any.As<int>(); }});
    MessageCenter::QueueMessage(Tick, 7, Delivery::Immediate);

    EXPECT_EQ(counter.sum, 7);
    EXPECT_EQ(heardAsAnything, 7);
    // With the id as a run-time argument the compiler cannot compare types, so a mismatch throws
    // at the call, for sending and for listening alike.
    EXPECT_THROW(MessageCenter::QueueMessage(Tick, true), std::invalid_argument);
    EXPECT_THROW(MessageCenter::QueueMessage(MessageID{208}, 1), std::invalid_argument);
    EXPECT_THROW(MessageCenter::AddListener(PlaySFX, counter, &Counter::Add), std::invalid_argument);
}

TEST_F(MessageBus, AThrowingListenerCostsItsOwnBatchAndNothingElse) {
    Counter late;
    MessageCenter::AddListener<TileMoved>(owner, [&](int count) {
        if (count != 1) return;
        // Registered just before the throw, this listener must stay registered.
        MessageCenter::AddListener<TileMoved>(late, &Counter::Add);
        throw std::runtime_error("broken listener");
    });
    const auto& ticks = Record<Tick>();
    MessageCenter::QueueMessage<TileMoved>(1);
    MessageCenter::QueueMessage<TileMoved>(10);
    MessageCenter::QueueMessage<Tick>(5);

    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken listener")));

    MessageCenter::QueueMessage<TileMoved>(100);
    Step();
    // A sum of 100 and not 110 shows that the 10, queued behind the message that threw, was lost
    // with its batch. Tick's own queue still arrived.
    EXPECT_EQ(late.sum, 100);
    EXPECT_THAT(ticks, ElementsAre(5));
}

TEST_F(MessageBus, MessagesFromOtherThreadsAllArriveInOrderOnTheMainThread) {
    constexpr int kEach = 2000;
    std::array<int, 2> heard{};
    MessageCenter::AddListener<Tick>(owner, [&, main = std::this_thread::get_id()](int number) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        // The quotient names the sender and the remainder its position: 2005 is message 5 of
        // sender 1. Comparing it with a running count catches lost, repeated and reordered
        // messages.
        EXPECT_EQ(number % kEach, heard.at(number / kEach)++);
    });

    std::atomic<int> sending = 2;
    const auto send = [&](int first) {
        for (int i = 0; i < kEach; ++i) {
            MessageCenter::QueueMessage<Tick>(first + i);
            MessageCenter::QueueMessage<HalfTick>(i);
        }
        // The count falls only after the sender's last message is queued. Once it reads zero, a
        // single further step delivers whatever the loop missed.
        --sending;
    };
    const std::jthread first(send, 0);
    const std::jthread second(send, kEach);

    // The bus learns of this id while they are looking it up.
    MessageCenter::AddListener<HalfTick>(owner, [] {});
    while (sending > 0) {
        Step();
    }
    Step();

    EXPECT_THAT(heard, ElementsAre(kEach, kEach));
}

TEST_F(MessageBus, ASequenceCanWaitForAMessage) {
    const SequenceHandle waiting =
        StartSequence(owner, AsSequence([]() -> Sequence { co_await WaitForMessage<DialogComplete>(); }));
    Step(3);
    EXPECT_TRUE(waiting.IsRunning());

    MessageCenter::QueueMessage<DialogComplete>("intro");
    Step();
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(MessageBus, ANewRunStartsWithABusThatIsInertUntilInitialised) {
    Relaunch();
    // Before Initialize the bus ignores this registration, so the Tick sent later must not reach
    // it.
    MessageCenter::AddListener<Tick>(owner, [] { FAIL(); });
    MessageCenter::Initialize();
    MessageCenter::Initialize();
    MessageCenter::QueueMessage<Tick>(1);
    Step();

    // The second Initialize adds no further node.
    EXPECT_EQ(RunLong().Root().Children().size(), 1u);
}

TEST_F(MessageBus, AMessageWithNoPayloadAtAllIsRefusedByName) {
    MessageListener(NewSessionStarted).QueueMessage({});

    // The error gives the id by name, so a log reader need not look up a number.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("on message NewSessionStarted!")));
    EXPECT_EQ(ParseEnum<MessageID>("PauseChanged"), PauseChanged);
}

} // namespace
} // namespace varelon
