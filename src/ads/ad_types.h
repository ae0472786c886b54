#pragma once

#include "backend/records/client_records.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// The banner placements and the records that the ad sources and the store send on the bus.
namespace varelon {

/// Which banner placement is asked for.
enum class BannerSource : std::int32_t { Menu, Game };
BOOST_DESCRIBE_ENUM(BannerSource, Menu, Game)

enum class BannerAdPosition : std::int32_t {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    OFF,
};
BOOST_DESCRIBE_ENUM(BannerAdPosition, TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight,
                    BottomLeft, BottomCenter, BottomRight, OFF)

namespace AdEvents {

constexpr std::string_view kAdTypeInterstitial = "interstitial";
constexpr std::string_view kAdTypeVideo = "video";
constexpr std::string_view kAdTypeBanner = "banner";

/// One load or playback outcome of an ad source, for analytics.
struct AdRequest {
    /// One of the three ad types above.
    std::string adType;
    /// The network's ad unit or placement id.
    std::string adIdentifier;
    std::string mediator;
    std::string network;
    bool success = false;
    /// 0 on success.
    std::int32_t errorCode = 0;

    friend bool operator==(const AdRequest&, const AdRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(AdRequest, (), (adType, adIdentifier, mediator, network, success, errorCode))

} // namespace AdEvents

/// The outcome of a purchase with real money, as InAppPurchaseCompleted carries it.
struct PurchaseData {
    bool success = false;
    /// What was bought.
    StorePremium item;
};
BOOST_DESCRIBE_STRUCT(PurchaseData, (), (success, item))

/// A purchase with the game's own currency, as BasicPurchaseCompleted carries it.
struct BasicPurchaseEvent {
    enum class Source : std::int32_t { StoreScreen, GamePrompt };
    BOOST_DESCRIBE_NESTED_ENUM(Source, StoreScreen, GamePrompt)

    Source source = Source::StoreScreen;
    StoreBasic item;
};
BOOST_DESCRIBE_STRUCT(BasicPurchaseEvent, (), (source, item))

} // namespace varelon
