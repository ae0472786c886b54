/*
 * Numbers the screens and pop-ups in one byte and describes the enum to Boost, so that its names
 * can be read by code as well as its values. The numbers are written out, so a new entry does not
 * shift the others as long as it takes a free number.
 */
#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace varelon {

/// Every screen and pop-up. Code asks for one by queueing PresentScreen or DismissScreen with its type.
enum class PanelType : std::uint8_t {
    // Being 0, this is what a value-initialised PanelType holds; Invalid is 38 and has to be set
    // on purpose.
    SplashScreen = 0,
    TitleScreen = 1,
    MainScreen = 2,
    GameHUD = 3,
    Victory = 4,
    AlmostDefeat = 5,
    Defeat = 6,
    GameOver = 7,
    Inventory = 8,
    CharmInventory = 9,
    ItemInventory = 10,
    WallpaperInventory = 11,
    GameShop = 12,
    ItemStore = 13,
    MoneyStore = 14,
    CharmSelection = 15,
    CharmInformation = 16,
    Mailbox = 17,
    UserProfile = 18,
    FriendList = 19,
    Hearts = 20,
    Options = 21,
    ChangeIcon = 22,
    ChangeBanner = 23,
    ChangeBackground = 24,
    EventMap = 25,
    Gift = 26,
    MacaronBox = 27,
    Loader = 28,
    Prompt = 29,
    Notification = 30,
    Login = 31,
    TestAdvertisement = 32,
    BuyBooster = 33,
    OutOfHearts = 34,
    Credits = 35,
    StageSelect = 36,
    StorySequence = 37,
    Invalid = 38,
};

// Boost.Describe knows just the names listed here, so an enumerator added above has to be added
// here too. A name that the enum lacks does not compile. The macro must stand in the namespace of
// the enum.
BOOST_DESCRIBE_ENUM(PanelType, SplashScreen, TitleScreen, MainScreen, GameHUD, Victory, AlmostDefeat, Defeat,
                    GameOver, Inventory, CharmInventory, ItemInventory, WallpaperInventory, GameShop,
                    ItemStore, MoneyStore, CharmSelection, CharmInformation, Mailbox, UserProfile, FriendList,
                    Hearts, Options, ChangeIcon, ChangeBanner, ChangeBackground, EventMap, Gift, MacaronBox,
                    Loader, Prompt, Notification, Login, TestAdvertisement, BuyBooster, OutOfHearts, Credits,
                    StageSelect, StorySequence, Invalid)

} // namespace varelon
