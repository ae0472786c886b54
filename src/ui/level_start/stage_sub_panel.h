/*
 * Declares the level-start panel, which gathers records, charm choices and video outcomes into one
 * set of cached values and derives its widgets from them. The map drives it through the
 * IStageSubPanel overrides, the handlers push records through the three DataUpdated overloads, and
 * buttons call the public methods bound to them. The widget handles are public to be bound from
 * outside, while the cached state stays private and changes through those calls and the message
 * handlers.
 */
#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/ad_records.h"
#include "backend/records/inventory_records.h"
#include "backend/records/progress_records.h"
#include "board_view/vfx/vfx_group.h"
#include "content/audio/sound_group.h"
#include "platform/engine/async/sequence.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"
#include "ui/map/map_services.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

class AssetCache;
class BonusItem;
class Button;
class CharmItem;
class IAdHandler;
class IBackpackHandler;
class ILevelSelections;
class IMapHandler;
class IPlayerHeartHandler;
class ITeamHandler;
class Image;
class ItemCache;
class Label;
class LocalizedString;
class Localizer;
class MainScreenPanel;
class PuzzleArtTheme;
class PuzzleBoard;
class StagePanelCharmEntry;
class StagePanelItemEntry;
template <class T>
class AssetLoader;

/// The panel that opens over the map for a tapped level: its number, goal, art and stars, the charm it
/// recommends, the three boosters to take along, and the ways on: Play, Play with a free booster for a
/// video, and a heart for a video. Every choice goes straight into the level hand-off.
class StageSubPanel final : public IStageSubPanel,
                            public Component,
                            public IDataListener<Backpack>,
                            public IDataListener<Team>,
                            public IDataListener<PlayerHearts> {
public:
    // Held by reference, so these objects have to outlive the panel. The constructor fills the
    // struct by position, so its order must match the field order here.
    struct Services {
        IBackpackHandler& backpackHandler;
        ITeamHandler& teamHandler;
        IPlayerHeartHandler& heartHandler;
        ILevelSelections& puzzleGridLoader;
        ItemCache& itemCache;
        AssetLoader<BonusItem>& bonusLoader;
        AssetLoader<CharmItem>& charmLoader;
        AssetLoader<PuzzleBoard>& boardLoader;
        AssetLoader<PuzzleArtTheme>& themeLoader;
        // The one service that may be null: the goal text is then left alone and error texts show
        // their keys.
        const Localizer* localizer;
        IAdHandler& adHandler;
        IMapHandler& mapHandler;
    };

    StageSubPanel(IBackpackHandler& backpackHandler, ITeamHandler& teamHandler,
                  IPlayerHeartHandler& heartHandler, ILevelSelections& puzzleGridLoader, ItemCache& itemCache,
                  AssetLoader<BonusItem>& bonusLoader, AssetLoader<CharmItem>& charmLoader,
                  AssetLoader<PuzzleBoard>& boardLoader, AssetLoader<PuzzleArtTheme>& themeLoader,
                  Localizer* localizer, IAdHandler& adHandler, IMapHandler& mapHandler);

    Node& PanelNode() const override {
        return GetNode();
    }
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::StageSelect;
    }
    void Present() override;
    void Dismiss() override;

    // Loads the level by id, fills the panel and yields the level's start dialog. An empty themeID
    // means the level's own theme.
    Task<std::string> UpdateStageUI(std::string puzzleID, std::string themeID) override;
    /// Fills the panel for a level that is loaded already.
    void UpdateStageUI(std::shared_ptr<PuzzleBoard> board, std::shared_ptr<PuzzleArtTheme> theme);

    bool AllowPlayWithAd() const override;
    bool canPlay() const;
    bool allowBoosters() const;
    // True from Present until DisplayCharm clears the handle, shortly before the sequence itself
    // ends.
    bool IsRevealingCharm() const {
        return coDisplayCharm.IsRunning();
    }

    // ---- Bound to the buttons
    void StartLevel();
    void WatchAdForBoosters();
    void WatchAdForHeart();

    /// Gives a charm button the owned charm of its colour, the active one first.
    void SetCharmFromColour(StagePanelCharmEntry* entry, const std::vector<Roster>& rosters) const;

    void DataUpdated(Backpack record) override;
    void DataUpdated(Team record) override;
    void DataUpdated(PlayerHearts record) override;

    std::uint16_t Hearts() const {
        return hearts;
    }
    const std::string& CharmToSelect() const {
        return charmToSelect;
    }

    // Starts the board and tells whether everything is unlocked; without it the play buttons start
    // nothing.
    Handle<MainScreenPanel> mainScreen;
    Handle<Button> _playButton, _playWithAdButton, _heartButton;
    Handle<Image> _portrait, _banner, _bannerBackground;
    Handle<LocalizedString> _puzzleObjectiveText;
    Handle<Label> _indexText;
    Handle<Node> _star1, _star2, _star3;
    Handle<Image> _charmIcon;
    // Shown for a charm whose item has no icon.
    SpriteRef _defaultCharmIcon;
    Handle<Node> _charmPipsParent;
    std::vector<Handle<Image>> _charmLevelPips;
    SoundGroup _displayCharmSfx;
    /// Played on `_vfxParent` as the charm appears.
    VFXGroup _displayCharmVfx;
    // Also decides whether the reveal's sound is played, not just its effect.
    Handle<Node> _vfxParent;
    // Each slot carries its own item id, by which its count is found in the backpack.
    Handle<StagePanelItemEntry> _mirraxItem, _boonsurgeItem, _poofItem;
    Handle<Node> _boosterLockOverlay;
    // Ids of the bonus items from which one is drawn at random after a completed booster video.
    std::vector<std::string> watchAdItems;
    // Seconds from hiding the charm to the sound and effect.
    float _displayCharmDelay = 1.0f;
    // Seconds from the effect to the icon, added to the delay above.
    float _activateIconDelay = 0.5f;

private:
    void OnEnable() override;
    void OnDisable() override;

    Task<std::string> LoadStage(std::string puzzleID, std::string themeID);
    void RecommendCharm(const std::vector<Roster>& roster, const std::string& recommendedItem);
    void CharmSelected(const std::string& charmID);
    void ShowSelectedCharm(bool show);
    void UpdatePlayButtons();
    void UpdateHeartButton();
    void OnAdAvailabilityChanged(bool available);
    void LayOutBoosters();
    void OnCacheReady();
    // Opens the out-of-hearts panel when it returns false.
    bool CheckHearts() const;
    void OnBoosterVideo(const AdVideoEngagement& engagement);
    void OnHeartVideo(const AdVideoEngagement& engagement);
    Sequence GrantFreeBooster(std::string guid);
    Sequence DisplayCharm();
    void ShowVideoError();

    Services services;
    // Starts above 0 so that CheckHearts does not turn the player away before the first heart
    // record arrives.
    std::uint16_t hearts = 5;
    std::int32_t rosterSize = 0;
    // The last backpack contents, kept so that the slots can be laid out again when the level
    // changes.
    std::vector<InventoryItem> items;
    std::vector<Roster> rosters;
    // Normally the id in a charm item's Charm field, not the item's own id; empty means no charm
    // to show.
    std::string charmToSelect;
    // Shared ownership keeps the level alive after LoadStage has released it from the loader.
    std::shared_ptr<PuzzleBoard> puzzleBoard;
    // Each handle lets a new run replace the one before it, and the first also tells whether the
    // reveal is on.
    SequenceHandle coDisplayCharm, coFreeBooster;
};

} // namespace varelon
