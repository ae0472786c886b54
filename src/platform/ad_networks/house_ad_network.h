#pragma once

#include "platform/ad_networks/ad_networks.h"
#include "platform/engine/component.h"

#include <memory>
#include <string>

namespace varelon {

/// How the house network answers the next loads of one kind of ad.
enum class HouseAdFill : std::uint8_t {
    Fill,
    /// The network has no ad to give.
    NoFill,
    /// The load fails with an error.
    LoadError,
    /// The ad loads, but fails when it is shown.
    ShowError,
};

/// What draws the house network's ads: a full-screen card with a countdown and a close button, and a
/// banner strip. The look tells the network of taps through CloseTapped and CardTapped.
class IHouseAdLook {
public:
    virtual ~IHouseAdLook() = default;

    virtual void ShowCard(AdFormat format, const std::string& network) = 0;
    /// Whole seconds until the ad has run its course.
    virtual void SetSecondsLeft(int seconds) = 0;
    virtual void HideCard() = 0;
    virtual void ShowBanner(bool atTop) = 0;
    virtual void HideBanner() = 0;
};

/// Our own ad network, standing behind all three network interfaces. It serves the game's own cards:
/// an ad loads in half a second, stays on screen for five seconds of real time with a countdown and a
/// moment more, and can be closed early; a video closed before its countdown has run out earns nothing. A
/// network reports its start a frame or more after it was asked to start, and once. Tests set what the next
/// loads answer, and close an ad early.
class HouseAdNetwork final : public Component {
public:
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kStartSeconds = 0.25f;
    static constexpr int kAdSeconds = 5;
    /// After its countdown a video stays this long, with its reward granted, unless it is closed.
    static constexpr float kClosingSeconds = 0.75f;
    /// The names that the networks give in their reports.
    static constexpr const char* kMediatedName = "house";
    /// Error codes of a failed load and a failed show.
    static constexpr int kLoadErrorCode = 500;
    static constexpr int kShowErrorCode = 409;

    HouseAdNetwork();
    ~HouseAdNetwork() override;

    IMediationNetwork& Mediated();
    IGuardedNetwork& Guarded();
    IJuniorNetwork& Junior();

    void SetLook(IHouseAdLook* look);

    /// Holds for every later load of that kind, on every network.
    void SetFill(AdFormat format, HouseAdFill fill);
    bool CardShown() const;
    bool BannerOnScreen() const;
    /// The player tapped the close button: a video that has not run its course ends unrewarded.
    void CloseTapped();
    /// The player tapped the ad itself.
    void CardTapped();
    /// Told when a video's countdown has run out, with the placement that the mediation network was given
    /// (empty for the kid-safe networks), before the app hears of the reward: our network's word to the
    /// backend goes through it.
    void SetVideoWatched(Callback<void(std::string)> onWatched);

    /// The three networks.
    enum Network : std::size_t { kMediatedNetwork, kGuardedNetwork, kJuniorNetwork };
    /// How often a network was asked to start.
    int Starts(Network network) const;

    class Facades;

private:
    void Update() override;

    std::unique_ptr<Facades> facades;
};

} // namespace varelon
