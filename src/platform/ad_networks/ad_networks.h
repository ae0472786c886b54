#pragma once

#include "platform/library/callback.h"

#include <cstdint>
#include <string>

// What the game sees of its three ad networks: the mediation network, which serves most players, and two
// kid-safe networks for age-restricted players. Each has its own shape, as the networks differ in what they
// take and in how they report; one house network stands behind all three (house_ad_network.h).
//
// Every event arrives on the main thread, in a frame after the call that caused it.
namespace varelon {

/// The three kinds of ad.
enum class AdFormat : std::uint8_t { Banner, Interstitial, Video };

/// The mediation network: started with an application key, told the player's id and privacy flags, and
/// loading ads by ad unit. Its events name the network that served the ad.
class IMediationNetwork {
public:
    /// Positions of a banner, in the order of `BannerAdPosition` 0-8.
    enum class BannerPosition : std::uint8_t {
        TopLeft,
        TopCenter,
        TopRight,
        Centered,
        CenterLeft,
        CenterRight,
        BottomLeft,
        BottomCenter,
        BottomRight,
    };

    struct Events {
        Callback<void(std::string unit, std::string network)> loaded;
        Callback<void(std::string unit, int errorCode)> loadFailed;
        Callback<void(std::string unit, std::string network)> displayed;
        Callback<void(std::string unit, int errorCode)> displayFailed;
        Callback<void(std::string unit)> hidden;
        Callback<void(std::string unit)> clicked;
        /// Videos only: the player has earned the reward.
        Callback<void(std::string unit)> rewardReceived;
    };

    virtual ~IMediationNetwork() = default;

    /// Each call adds one more subscription; the event comes once, when the network has started.
    virtual void SubscribeInitialized(Callback<> onInitialized) = 0;
    virtual void Initialize(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetAgeRestrictedUser(bool restricted) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual bool IsTablet() const = 0;

    /// The events of one kind of ad; a later call replaces the earlier.
    virtual void SetEvents(AdFormat format, Events events) = 0;

    /// Banners are created hidden at a position and loaded at once.
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void MoveBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    /// Interstitials and videos.
    virtual void LoadAd(AdFormat format, const std::string& unit) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& unit) const = 0;
    virtual void ShowAd(AdFormat format, const std::string& unit, const std::string& placement) = 0;
};

/// The first kid-safe network: started once with no settings, placements are numbers, and each kind of ad
/// reports through one callback with an event code.
class IGuardedNetwork {
public:
    /// The network's own numbering.
    enum Event : int {
        kLoaded = 0,
        kEmpty = 1,
        kFailedToLoad = 2,
        kAlreadyLoaded = 3,
        kShown = 4,
        kFailedToShow = 5,
        kClicked = 6,
        kEnded = 7,
        kClosed = 8,
    };

    virtual ~IGuardedNetwork() = default;

    virtual void Start() = 0;
    virtual void SetEventCallback(AdFormat format,
                                  Callback<void(int event, std::int32_t placement)> callback) = 0;
    virtual void Load(AdFormat format, std::int32_t placement) = 0;
    /// Interstitials and videos play the loaded placement; a banner plays at the bottom of the screen.
    virtual void Play(AdFormat format, std::int32_t placement) = 0;
    virtual void CloseBanner() = 0;
};

/// The second kid-safe network: started with a developer id and a security token, it has no ad units. Its
/// ads wait for its start, and every event carries a text.
class IJuniorNetwork {
public:
    enum class Event : std::uint8_t { Ready, Open, Started, Done, NoOffers, LoadFailed, Close };

    virtual ~IJuniorNetwork() = default;

    virtual void Start(const std::string& developerId, const std::string& securityToken) = 0;
    /// Each call adds a subscription; the event comes once, a frame or more after Start.
    virtual void SubscribeInitialized(Callback<> onInitialized) = 0;
    virtual void SubscribeInitializationError(Callback<void(std::string)> onError) = 0;
    virtual void SetEvents(AdFormat format, Callback<void(Event event, std::string text)> onEvent) = 0;
    /// Loads without showing; a banner is loaded at the bottom of the screen.
    virtual void Load(AdFormat format) = 0;
    virtual void Show(AdFormat format) = 0;
    virtual void HideBanner() = 0;
};

} // namespace varelon
