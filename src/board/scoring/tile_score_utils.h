#pragma once

#include "board/breaking/tile_break_records.h"

#include <cstdint>
#include <limits>

namespace varelon {

/// What a broken tile is worth: its score in a match, the damage it deals to an enemy, the override that lets
/// some board changes score a fixed amount or nothing, the bonus colour and the tutorial switch. One state
/// for the whole run: the override keeps the value of the last board change that set it.
namespace TileScoreUtils {

inline constexpr std::uint32_t NO_OVERRIDE = std::numeric_limits<std::uint32_t>::max();

/// The override when one is set, else the raw rule.
std::uint32_t CalculateTileScore(const IPuzzleTile& tile, const TileMatch& match, int chainCount);
/// A recorded or fixed score; else ten a tile up to six, at least the least value of a special in a match
/// of three or more, and ten more for each later step of the cascade.
std::uint32_t CalculateRawScore(const IPuzzleTile& tile, const TileMatch& match, int chainCount);
/// The fixed score of a tile under a decorator, or of a fixed kind; 0 for others.
std::uint32_t GetOverrideScore(TileType type, TileDecoratorType decorator);
int GetMinimumValue(TileType type);
/// Of a broken tile, against an enemy.
std::uint32_t CalculateDamageFromTile(const TileData& tile, std::uint32_t scoreValue);
std::uint32_t CalculateDamageFromTile(const IPuzzleTile& tile);
std::uint32_t CalculateDamageFromTileChain(const TileChain& chain);

bool IsBonusColor(TileColor color);
/// Also tells the displays, with `SetBonusColors`.
void SetBonusColor(TileColor color);
TileColor BonusDamageColor();
void SetBonusDamageColor(TileColor color);
void UseBonusColor(bool use);
void SetScoreOverride(std::uint32_t score);
std::uint32_t TileScoreOverride();
/// While a tutorial is on screen, nothing is counted.
void SetTutorialMode(bool on);
bool TutorialMode();

} // namespace TileScoreUtils

} // namespace varelon
