/*
 * Adds up the level's points as matches are decided and releases them to the display as the tiles'
 * breaks play. `OnTileChain` raises the running score and stores each tile's points in
 * `scoreValues`; `OnTileBreakAnimation` later takes that entry out and adds it to the displayed
 * score. The two meet through a key of tile address and reuse stamp, so both must build it alike.
 */
#include "board/scoring/score_keeper.h"

#include "board/scoring/tile_score_utils.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"

namespace varelon {

ScoreKeeper::ScoreKeeper(IScorePopups* scorePool) : scorePool(scorePool) {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this] { OnBoardStarted(); });
    MessageCenter::AddListener<MessageID::TileChain>(*this, &ScoreKeeper::OnTileChain);
    MessageCenter::AddListener<MessageID::TileBreakAnimation>(*this, &ScoreKeeper::OnTileBreakAnimation);
    MessageCenter::AddListener<MessageID::PuzzleVictory>(*this, [this] { OnVictory(); });
    MessageCenter::AddListener<MessageID::BoardQuit>(*this, [this] { StopListening(); });
}

ScoreKeeper::~ScoreKeeper() = default;

// Mirrors the constructor: a listener added there needs its removal here.
void ScoreKeeper::StopListening() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::TileChain>(*this);
    MessageCenter::RemoveListener<MessageID::TileBreakAnimation>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleVictory>(*this);
    MessageCenter::RemoveListener<MessageID::BoardQuit>(*this);
}

void ScoreKeeper::OnBoardStarted() {
    displayedScore = 0;
    currentScore = 0;
    endgame = false;
    // Scores left from the last try would otherwise swallow the points of the tiles that reuse their keys.
    scoreValues.clear();
}

void ScoreKeeper::OnTileChain(const TileChain& chain) {
    if (endgame || TileScoreUtils::TutorialMode()) return;

    for (const TileMatch& match : chain.Matches) {
        for (const IPuzzleTile* tile : match.Tiles) {
            const std::uint64_t score = TileScoreUtils::CalculateTileScore(*tile, match, chain.ChainCount);
            std::uint64_t& stored = scoreValues[{static_cast<const void*>(tile), tile->ReuseStamp()}];
            // A tile in several matches adds only what its best score gains: 30 first and 50 later
            // adds 30, then 20. The test also keeps the unsigned subtraction below from wrapping.
            if (score <= stored) continue;
            currentScore += score - stored;
            stored = score;
        }
    }
    MessageCenter::QueueMessage<MessageID::ScoreChanged>(currentScore, Delivery::Immediate);
}

void ScoreKeeper::OnTileBreakAnimation(const TileScore& score) {
    if (!score.Tile.IsSet()) {
        Log::Warning("TileScore's tile is null.");
        return;
    }
    if (endgame) return;

    // By the tile's use, which its break outlives: the view may give the tile back while the score flies.
    const auto stored = scoreValues.find({score.Tile.Identity(), score.Tile.Stamp()});
    // A tile that was never counted, for instance in tutorial mode, has no entry and shows
    // nothing.
    if (stored == scoreValues.end()) return;
    const std::uint64_t amount = stored->second;
    // Erased before the points are shown, so a second report of the same tile use adds nothing.
    scoreValues.erase(stored);
    if (amount == 0) return;

    displayedScore += amount;
    MessageCenter::QueueMessage<MessageID::DisplayedScoreChanged>(displayedScore);
    if (scorePool) scorePool->ShowScore(score.Position - Vec3{0, 0, 1}, amount);
}

// Announces the running total, which includes points whose breaks have not played yet; later
// breaks return early on `endgame`.
void ScoreKeeper::OnVictory() {
    endgame = true;
    MessageCenter::QueueMessage<MessageID::DisplayedScoreChanged>(currentScore);
}

} // namespace varelon
