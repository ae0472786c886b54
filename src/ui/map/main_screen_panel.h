#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/level_records.h"
#include "platform/engine/animation/curve.h"
#include "platform/engine/templates.h"
#include "platform/render/sprite.h"
#include "ui/map/map_services.h"
#include "ui/screens/panel_base.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class IMapHandler;
class IRemoteConfig;
class Animator;
class Canvas;
class MapLoader;
class MapNode;
class ScrollView;
class UiGroup;
class UiRect;

/// The icons of the nodes whose levels share an art theme.
struct MapNodeIconSelection {
    std::string _puzzleArtTheme;
    SpriteRef _lockedIcon;
    SpriteRef _unlockedIcon;
    SpriteRef _completedIcon;
};

/// The home screen of the map scene: the winding road of level nodes, the pin on the player's node, and the
/// menu buttons around it. It lays the nodes out from the player's map record, lets the progress sequence
/// play what the last level changed, and then offers a tutorial moment or the notification prompt.
/// It never hides itself.
class MainScreenPanel final : public PanelBase, public IDataListener<MapProgress> {
public:
    static constexpr float kMapCenter = 960.0f;

    MainScreenPanel(IMapHandler& mapHandler, IMapIntroSequence& mapSequence, ILevelChoice* puzzleGridLoader,
                    ILastLevelResult* puzzleCompletionLoader, ITutorialDisplay* tutorialDisplay,
                    ITutorialMoments* organicTutorials, IRemoteConfig* configHandler,
                    IPromoDisplay* promoDisplay, INotificationPrompt* notifications);

    varelon::PanelType PanelType() const override;
    /// Only reported: the screen stays.
    void Present() override;
    void Dismiss() override;

    void DataUpdated(MapProgress progress) override;

    bool unlockAll() const {
        return _unlockAll;
    }

    void SetUnlockAll(bool unlock);

    /// Dropped while another presentation is being prepared.
    void PresentStageSubPanel(std::string puzzleID, std::string themeID);
    void DismissStageSubPanel();
    /// Starts the level chosen last, an interstitial allowed.
    void StartBoard();
    void SelectPuzzleBoard(std::string puzzleID);
    std::string GetSelectedPuzzleBoard() const;
    /// Empty without a player's node.
    std::string GetFocusedPuzzleBoard() const;
    std::int32_t CurrentLevelIndex() const;

    bool IsTransitioning() const {
        return coFadeButtons.IsRunning();
    }

    bool IsPlayingMapSequence() const;
    bool CanPlaySelectedLevelWithAd() const;
    Vec2 GetNodePosition(const MapNode* node) const;
    Vec2 GetPremiumCurrencyPosition() const;
    /// Sets what the gem counter shows beside the wallet; it does not add up, and the wallet stays as it is.
    void ModifyPremiumCurrencyDisplay(std::int64_t value);
    void PlayMapSequence();
    /// Bound to a button: brings the player's node into view, or opens it when it is in view already.
    void MoveToFocusedNode();
    /// For animated pieces of the scene: opens or closes one with its "Present" and "Dismiss" triggers.
    void PresentPanelAnimator(Animator* animator);
    void DismissPanelAnimator(Animator* animator);

    void SetPlayerLocation(const MapNode* node, Vec2 location);

    const std::vector<Handle<MapNode>>& Nodes() const {
        return nodes;
    }

    MapNode* PlayerLocationNode() const;

    Vec2 PlayerLocation() const {
        return _playerLocation;
    }

    bool NodeIsScrolling() const {
        return nodeIsScrolling;
    }

    bool IsInitialized() const {
        return isInitialized;
    }

    /// The vertical scroll of the map, which the progress sequence holds still while it plays.
    void AllowVerticalScrolling(bool allow);
    /// Scrolls the map at once so that a point of its content at that height stands at the map's centre, or
    /// as near as the foot of the map allows, and stops the scroll's own motion.
    void ScrollContentTo(float y);
    /// Puts the pin, at its offset, over a point of the map's content.
    void PlacePinAt(Vec2 location);

    // Set by the scene.
    Handle<Node> _panelsParent, _subPanelsParent;
    Handle<IStageSubPanel> _stageSubPanel;
    Handle<UiGroup> _buttonGroup;
    Handle<Node> _nodeProgressPin, _nodeProgressPinUpImage, _nodeProgressPinDownImage;
    Handle<Canvas> _nodeProgressPinCanvas;
    Handle<ScrollView> _scrollView;
    Handle<UiRect> _contentRect;
    Handle<Node> _inventoryButton;
    Handle<IPremiumCurrencyDisplay> premiumCurrencyDisplay;
    /// Builds the nodes, when the scene has them built from a map asset; they are collected after it.
    Handle<MapLoader> mapLoader;
    /// Sparkles that play over the header and the footer while the menu is shown.
    Handle<Node> _headerTransform, _footerTransform;
    TemplateRef _headerSparkleVFX, _footerSparkleVFX;

    float _buttonFadeDuration = 0.5f;
    int _pinSortingOrderNormal = 0;
    int _pinSortingOrderScrolling = 1;
    Vec2 _nodeProgressPinOffset{};
    Curve _nodeTopBuffer, _nodeBottomBuffer;
    SpriteRef _nodeLockedIcon, _nodeUnlockedIcon, _nodeCompletedIcon;
    std::vector<MapNodeIconSelection> _nodeThemes;

private:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void RestartNodeSetUp(MapProgress progress);
    Sequence SetUpNodes(MapProgress progress);
    Sequence CoPresentStageSubPanel(std::string puzzleID, std::string themeID);
    Sequence FadeButtons(float target);
    Sequence RunMapSequence();
    void FadeUI(bool fade);
    void ShowMapIntro(bool played);
    /// True when one of the active promotions began to show.
    bool OfferPromotion();
    bool TriggerTutorialForMoment(TutorialTriggerType moment);
    void ScrollToNode(const MapNode& node);
    const MapNodeIconSelection* IconsFor(const std::string& themeID) const;

    IMapHandler& mapHandler;
    IMapIntroSequence& mapSequence;
    ILevelChoice* puzzleGridLoader;
    ILastLevelResult* puzzleCompletionLoader;

    /// What follows the map sequence; any of them may be missing from the scene or the run.
    struct Offers {
        ITutorialDisplay* tutorialDisplay = nullptr;
        ITutorialMoments* organicTutorials = nullptr;
        IRemoteConfig* configHandler = nullptr;
        IPromoDisplay* promoDisplay = nullptr;
        INotificationPrompt* notifications = nullptr;
    };
    Offers offers;

    bool _unlockAll = false;
    std::vector<Handle<MapNode>> nodes;
    bool nodesCollected = false;
    Handle<MapNode> _playerLocationNode;
    Vec2 _playerLocation{};
    SequenceHandle coPresentStagePanel, coFadeButtons, coSetupButons, coMapSequence;
    bool isInitialized = false;
    bool loadingScreen = false;
    bool waitingForDialog = false;
    bool nodeIsScrolling = false;
    Handle<Node> _activeHeaderSparkleVFX, _activeFooterSparkleVFX;
};

} // namespace varelon
