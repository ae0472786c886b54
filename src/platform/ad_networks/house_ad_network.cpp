/*
 * Simulates three ad networks with one shared state and a queue of timed work. A call from the
 * game changes a slot or the screen and queues its answer with Later; Tick, run from Update, fires
 * what is due and moves the card's countdown on. Answers pass through Tell, which translates one
 * common set of happenings into the events of the network concerned. Loads are kept apart by
 * network and kind of ad, but the networks share one full-screen card and one banner place. An ad
 * has to be loaded before it can be shown, and showing a card uses up its load.
 */
#include "platform/ad_networks/house_ad_network.h"

#include "platform/engine/clock.h"
#include "platform/library/log.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace varelon {
namespace {

// The order matters: TellGuarded and TellJunior use the value as an index into their tables, so a
// change here must be made in both.
enum class Happening : std::uint8_t {
    Loaded,
    NoFill,
    LoadFailed,
    Shown,
    ShowFailed,
    Clicked,
    Rewarded,
    Closed
};

constexpr std::size_t Index(AdFormat format) {
    return static_cast<std::size_t>(format);
}

} // namespace

/// The state of the one house network, and the three shapes in which the game sees it.
class HouseAdNetwork::Facades final : public IMediationNetwork, public IGuardedNetwork {
public:
    // One load of one kind of ad on one network. There is no room for a second unit: asking for
    // another one overwrites the unit here.
    struct Slot {
        bool loading = false;
        bool loaded = false;
        std::string unit;
    };

    // Once set, starting stays set, so a network goes through its start once; starts goes on
    // counting the repeated requests.
    struct NetworkState {
        bool started = false;
        bool starting = false;
        int starts = 0;
        std::vector<Callback<>> onStarted;
        std::array<Slot, 3> slots;
    };

    // Holds its own copy of the unit, because the slot is free for the next load while the card is
    // still up.
    struct OnScreen {
        Network network = kMediatedNetwork;
        AdFormat format = AdFormat::Video;
        std::string unit;
        std::string placement;
        double shownAt = 0;
        /// The countdown has run out: the video has been watched, whenever it is closed.
        bool finished = false;
    };

    // Work that waits for Tick; the time is in seconds of Clock::RealTime.
    struct Pending {
        double at = 0;
        std::function<void()> fire;
    };

    /// The second kid-safe network's shape.
    class Junior final : public IJuniorNetwork {
    public:
        // A separate object because IJuniorNetwork and IMediationNetwork both declare
        // SubscribeInitialized with the same signature: as bases of one class, a single override
        // would serve both and mix their listeners.
        explicit Junior(Facades& house) : house(house) {}

        void Start(const std::string& developerId, const std::string& securityToken) override {
            // A refused start does not reach StartNetwork, so it is not counted and a later call
            // with both values can still start the network.
            if (developerId.empty() || securityToken.empty()) {
                house.Later(0, [this] {
                    for (const auto& onError : errors)
                        onError("The developer id and the security token are both needed.");
                });
                return;
            }
            house.StartNetwork(kJuniorNetwork);
        }

        void SubscribeInitialized(Callback<> onInitialized) override {
            house.networks[kJuniorNetwork].onStarted.push_back(std::move(onInitialized));
        }

        void SubscribeInitializationError(Callback<void(std::string)> onError) override {
            errors.push_back(std::move(onError));
        }

        void SetEvents(AdFormat format, Callback<void(Event, std::string)> onEvent) override {
            events[Index(format)] = std::move(onEvent);
        }

        void Load(AdFormat format) override {
            // This network has no ad units, so one is made up from the kind of ad, such as
            // "junior-2" for a video. Events carry it as their text.
            house.LoadSlot(kJuniorNetwork, format, "junior-" + std::to_string(Index(format)));
        }

        void Show(AdFormat format) override {
            if (format == AdFormat::Banner) {
                house.ShowBannerOf(kJuniorNetwork, true);
                return;
            }
            house.ShowSlot(kJuniorNetwork, format);
        }

        void HideBanner() override {
            house.HideBannerOf(kJuniorNetwork);
        }

        std::array<Callback<void(Event, std::string)>, 3> events;
        std::vector<Callback<void(std::string)>> errors;

    private:
        Facades& house;
    };

    Facades() : junior(*this) {}

    // IMediationNetwork

    void SubscribeInitialized(Callback<> onInitialized) override {
        networks[kMediatedNetwork].onStarted.push_back(std::move(onInitialized));
    }

    void Initialize(const std::string& key) override {
        if (key.empty()) {
            Log::Warning("[HouseAds] The mediation network was started without a key.");
            return;
        }
        StartNetwork(kMediatedNetwork);
    }

    // These four settings are accepted without effect: no load or show here reads them.
    void SetUserId(const std::string& /*userId*/) override {}
    void SetAgeRestrictedUser(bool /*restricted*/) override {}
    void SetHasUserConsent(bool /*consent*/) override {}
    void SetDoNotSell(bool /*doNotSell*/) override {}

    bool IsTablet() const override {
        return false;
    }

    void SetEvents(AdFormat format, Events events) override {
        mediatedEvents[Index(format)] = std::move(events);
    }

    void CreateBanner(const std::string& unit, BannerPosition position) override {
        // Stored before the load, so the place is known by the time ShowBanner looks it up. Nine
        // positions come down to two: the three top ones give true, the rest, the centred ones
        // included, give false.
        bannerAtTop[unit] = IsTop(position);
        LoadSlot(kMediatedNetwork, AdFormat::Banner, unit);
    }

    void MoveBanner(const std::string& unit, BannerPosition position) override {
        bannerAtTop[unit] = IsTop(position);
    }

    void ShowBanner(const std::string& unit) override {
        const auto top = bannerAtTop.find(unit);
        ShowBannerOf(kMediatedNetwork, top != bannerAtTop.end() && top->second);
    }

    // Unlike HideBannerOf, this keeps the slot loaded and sends no event, so the same banner can
    // be shown again without a new load. A banner of another network is left alone.
    void HideBanner(const std::string& /*unit*/) override {
        if (bannerShownBy == kMediatedNetwork) {
            bannerShownBy.reset();
            if (look) look->HideBanner();
        }
    }

    void LoadAd(AdFormat format, const std::string& unit) override {
        LoadSlot(kMediatedNetwork, format, unit);
    }

    bool IsAdReady(AdFormat format, const std::string& unit) const override {
        const Slot& slot = networks[kMediatedNetwork].slots[Index(format)];
        return slot.loaded && slot.unit == unit;
    }

    void ShowAd(AdFormat format, const std::string& /*unit*/, const std::string& placement) override {
        ShowSlot(kMediatedNetwork, format, placement);
    }

    // IGuardedNetwork

    void Start() override {
        StartNetwork(kGuardedNetwork);
        // This network needs no word of its start: it takes loads at once.
        networks[kGuardedNetwork].started = true;
    }

    void SetEventCallback(AdFormat format, Callback<void(int, std::int32_t)> callback) override {
        guardedEvents[Index(format)] = std::move(callback);
    }

    void Load(AdFormat format, std::int32_t placement) override {
        // The placement travels as text through the shared slots and is read back as a number in
        // Tell: 7 becomes "7" and then 7 again.
        LoadSlot(kGuardedNetwork, format, std::to_string(placement));
    }

    void Play(AdFormat format, std::int32_t /*placement*/) override {
        if (format == AdFormat::Banner) {
            ShowBannerOf(kGuardedNetwork, false);
            return;
        }
        ShowSlot(kGuardedNetwork, format);
    }

    void CloseBanner() override {
        HideBannerOf(kGuardedNetwork);
    }

    // The house network's own work.

    static bool IsTop(BannerPosition position) {
        return position == BannerPosition::TopLeft || position == BannerPosition::TopCenter ||
               position == BannerPosition::TopRight;
    }

    // Even a delay of 0 goes through the queue, so the caller returns before its event arrives.
    // What is queued while Tick fires its entries waits for the next Tick.
    void Later(float seconds, std::function<void()> fire) {
        pending.push_back({.at = Clock::RealTime() + seconds, .fire = std::move(fire)});
    }

    void StartNetwork(Network network) {
        NetworkState& state = networks[network];
        // Counted before the guard, so Starts also shows repeated requests, which have no other
        // effect.
        ++state.starts;
        if (state.starting) return;
        state.starting = true;
        Later(kStartSeconds, [this, network] {
            NetworkState& started = networks[network];
            started.started = true;
            // Taken out first: a listener may subscribe again, and that subscription waits for good.
            const auto listeners = std::exchange(started.onStarted, {});
            for (const auto& onStarted : listeners)
                onStarted();
        });
    }

    // Answers after kLoadSeconds with one of three happenings: Loaded, NoFill or LoadFailed.
    // Asking again for a unit that is already loaded starts nothing, and only the guarded network
    // is told so.
    void LoadSlot(Network network, AdFormat format, const std::string& unit) {
        Slot& slot = networks[network].slots[Index(format)];
        if (slot.loaded && slot.unit == unit) {
            if (network == kGuardedNetwork)
                Later(0, [this, format, unit] { Tell(kGuardedNetwork, format, kAlreadyLoaded, unit); });
            return;
        }
        // One load at a time for each network and kind: a request made meanwhile is dropped,
        // without an event of its own.
        if (slot.loading) return;
        slot.loading = true;
        slot.unit = unit;
        // Read now and carried into the delayed work, so a SetFill during the half second affects
        // later loads only.
        const HouseAdFill fill = fills[Index(format)];
        Later(kLoadSeconds, [this, network, format, unit, fill] {
            Slot& loaded = networks[network].slots[Index(format)];
            loaded.loading = false;
            if (fill == HouseAdFill::NoFill) return Tell(network, format, Happening::NoFill, unit);
            if (fill == HouseAdFill::LoadError)
                return Tell(network, format, Happening::LoadFailed, unit, kLoadErrorCode);
            loaded.loaded = true;
            loaded.unit = unit;
            // An ad set to fail at showing still reports Loaded; the failure waits here for
            // ShowSlot. The next load that succeeds writes the flag anew, so a normal fill clears
            // it.
            showFails[network][Index(format)] = fill == HouseAdFill::ShowError;
            Tell(network, format, Happening::Loaded, unit);
        });
    }

    // Refuses when nothing is loaded, when any network's card is already up, or when the load was
    // marked to fail at showing. A refusal uses up the load too, so another try needs a new load.
    void ShowSlot(Network network, AdFormat format, const std::string& placement = {}) {
        Slot& slot = networks[network].slots[Index(format)];
        const std::string unit = slot.unit;
        if (!slot.loaded || onScreen || showFails[network][Index(format)]) {
            slot.loaded = false;
            Later(0, [this, network, format, unit] {
                Tell(network, format, Happening::ShowFailed, unit, kShowErrorCode);
            });
            return;
        }
        slot.loaded = false;
        onScreen = OnScreen{.network = network,
                            .format = format,
                            .unit = unit,
                            .placement = placement,
                            .shownAt = Clock::RealTime()};
        // No real countdown value is -1, so the next Tick sends the first number to the look even
        // though nothing has counted down yet.
        secondsShown = -1;
        if (look) look->ShowCard(format, kMediatedName);
        Later(0, [this, network, format, unit] { Tell(network, format, Happening::Shown, unit); });
    }

    // Does nothing, and reports nothing, when no banner is loaded. There is one banner place, so a
    // second network's banner takes it over without a closing event for the first. Only the
    // guarded network hears that its banner was shown.
    void ShowBannerOf(Network network, bool atTop) {
        Slot& slot = networks[network].slots[Index(AdFormat::Banner)];
        if (!slot.loaded) return;
        bannerShownBy = network;
        if (look) look->ShowBanner(atTop);
        if (network == kGuardedNetwork) {
            Later(0, [this, unit = slot.unit] {
                Tell(kGuardedNetwork, AdFormat::Banner, Happening::Shown, unit);
            });
        }
    }

    void HideBannerOf(Network network) {
        // A network can take down only its own banner; otherwise a late call would remove one that
        // another network has since put up.
        if (bannerShownBy != network) return;
        bannerShownBy.reset();
        if (look) look->HideBanner();
        Slot& slot = networks[network].slots[Index(AdFormat::Banner)];
        // The hidden banner is used up, so showing one again takes a new load.
        slot.loaded = false;
        Later(0, [this, network, unit = slot.unit] {
            Tell(network, AdFormat::Banner, Happening::Closed, unit);
        });
    }

    // Fires due work first, in the order it was queued, and then moves the card on, so a card put
    // up by one of those callbacks is already handled in this pass.
    void Tick() {
        const double now = Clock::RealTime();
        // Taken out first: what fires may ask for more.
        std::vector<Pending> due;
        std::erase_if(pending, [&](Pending& entry) {
            if (entry.at > now) return false;
            due.push_back(std::move(entry));
            return true;
        });
        for (auto& entry : due)
            entry.fire();

        if (!onScreen) return;
        const double shownFor = now - onScreen->shownAt;
        // The number counts whole seconds begun: 0.4 s after showing it is 5, after 3.2 s it is 2,
        // and from 5 s on the lower limit holds it at 0.
        const int left = std::max(0, kAdSeconds - static_cast<int>(std::floor(shownFor)));
        if (left != secondsShown) {
            secondsShown = left;
            if (look) look->SetSecondsLeft(left);
        }
        // The flag makes this happen once per card, though the condition stays true in the frames
        // until the card closes. It is set for interstitials as well, but only videos report it.
        if (shownFor >= kAdSeconds && !onScreen->finished) {
            onScreen->finished = true;
            // Like an outside network's callback to the backend, the word goes out before the app hears it.
            if (onScreen->format == AdFormat::Video) videoWatched(onScreen->placement);
        }
        // Without a tap the card ends itself after 5 + 0.75 = 5.75 s.
        if (shownFor >= kAdSeconds + kClosingSeconds) EndCard();
    }

    // Shared by the close button and the timeout. A video closed at 4 s sends Closed alone; one
    // closed at 5.3 s, once Tick has marked it finished, sends Rewarded and then Closed. Without a
    // card it does nothing.
    void EndCard() {
        if (!onScreen) return;
        // Cleared before the events go out, so a listener can show the next ad from inside its
        // callback; with the old card still recorded, ShowSlot would refuse it.
        const OnScreen ended = *std::exchange(onScreen, std::nullopt);
        if (look) look->HideCard();
        if (ended.format == AdFormat::Video && ended.finished) {
            Tell(ended.network, ended.format, Happening::Rewarded, ended.unit);
        }
        Tell(ended.network, ended.format, Happening::Closed, ended.unit);
    }

    void Clicked() {
        if (onScreen) Tell(onScreen->network, onScreen->format, Happening::Clicked, onScreen->unit);
    }

    // Takes a raw event code, for kAlreadyLoaded, which has no Happening. A Happening does not
    // convert to int by itself, so it selects the overload below.
    void Tell(Network network, AdFormat format, int guardedEvent, const std::string& unit) {
        const auto placement = std::atoi(unit.c_str());
        if (network == kGuardedNetwork) guardedEvents[Index(format)](guardedEvent, placement);
    }

    void Tell(Network network, AdFormat format, Happening happening, const std::string& unit, int code = 0) {
        switch (network) {
        case kMediatedNetwork:
            return TellMediated(format, happening, unit, code);
        case kGuardedNetwork:
            return TellGuarded(format, happening, unit);
        case kJuniorNetwork:
            return TellJunior(format, happening, unit);
        }
    }

    void TellMediated(AdFormat format, Happening happening, const std::string& unit, int code) {
        const Events& events = mediatedEvents[Index(format)];
        switch (happening) {
        case Happening::Loaded:
            return events.loaded(unit, kMediatedName);
        case Happening::NoFill:
            // No fill has a fixed code of its own; the passed code is not used here.
            return events.loadFailed(unit, 204);
        case Happening::LoadFailed:
            return events.loadFailed(unit, code);
        case Happening::Shown:
            return events.displayed(unit, kMediatedName);
        case Happening::ShowFailed:
            return events.displayFailed(unit, code);
        case Happening::Clicked:
            return events.clicked(unit);
        case Happening::Rewarded:
            return events.rewardReceived(unit);
        case Happening::Closed:
            return events.hidden(unit);
        }
    }

    void TellGuarded(AdFormat format, Happening happening, const std::string& unit) {
        // Listed in the order of Happening, not of the network's codes. The two drift apart after
        // LoadFailed, as kAlreadyLoaded is 3: Shown is entry 3 and gives kShown, which is 4.
        constexpr std::array kCodes{kLoaded,       kEmpty,   kFailedToLoad, kShown,
                                    kFailedToShow, kClicked, kEnded,        kClosed};
        Tell(kGuardedNetwork, format, kCodes[static_cast<std::size_t>(happening)], unit);
    }

    void TellJunior(AdFormat format, Happening happening, const std::string& unit) {
        using Event = IJuniorNetwork::Event;
        // A failed show says "no offers", which ends the show that waits.
        constexpr std::array kEvents{Event::Ready,    Event::NoOffers, Event::LoadFailed, Event::Open,
                                     Event::NoOffers, Event::Open,     Event::Done,       Event::Close};
        // A click has no word of its own on this network.
        if (happening == Happening::Clicked) return;
        // The table needs an entry for Clicked to keep the later ones in place, though a click
        // returns above: Rewarded is entry 6 and gives Done.
        junior.events[Index(format)](kEvents[static_cast<std::size_t>(happening)], unit);
    }

    // Keeps a reference to the Facades around it, so that object must stay at one address;
    // HouseAdNetwork holds it by pointer.
    Junior junior;
    // Not owned, and may be null: timing and events run the same with nothing drawn.
    IHouseAdLook* look = nullptr;
    // Zero-initialized, which is HouseAdFill::Fill, so loads succeed until SetFill says otherwise.
    std::array<HouseAdFill, 3> fills{};
    std::array<std::array<bool, 3>, 3> showFails{};
    std::array<NetworkState, 3> networks;
    std::vector<Pending> pending;
    // One for all networks, which is why a card of one blocks a show on another.
    std::optional<OnScreen> onScreen;
    int secondsShown = -1;
    std::optional<Network> bannerShownBy;
    std::map<std::string, bool> bannerAtTop;
    std::array<Events, 3> mediatedEvents;
    std::array<Callback<void(int, std::int32_t)>, 3> guardedEvents;
    Callback<void(std::string)> videoWatched;
};

HouseAdNetwork::HouseAdNetwork() : facades(std::make_unique<Facades>()) {}

// Defined here, where Facades is complete, as unique_ptr needs the full type to delete it.
HouseAdNetwork::~HouseAdNetwork() = default;

IMediationNetwork& HouseAdNetwork::Mediated() {
    return *facades;
}

IGuardedNetwork& HouseAdNetwork::Guarded() {
    return *facades;
}

IJuniorNetwork& HouseAdNetwork::Junior() {
    return facades->junior;
}

// The pointer is kept, so the look must outlive its use here or be replaced with null first.
void HouseAdNetwork::SetLook(IHouseAdLook* look) {
    facades->look = look;
}

void HouseAdNetwork::SetFill(AdFormat format, HouseAdFill fill) {
    facades->fills[Index(format)] = fill;
}

bool HouseAdNetwork::CardShown() const {
    return facades->onScreen.has_value();
}

bool HouseAdNetwork::BannerOnScreen() const {
    return facades->bannerShownBy.has_value();
}

void HouseAdNetwork::CloseTapped() {
    facades->EndCard();
}

void HouseAdNetwork::SetVideoWatched(Callback<void(std::string)> onWatched) {
    facades->videoWatched = std::move(onWatched);
}

void HouseAdNetwork::CardTapped() {
    facades->Clicked();
}

// Leaves out the starts that were turned away for an empty key, id or token.
int HouseAdNetwork::Starts(Network network) const {
    return facades->networks[network].starts;
}

// The only place where queued work and the countdown advance; without it no load is ever answered.
void HouseAdNetwork::Update() {
    facades->Tick();
}

} // namespace varelon
