#pragma once

#include "battle/charms/charm_effect.h"
#include "platform/library/random.h"

#include <deque>
#include <string>
#include <vector>

namespace varelon {

/// What the three charms that make specials share: a few well-chosen tiles each become a special, one kind
/// per tile, drawn so that one firing makes no kind twice (up to five). A tile beside a special that it
/// could be swapped with comes first, then one from which the special would strike the level's objective,
/// then any plain or special tile. A special that is chosen is upgraded one step rather than replaced.
///
/// The kinds drawn travel from the choice to the change in `typesToSpawn`, which lives on the shared asset;
/// each choice empties it first. The twin keeps its kinds to itself and draws from the run's generator, so
/// simulated runs may share the asset side by side.
class SpecialSpawnCharmEffect : public CharmEffect {
public:
    SpecialSpawnCharmEffect();

    /// Announces the chosen tiles.
    void Activate(CharmEffectLoader& loader) override;
    /// Each announced tile becomes its kind, in the order chosen; then the board resolves.
    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override;
    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override;
    /// The same change on the simulated board, where a tile takes exactly the type asked for. Nothing is
    /// left to break.
    void Simulate(SimulationJewelTracker& jewelTracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override;

    /// The kinds to choose from, in the order that a draw shuffles.
    std::vector<TileType> possibleTileTypes;
    /// The kind for each chosen tile, in the order of the tiles.
    std::deque<TileType> typesToSpawn;

protected:
    /// How many specials one firing makes.
    virtual int SpawnCount() const = 0;

private:
    /// The tiles to turn, in order, and their kinds into `kinds`, drawing from `chance`.
    std::vector<TilePos> ChooseTargets(IPlayerAbilityTracker& tracker, Random& chance,
                                       std::deque<TileType>& kinds) const;
    /// The next queued kind; a random one once the queue has run out.
    TileType NextKind(std::deque<TileType>& kinds, Random& chance) const;
};
BOOST_DESCRIBE_STRUCT(SpecialSpawnCharmEffect, (CharmEffect), ())

/// Turns one tile into a special, or two at level C.
class SpotwingCharmEffect : public SpecialSpawnCharmEffect {
public:
    virtual int targetCount() const {
        return 1;
    }

protected:
    int SpawnCount() const override {
        return targetCount();
    }
};
BOOST_DESCRIBE_STRUCT(SpotwingCharmEffect, (SpecialSpawnCharmEffect), ())

class SpotwingCharmEffectB final : public SpotwingCharmEffect {
public:
    SpotwingCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(SpotwingCharmEffectB, (SpotwingCharmEffect), ())

class SpotwingCharmEffectC final : public SpotwingCharmEffect {
public:
    int targetCount() const override {
        return 2;
    }
};
BOOST_DESCRIBE_STRUCT(SpotwingCharmEffectC, (SpotwingCharmEffect), ())

/// Shuffles the board's plain tiles, then makes two specials, or three at level C. The tiles are chosen on
/// the board before the shuffle and keep their kinds wherever it moves them.
class SignaraCharmEffect : public SpecialSpawnCharmEffect {
public:
    void Activate(CharmEffectLoader& loader) override;

    virtual int targetCount() const {
        return 2;
    }

protected:
    int SpawnCount() const override {
        return targetCount();
    }
};
BOOST_DESCRIBE_STRUCT(SignaraCharmEffect, (SpecialSpawnCharmEffect), ())

class SignaraCharmEffectB final : public SignaraCharmEffect {
public:
    SignaraCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(SignaraCharmEffectB, (SignaraCharmEffect), ())

class SignaraCharmEffectC final : public SignaraCharmEffect {
public:
    int targetCount() const override {
        return 3;
    }
};
BOOST_DESCRIBE_STRUCT(SignaraCharmEffectC, (SignaraCharmEffect), ())

/// Uses one booster, drawn from `pokeZuvisIds`, as if the player had tapped it on the bar; at level C it
/// also makes one special. The booster is spent from the backpack, and nothing happens when none is owned.
/// Its twin makes only the special: a simulated run never asks for a real booster.
class SilentoCharmEffect : public SpecialSpawnCharmEffect {
public:
    void Activate(CharmEffectLoader& loader) override;

    virtual int maxSpecialTiles() const {
        return 0;
    }

    /// The GUIDs of the boosters to draw from.
    std::vector<std::string> pokeZuvisIds;

protected:
    int SpawnCount() const override {
        return maxSpecialTiles();
    }
};
BOOST_DESCRIBE_STRUCT(SilentoCharmEffect, (SpecialSpawnCharmEffect), (pokeZuvisIds))

class SilentoCharmEffectB final : public SilentoCharmEffect {
public:
    SilentoCharmEffectB() = default;
};
BOOST_DESCRIBE_STRUCT(SilentoCharmEffectB, (SilentoCharmEffect), ())

class SilentoCharmEffectC final : public SilentoCharmEffect {
public:
    int maxSpecialTiles() const override {
        return 1;
    }
};
BOOST_DESCRIBE_STRUCT(SilentoCharmEffectC, (SilentoCharmEffect), ())

} // namespace varelon
