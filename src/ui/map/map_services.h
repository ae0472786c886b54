#pragma once

#include "platform/engine/async/sequence.h"
#include "platform/engine/async/task.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"
#include "ui/screens/panel_base.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <vector>

// What the map screen needs of the services around it, which live further up: the level hand-off, the
// progress sequence, the level-start panel, tutorials, promotions, the last level's result and the
// notification prompt.
namespace varelon {

class MainScreenPanel;
class MapNode;
struct MapProgress;

/// The moments at which a tutorial may start on its own.
enum class TutorialTriggerType : std::uint8_t {
    MapEnter = 0,
    AppStart = 1,
    SelectLevel = 2,
    Gameplay = 3,
    WonLastLevel = 4
};
BOOST_DESCRIBE_ENUM(TutorialTriggerType, MapEnter, AppStart, SelectLevel, Gameplay, WonLastLevel)

/// The level chosen for the board scene.
class ILevelChoice {
public:
    virtual ~ILevelChoice() = default;

    virtual void SetNextPuzzle(std::string puzzleID) = 0;
    virtual const std::string& NextPuzzle() const = 0;
    virtual void LoadPuzzleImmediate(std::string puzzleID, bool allowInterstitial) = 0;
};

/// Plays what the player has just done on the map: stars, gems and the pin's move.
class IMapIntroSequence {
public:
    virtual ~IMapIntroSequence() = default;

    virtual Sequence ShowMapSequence(MainScreenPanel& mainScreen, MapProgress data,
                                     std::vector<Handle<MapNode>> nodes,
                                     bool selectNodeOnCompleteIfApplicable) = 0;
    virtual void UpdateLastMapProgress(const MapProgress& data) = 0;
    virtual bool HasPlayedALevelThisSession() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual std::int64_t LevelResultGemCount() const = 0;
};

/// The level-start panel, as far as the map fills and shows it.
class IStageSubPanel : public IPanel {
public:
    /// Loads the level and its art theme, shows them, lets go of what it loaded, and answers the level's
    /// start dialog (empty for none). Fails for a level that cannot be found.
    virtual Task<std::string> UpdateStageUI(std::string puzzleID, std::string themeID) = 0;
    virtual bool AllowPlayWithAd() const = 0;
};

class ITutorialMoments {
public:
    virtual ~ITutorialMoments() = default;

    /// Empty when no tutorial is due at that moment.
    virtual std::string GetTutorialForMoment(TutorialTriggerType moment) = 0;
};

/// The tutorials of the scene, as far as the map and its widgets ask them.
class ITutorialDisplay {
public:
    virtual ~ITutorialDisplay() = default;

    /// The map screen hands itself over as it starts, for the tutorials that point at it.
    virtual void SetMainScreen(MainScreenPanel& mainScreen) = 0;
    virtual bool IsCompleted(const std::string& tutorialID) const = 0;
};

struct PromoData;

/// Offers a promotion over the map.
class IPromoDisplay {
public:
    virtual ~IPromoDisplay() = default;

    /// True once the promotion has begun to load; false when it is not due or cannot be shown.
    virtual bool ShowPromo(const PromoData& promoData) = 0;
};

class ILastLevelResult {
public:
    virtual ~ILastLevelResult() = default;

    virtual bool LastLevelVictory() const = 0;
};

class INotificationPrompt {
public:
    virtual ~INotificationPrompt() = default;

    virtual bool ShouldShowRequest() const = 0;
    virtual void ShowRequestPrompt() = 0;
};

/// The gem counter of the map. The offset is what the counter shows beside the wallet, while gems fly.
class IPremiumCurrencyDisplay {
public:
    virtual ~IPremiumCurrencyDisplay() = default;

    /// Replaces the offset; it does not add to it.
    virtual void ModifyWalletText(std::int64_t offset) = 0;
    /// Where flying gems land, in the world.
    virtual Vec2 GetGemDestination() const = 0;
};

} // namespace varelon
