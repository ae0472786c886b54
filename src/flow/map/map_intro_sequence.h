#pragma once

#include "backend/records/level_records.h"
#include "core/messages/payload_types.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "ui/map/map_services.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varelon {

class IMapHandler;
class MapNode;
class PuzzleBoard;

/// What the map shows when the player comes back from a won level: it centres the level's node, fills the
/// newly earned stars, flies the earned gems to the counter and, after a first win, moves the pin on to the
/// next open level. It lives for the whole run, so that a result heard during the level waits for the map.
/// It also counts the interstitials engaged with in this run.
class MapIntroSequence final : public Component, public IMapIntroSequence {
public:
    static constexpr float kMapCenter = 960.0f;

    explicit MapIntroSequence(IMapHandler& mapHandler);

    Sequence ShowMapSequence(MainScreenPanel& mainScreen, MapProgress data,
                             std::vector<Handle<MapNode>> nodes,
                             bool selectNodeOnCompleteIfApplicable) override;
    void UpdateLastMapProgress(const MapProgress& data) override;
    bool HasPlayedALevelThisSession() const override;
    bool IsPlaying() const override;
    std::int64_t LevelResultGemCount() const override;

    int InterstitialsEngaged() const {
        return interstitialsEngaged;
    }

    float sequenceDelay = 0.1f;
    float scrollDuration = 1;
    float starFillDelay = 1;
    float starFillInterval = 0.25f;
    float movePinDuration = 1;
    float openStageDelay = 0.25f;
    std::string gemItemID;
    TemplateRef levelUnlockVFX, starFillVFX, finalStarFillVFX;
    std::string starPunchSound, finalStarPunchSound;
    /// Flies from the node to the gem counter.
    TemplateRef rewardGemVFX;
    float gemFlightSeconds = 0.8f;

private:
    void Start() override;
    void OnDestroy() override;

    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    void OnPlayerReceivedReward(const ScoreResultMessage& result);
    void OnSceneChanged();
    void OnQuittingToTitle();
    void OnInterstitialEngaged();

    Sequence PlayMapSequence(MapNode* played, MapNode* next, bool selectStage);
    Sequence StarFill(MapNode& node, std::uint16_t oldStars, std::uint16_t newStars, std::int64_t gems);
    Sequence FlyGems(Vec2 from, Vec2 to);
    Sequence ScrollTo(Vec2 from, Vec2 to, float duration);
    Sequence MovePin(Vec2 from, Vec2 to, float duration);
    void ScrollNow(float y);
    void PlacePin(Vec2 position);
    void PlayEffect(const TemplateRef& effect, Node& parent, Vec2 position);
    void Cleanup();

    IMapHandler& mapHandler;
    int interstitialsEngaged = 0;
    std::optional<ScoreResultMessage> levelResult;
    std::optional<LevelStatus> lastLevelResult;
    std::optional<OrderedMap<std::string, LevelStatus>> lastMapProgress;
    std::string lastLevelID;
    /// The levels whose first win has been announced in this run, so that a retry announces it no more.
    std::set<std::string> firstWinsAnnounced;
    SequenceHandle running, coShow;
    Handle<MainScreenPanel> mainScreen;
};

} // namespace varelon
