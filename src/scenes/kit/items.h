#pragma once

// The GUIDs of the item assets that the scenes name: the currencies and the boosters.
namespace varelon::Items {

// CurrencyData.
inline constexpr const char* kGems = "ac8d884ca862aa2fe70c7693059eb1b1";
inline constexpr const char* kTickets = "4e3582667f7d59e5547e0e1ff1cc8673";

// BonusItem: the three on the board's bar, then the three taken along before a level.
inline constexpr const char* kMallet = "486b6b33b1b34c08348c69cd7f2a7c81";
inline constexpr const char* kBomb = "6bb8bc200512ee5836b016ecc3557aac";
inline constexpr const char* kCrossBlast = "79e0678e4874f6af86c90900330b5974";
inline constexpr const char* kPoof = "efa2cb2a2c68c009c8cb19619f8d9ea4";
inline constexpr const char* kMirrax = "0b1ed3127312e71a9792392c0593600c";
inline constexpr const char* kBoonsurge = "9edbc36a696186b1e98a45e9623d1e88";

} // namespace varelon::Items
