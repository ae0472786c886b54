/*
 * Works out a tile's score and damage from fixed tables, the match it broke in and one shared set
 * of rules. The setters change those rules and the calculations read them at each call, so a
 * change affects only what is computed afterwards. Scores and damage are separate sums, but the
 * same override replaces both.
 */
#include "board/scoring/tile_score_utils.h"

#include "core/messages/message_center.h"
#include "platform/library/run_state.h"

#include <algorithm>
#include <map>

namespace varelon {
namespace {

struct ScoreRules {
    TileColor BonusDamageColor = TileColor::None;
    bool ApplyBonusDamage = false;
    std::uint32_t TileBaseDamage = 1;
    std::uint32_t BonusDamageValue = 0;
    std::uint32_t TileScoreOverride = TileScoreUtils::NO_OVERRIDE;
    bool TutorialMode = false;
};

ScoreRules& Rules() {
    return RunState<ScoreRules>();
}

const std::map<TileDecoratorType, std::uint32_t> DecoratorValues = {{TileDecoratorType::Jail, 30}};
const std::map<TileType, std::uint32_t> PersistentTileValues = {{TileType::PlateObstacle, 30},
                                                                {TileType::CollectItem, 100}};
// Looked up by the whole type, as the other tables are, so a value that combines several flags
// finds an entry only if that exact combination is listed.
const std::map<TileType, int> MinimumTileValues = {{TileType::ColumnClear, 40}, {TileType::RowClear, 40},
                                                   {TileType::CrossClear, 40},  {TileType::BoxClear, 50},
                                                   {TileType::ColorClear, 50},  {TileType::Transform, 60}};

} // namespace

std::uint32_t TileScoreUtils::CalculateTileScore(const IPuzzleTile& tile, const TileMatch& match,
                                                 int chainCount) {
    // An override of 0 is a real one and scores nothing; only `NO_OVERRIDE` lets the normal rule
    // through.
    if (Rules().TileScoreOverride != NO_OVERRIDE) return Rules().TileScoreOverride;
    return CalculateRawScore(tile, match, chainCount);
}

std::uint32_t TileScoreUtils::CalculateRawScore(const IPuzzleTile& tile, const TileMatch& match,
                                                int chainCount) {
    if (tile.ScoreValue() != 0) return tile.ScoreValue();
    if (const std::uint32_t fixed = GetOverrideScore(tile.SpecialType(), tile.DecoratorType())) return fixed;

    const int count = match.Count();
    // The cap makes matches of six and of eight worth the same 60 for each tile.
    const int base = std::min(count, 6) * 10;
    int least = 0;
    // The best special in the match raises the score of every tile in it, not just its own. In a
    // smaller group the specials raise nothing.
    if (count >= 3) {
        for (const IPuzzleTile* other : match.Tiles) {
            least = std::max(least, GetMinimumValue(other->SpecialType()));
        }
    }
    // Three tiles with a `BoxClear` among them, on the second cascade step: base 30, least 50, so
    // 50 + 20 - 10 = 60 each. The first step, with a count of 1, adds nothing.
    return static_cast<std::uint32_t>(std::max(base, least) + 10 * chainCount - 10);
}

std::uint32_t TileScoreUtils::GetOverrideScore(TileType type, TileDecoratorType decorator) {
    // The decorator is asked first, so a jailed `CollectItem` is worth 30, not 100.
    if (const auto found = DecoratorValues.find(decorator); found != DecoratorValues.end())
        return found->second;
    if (const auto found = PersistentTileValues.find(type); found != PersistentTileValues.end()) {
        return found->second;
    }
    return 0;
}

int TileScoreUtils::GetMinimumValue(TileType type) {
    const auto found = MinimumTileValues.find(type);
    return found == MinimumTileValues.end() ? 0 : found->second;
}

std::uint32_t TileScoreUtils::CalculateDamageFromTile(const TileData& tile, std::uint32_t scoreValue) {
    // Comes before the exclusions below, so a set override also gives damage to tiles that would
    // otherwise deal none.
    if (Rules().TileScoreOverride != NO_OVERRIDE) return Rules().TileScoreOverride;
    if (ToUnderlying(tile.specialType) > 64 || scoreValue == 0) return 0;
    // With a base of 1 and a bonus of 2, a tile of the bonus colour deals 3 and another deals 1.
    return Rules().TileBaseDamage + (IsBonusColor(tile.tileColor) ? Rules().BonusDamageValue : 0);
}

std::uint32_t TileScoreUtils::CalculateDamageFromTile(const IPuzzleTile& tile) {
    return CalculateDamageFromTile(tile.Clone(), tile.ScoreValue());
}

std::uint32_t TileScoreUtils::CalculateDamageFromTileChain(const TileChain& chain) {
    std::uint32_t damage = 0;
    for (const TileBreakData& record : chain.UniqueTiles) {
        // A record whose tile can no longer be reached adds no damage.
        if (const IPuzzleTile* tile = record.targetTile.Get()) damage += CalculateDamageFromTile(*tile);
    }
    return damage;
}

bool TileScoreUtils::IsBonusColor(TileColor color) {
    // `BonusDamageColor` is tested as a mask, so it may hold several colours, and a tile sharing
    // one of them gets the bonus.
    return Rules().ApplyBonusDamage && HasAny(color, Rules().BonusDamageColor);
}

void TileScoreUtils::SetBonusColor(TileColor color) {
    Rules().BonusDamageColor = color;
    MessageCenter::QueueMessage<MessageID::SetBonusColors>(color);
}

TileColor TileScoreUtils::BonusDamageColor() {
    return Rules().BonusDamageColor;
}

// Unlike `SetBonusColor`, sends no message. Neither of them switches the bonus on; that is left to
// `UseBonusColor`.
void TileScoreUtils::SetBonusDamageColor(TileColor color) {
    Rules().BonusDamageColor = color;
}

void TileScoreUtils::UseBonusColor(bool use) {
    Rules().ApplyBonusDamage = use;
}

void TileScoreUtils::SetScoreOverride(std::uint32_t score) {
    // Passing `NO_OVERRIDE` brings the normal rules back.
    Rules().TileScoreOverride = score;
}

std::uint32_t TileScoreUtils::TileScoreOverride() {
    return Rules().TileScoreOverride;
}

void TileScoreUtils::SetTutorialMode(bool on) {
    Rules().TutorialMode = on;
}

bool TileScoreUtils::TutorialMode() {
    return Rules().TutorialMode;
}

} // namespace varelon
