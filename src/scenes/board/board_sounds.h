#pragma once

#include "content/audio/sound_group.h"

#include <string_view>

// The GUIDs of the board's sounds, which their data files pin.
namespace varelon::BoardSounds {

inline constexpr std::string_view kSwap = "593ff7636b53d605b66cfe14d0ac037c";
inline constexpr std::string_view kSwapBack = "e8ac0bf12f962843cc4bed1d1bf1a22b";
inline constexpr std::string_view kShuffle = "2c9dd236aec7b462a90ad11ddbbb67a6";
inline constexpr std::string_view kSpecialMade = "0146edda145e5f78445464b6e8b46c1a";
inline constexpr std::string_view kMultiplier = "89668347b4ee4792ad8b65a7beb46dfa";
inline constexpr std::string_view kCheer = "e3963b09b6af78938c8aa1398bd841ec";
inline constexpr std::string_view kWorry = "2fae0c5a518e6e0db775704bc59525c7";
inline constexpr std::string_view kSad = "7b2d513870a0fa487a19dcd87b814bbc";
/// One for each step of a cascade, rising.
inline constexpr std::string_view kMatches[] = {
    "7e3065b409f874d9d6232d1df906cc1f", "2768135112eba950794f6287c7c2c0a6",
    "8599d3be07272eb3a81e7ee8df5482b4", "c52d2ab585b424476d790c1bb489670b",
    "111150ff2292d83bc033bca6cf313fc2", "2b3152589ffd1bb65f6ec7d9ba3656b5"};

// The bonus that spends the moves left: its start, each tile that it makes special, its end, and its tune.
inline constexpr std::string_view kBonusStart = "72b936b926dd47669cda77102829f0ff";
inline constexpr std::string_view kBonusSpark = "a9b145bd8d52443cb9f6e35a2838a333";
inline constexpr std::string_view kBonusDone = "efacc8232fe342c788a0510b1e329e1b";
inline constexpr std::string_view kBonusMusic = "d4f4d9f61d3c4f7a8826689bf755894d";

// The heads-up display: a goal counted and met, a charm charging.
inline constexpr std::string_view kGoalTick = "8814b1a83126442c957f5d1a145dc04b";
inline constexpr std::string_view kGoalMet = "38ec5949201f42808aad3a91b8c973fd";
inline constexpr std::string_view kCharmCharge = "1d18fd4583a44d668124f5b950a16238";

inline SoundGroup Of(std::string_view guid) {
    return SoundGroup(std::string(guid));
}

} // namespace varelon::BoardSounds
