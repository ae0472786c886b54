#pragma once

#include "board/input/grid_input_locks.h"
#include "board/tiles/puzzle_tile.h"
#include "core/tween/lerp_tool_item.h"
#include "platform/engine/component.h"

#include <optional>
#include <string>
#include <vector>

namespace varelon {

class LerpTool;
class PuzzleStrategy;
struct MatchHint;

/// Suggests a move to a player who has not moved for a while: the tiles of one possible match wiggle and
/// smile, 5.5 s after the board is ready for input, unless input is locked, restricted or intercepted, or the
/// player switched hints off. Any new list of moves, and any lock, removes it at once.
class TileHintDisplay final : public Component {
public:
    /// One wiggle of the template, for the part of a tile's art of that name.
    struct TemplateItem {
        std::string childName;
        LerpToolItem item;
    };

    TileHintDisplay(PuzzleStrategy& puzzleStrategy, LerpTool& hintAnim,
                    std::vector<TemplateItem> templateAnim);

    /// Seconds of idleness before the hint shows.
    float hintWaitTime = 5.5f;

    const std::vector<TileHandle>& HintTiles() const {
        return hintTiles;
    }
    bool IsShowingHint() const;

private:
    void Start() override;
    void OnDestroy() override;
    void RecomputeCanShowHints();
    void OnHints(const std::vector<MatchHint>& hints);
    void RemoveHints();
    Sequence WaitAndShow();
    void ShowHint();

    PuzzleStrategy& puzzleStrategy;
    LerpTool& HintAnim;
    std::vector<TemplateItem> TemplateAnim;
    std::vector<TileHandle> hintTiles;
    GridInputLocks inputLocks;
    bool inputIntercepted = false;
    bool inputRestricted = false;
    bool playerWantsHints = true;
    bool canShowHints = true;
    bool waitingForGridAnimation = false;
    bool waitingForGridPhase = true;
    SequenceHandle showingHint;
};

} // namespace varelon
