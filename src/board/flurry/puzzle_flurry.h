#pragma once

#include "board/tiles/puzzle_tile.h"
#include "content/audio/sound_group.h"
#include "platform/engine/component.h"

#include <string>
#include <vector>

namespace varelon {

class PuzzleGrid;

/// The effects of the bonus, which the view plays: at the board's centre, on a tile that becomes special, at
/// the end, and the trails that fly out to the chosen tiles.
class IFlurryEffects {
public:
    virtual ~IFlurryEffects() = default;

    virtual void PlayStart(Vec3 position) = 0;
    virtual void PlayTransform(Vec3 position) = 0;
    virtual void PlayComplete(Vec3 position) = 0;
    /// Whether there is a trail to fly.
    virtual bool HasTrail() const = 0;
    virtual void LaunchTrail(Vec3 from, Int2 to, float angle, bool flipped, float duration) = 0;
};

/// The end-of-level bonus: the turns left over are spent five at a time, each batch turning that many plain
/// tiles into specials (box clears, then row or column clears, by turns) and then breaking every special on
/// the board. A skipped bonus resolves the rest at once by the same rules. It waits for the board's cascades
/// before each next step.
class PuzzleFlurry final : public Component {
public:
    struct Settings {
        float flurryDelay = 0.5f;
        float flurryTrailDuration = 1.0f;
        SoundGroup flurryStartSFX;
        SoundGroup flurryTransformSFX;
        SoundGroup flurryCompleteSFX;
        std::string flurryMusic;
        bool randomizeFlurryPathY = true;
    };

    static constexpr int kFlurryRate = 5;
    static constexpr int kMaxRounds = 100;

    PuzzleFlurry(PuzzleGrid& grid, IFlurryEffects* effects, Settings settings);

    bool InFlurry() const {
        return inFlurry;
    }
    std::vector<IPuzzleTile*> GetSpecialTiles() const;

    /// Orders cells by their direction from a centre, counter-clockwise from +x.
    struct AngleComparer {
        Vec3 center;
        bool operator()(const IPuzzleTile* a, const IPuzzleTile* b) const;
        static float Angle(Vec3 center, Int2 cell);
    };

private:
    void OnEnable() override;
    void OnDisable() override;

    void RunFlurry(std::uint32_t turnsLeft);
    Sequence Flurry(int turnsLeft);
    Sequence Wait(float seconds);
    Sequence WaitForBoard();
    std::vector<IPuzzleTile*> PickTargets(int count) const;
    void MakeSpecials(const std::vector<IPuzzleTile*>& targets, int batch);
    void BreakSpecials();
    void SkipFlurry(int turnsLeft, int batch);
    void Complete();

    PuzzleGrid& puzzleGrid;
    IFlurryEffects* effects;
    Settings settings;
    bool inFlurry = false;
    bool waitingForGridAnimation = false;
    bool skipSequence = false;
};

} // namespace varelon
