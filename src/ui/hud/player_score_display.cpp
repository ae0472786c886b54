/*
 * Keeps the score text, the bar and the stars in step with the score messages of the running
 * level. Start waits for the board messages; BoardStarted fixes the thresholds, resets the display
 * and only then subscribes to the score, and BoardComplete or destruction ends that subscription.
 * ScoreChanged compares each score with prevScore, so that a star fills on the update that crosses
 * its threshold. The star steps are skipped unless all three star images are set.
 */
#include "ui/hud/player_score_display.h"

#include "content/server_files/level_data_cache.h"
#include "core/messages/message_center.h"
#include "core/text/string_utils.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"

#include <algorithm>

namespace varelon {

PlayerScoreDisplay::PlayerScoreDisplay(LevelDataCache* levelData) : levelData(levelData) {}

void PlayerScoreDisplay::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this,
                                                        [this](const std::shared_ptr<PuzzleBoard>& board) {
                                                            if (board) BoardStarted(*board);
                                                        });
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { BoardComplete(); });
}

void PlayerScoreDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    BoardComplete();
}

void PlayerScoreDisplay::BoardStarted(const PuzzleBoard& board) {
    scoreThresholds = board.Object().puzzleGoal.scoreThreshold;
    if (levelData && levelData->HasLevelInfo(board.ObjectID())) {
        // The server's thresholds win, but only a full set of three.
        const auto served = levelData->GetLevelInfo(board.ObjectID());
        if (served && served->size() == 3)
            scoreThresholds = {.star1 = (*served)[0], .star2 = (*served)[1], .star3 = (*served)[2]};
    }

    if (HasStars()) {
        // The third star marks the end of the bar and is not moved; the other two are placed in
        // proportion to it, measured from x = 0. With it at x = 300 and thresholds of 1000, 2000
        // and 4000, they land at 75 and 150.
        const float end = star3Display->GetNode().Position().x;
        // A third star of 0 leaves nothing to measure by: the stars gather at the end of the bar.
        const auto along = [&](std::uint32_t threshold) {
            if (scoreThresholds.star3 == 0) return end;
            return end * (static_cast<float>(threshold) / static_cast<float>(scoreThresholds.star3));
        };
        for (const auto& [star, threshold] : {std::pair{star1Display.Get(), scoreThresholds.star1},
                                              std::pair{star2Display.Get(), scoreThresholds.star2}}) {
            Node& marker = star->GetNode();
            marker.SetPosition(Vec3(along(threshold), marker.Position().y, 0));
        }
        for (Image* star : {star1Display.Get(), star2Display.Get(), star3Display.Get()})
            star->sprite = emptyStar;
    }

    prevScore = 0;
    // A score of 0 crosses no threshold, so this resets the text and the bar without a star or a
    // sound.
    ScoreChanged(0);
    // The exchange returns the old value, so a restart without a completion in between doesn't add
    // a second listener.
    if (!std::exchange(listening, true))
        MessageCenter::AddListener<MessageID::DisplayedScoreChanged>(*this,
                                                                     &PlayerScoreDisplay::ScoreChanged);
}

void PlayerScoreDisplay::BoardComplete() {
    if (std::exchange(listening, false))
        MessageCenter::RemoveListener<MessageID::DisplayedScoreChanged>(*this);
}

void PlayerScoreDisplay::ScoreChanged(std::uint64_t score) {
    if (Label* text = scoreDisplay.Get())
        text->SetText(std::string(StringUtils::ConvertToString(score, scoreBuffer)));

    if (Image* bar = fill.Get()) {
        // With a top of 4000, a score of 3000 gives 0.75 and 5000 stops at 1. A top of 0 avoids
        // the division: the bar is empty at 0 and full from 1 on.
        const double top = scoreThresholds.star3;
        bar->fillAmount = top > 0 ? static_cast<float>(std::min(static_cast<double>(score) / top, 1.0))
                                  : (score > 0 ? 1.f : 0.f);
    }

    if (HasStars()) {
        const auto crossed = [&](std::uint32_t threshold) {
            return prevScore < threshold && score >= threshold;
        };
        // Highest first, because one update can pass several thresholds: a jump from 500 to 4500
        // with 1000, 2000 and 4000 fills all three stars with one sound. Tested from the lowest,
        // it would fill just one, and prevScore would already be past the others.
        if (crossed(scoreThresholds.star3)) {
            FillStars(3);
        } else if (crossed(scoreThresholds.star2)) {
            FillStars(2);
        } else if (crossed(scoreThresholds.star1)) {
            FillStars(1);
        }
    }
    prevScore = score;
}

void PlayerScoreDisplay::UpdateScoreDisplay(std::uint64_t score, int stars) {
    if (Label* text = scoreDisplay.Get())
        text->SetText(std::string(StringUtils::ConvertToString(score, scoreBuffer)));
    // The cap keeps FillStars within its three markers. Unlike ScoreChanged, this method leaves
    // the bar and prevScore as they are.
    if (HasStars() && stars > 0) FillStars(std::min(stars, 3));
}

bool PlayerScoreDisplay::HasStars() const {
    return star1Display && star2Display && star3Display;
}

void PlayerScoreDisplay::FillStars(int stars) {
    PlayStarSound();
    const std::array<Image*, 3> markers = {star1Display.Get(), star2Display.Get(), star3Display.Get()};
    for (int star = 0; star < stars; ++star) {
        Image& marker = *markers[static_cast<std::size_t>(star)];
        // Stars already full are passed over, so only newly filled ones punch.
        if (marker.sprite == fullStar) continue;
        marker.sprite = fullStar;
        // A star that has a tween of its own punches as it fills.
        if (auto* punch = marker.GetNode().Get<LerpTool>()) punch->Begin();
    }
}

void PlayerScoreDisplay::PlayStarSound() const {
    if (!starFillSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(starFillSound);
}

} // namespace varelon
