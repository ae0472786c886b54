/*
 * Hands out face animations to tile views, on two random timers for blinking and worry and in
 * reply to messages for smiles and surprise. Each path ends in GiveFaces, which matches faces to
 * tiles and records the views it served in `animations`; the size of that list is the budget held
 * against MaxExpressionCount. ExpressionCompleted prompts the removal of views whose face has
 * ended. Nothing is shown until faces are present, either loaded after BoardStarted or given
 * through SetExpressions.
 */
#include "board_view/faces/expression_manager.h"

#include "board/grid/puzzle_grid_interface.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "content/art/zuvi_expression_data.h"
#include "core/collections/list_utils.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/random.h"

#include <algorithm>
#include <cmath>

namespace varelon {

ExpressionManager::ExpressionManager(IPuzzleGrid& puzzleGrid,
                                     AssetLoader<ZuviExpressionData>* expressionLoader, Switches switches)
    : puzzleGrid(puzzleGrid), expressionLoader(expressionLoader), switches(switches) {}

float ExpressionManager::RandomDelay() const {
    return SharedRandom().Range(IdleDelayMin, IdleDelayMax);
}

void ExpressionManager::Start() {
    blinkDelay = RandomDelay();
    worriedDelay = RandomDelay();
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this] {
        isLevelCompleted = false;
        // Faces set beforehand through SetExpressions make the load unnecessary, and `loading`
        // keeps a second BoardStarted from beginning another one.
        if (!expressions && !loading && expressionLoader) {
            loading = true;
            StartSequence(LoadExpressions());
        }
    });
    MessageCenter::AddListener<MessageID::PuzzleVictoryStart>(*this, [this] {
        isLevelCompleted = true;
        EndFaces(smileTiles);
        EndFaces(scaredTiles);
    });
    MessageCenter::AddListener<MessageID::ExpressionSmile>(
        *this, [this](const std::vector<TileHandle>& tiles) {
            if (!switches.AllowSmile) return;
            // Smiles loop and do not end by themselves, so the previous ones are ended before
            // their list is replaced. An empty list therefore just stops the smiling.
            EndFaces(smileTiles);
            smileTiles = tiles;
            if (expressions && !tiles.empty()) GiveFaces(tiles, ExpressionStyle::Smile, true);
        });
    MessageCenter::AddListener<MessageID::ExpressionSurprise>(
        *this, [this](const std::vector<TileHandle>& tiles) {
            if (switches.AllowSurprised && expressions && !tiles.empty())
                GiveFaces(tiles, ExpressionStyle::Surprise, false);
        });
    MessageCenter::AddListener<MessageID::ExpressionCompleted, std::shared_ptr<ExpressionAnimation>>(
        *this, [this] { CleanAnimations(); });
    MessageCenter::AddListener<MessageID::TurnsChanged>(*this,
                                                        [this](std::uint32_t turns) { turnsLeft = turns; });
}

void ExpressionManager::OnDestroy() {
    for (const auto id :
         {MessageID::BoardStarted, MessageID::PuzzleVictoryStart, MessageID::ExpressionSmile,
          MessageID::ExpressionSurprise, MessageID::ExpressionCompleted, MessageID::TurnsChanged}) {
        MessageCenter::RemoveListener(id, *this);
    }
    if (holdsFaces && expressionLoader) expressionLoader->ReleaseAssets();
}

Sequence ExpressionManager::LoadExpressions() {
    co_await expressionLoader->LoadAssets();
    // Set before the active check below, so that OnDestroy releases the loaded assets even when
    // the faces were not kept.
    holdsFaces = true;
    std::vector<std::shared_ptr<const Expression>> faces;
    for (const auto& asset : expressionLoader->GetLoadedAssets()) {
        if (auto face = asset->Object().Get()) faces.push_back(std::move(face));
    }
    if (GetNode().IsActiveInScene()) expressions = std::move(faces);
}

void ExpressionManager::SetExpressions(std::vector<std::shared_ptr<const Expression>> faces) {
    expressions = std::move(faces);
}

void ExpressionManager::EndFaces(const std::vector<TileHandle>& tiles) const {
    for (const auto& tile : tiles) {
        if (auto* view = PuzzleTileGraphic::Of(tile.Get())) view->CleanupExpression();
    }
}

void ExpressionManager::CleanAnimations() {
    std::erase_if(animations, [](const Handle<PuzzleTileGraphic>& view) {
        return !view || !view->HasActiveExpression();
    });
}

void ExpressionManager::Update() {
    const float delta = Clock::Delta();
    // Blinks go first and so have first call on the places left under MaxExpressionCount.
    BlinkStep(delta);
    WorryStep(delta);
}

// Returns the tiles free to take a face and, as a side effect, drops from `holding` those whose
// face has ended. The dropping comes after the search, so a tile whose face has just ended still
// counts as held and sits out this one draw.
std::vector<IPuzzleTile*> ExpressionManager::Candidates(std::vector<TileHandle>& holding) const {
    std::vector<IPuzzleTile*> candidates;
    for (IPuzzleTile* tile : puzzleGrid.GetAllTiles(false)) {
        const bool held = std::any_of(holding.begin(), holding.end(),
                                      [tile](const TileHandle& each) { return each.Is(tile); });
        const auto* view = PuzzleTileGraphic::Of(tile);
        if (!held && view && !view->HasActiveExpression()) candidates.push_back(tile);
    }
    std::erase_if(holding, [](const TileHandle& each) {
        const auto* view = PuzzleTileGraphic::Of(each.Get());
        return !view || !view->HasActiveExpression();
    });
    return candidates;
}

void ExpressionManager::BlinkStep(float delta) {
    blinkDelay -= delta;
    if (blinkDelay > 0) return;
    // Adding to the timer instead of resetting it keeps the overshoot: at -0.03 with a new delay
    // of 0.5, the next blink is due in 0.47 seconds. It is renewed before the checks below, so a
    // skipped round also waits its turn.
    blinkDelay += RandomDelay();
    if (!expressions || !puzzleGrid.HasPuzzleBoardData()) return;

    auto candidates = Candidates(blinkTiles);
    if (candidates.empty()) return;
    GiveFacesToSome(std::move(candidates), SharedRandom().Range(1, 3), ExpressionStyle::Blink, blinkTiles);
}

void ExpressionManager::WorryStep(float delta) {
    if (!switches.AllowWorried) return;
    worriedDelay -= delta;
    if (worriedDelay > 0) return;
    worriedDelay += RandomDelay();
    if (isLevelCompleted || turnsLeft > kWorriedThreshold || !expressions || !puzzleGrid.HasPuzzleBoardData())
        return;

    auto candidates = Candidates(scaredTiles);
    if (candidates.empty()) return;
    // The share grows as turns run out: 5 turns left give 0 and a target of 1, 3 turns give 0.4
    // and a target of 7, and 0 turns give 1 and a target of 16. The divisor has to agree with
    // kWorriedThreshold, because a higher threshold alone would make the share negative.
    const float share = 1 - static_cast<float>(turnsLeft) / 5.f;
    const int target = static_cast<int>(std::nearbyint(share * 15.f)) + 1;
    GiveFacesToSome(std::move(candidates), target, ExpressionStyle::Worried, scaredTiles);
}

void ExpressionManager::GiveFacesToSome(std::vector<IPuzzleTile*> candidates, int wanted,
                                        ExpressionStyle style, std::vector<TileHandle>& holding) {
    // `wanted` is a total and not an addition. With 7 wanted, 4 held, 20 candidates and 90 views
    // in `animations` out of 100, n is min(3, 20, 10) = 3. The sizes are cast to int because a
    // difference can be negative, which the next line treats as nothing to do.
    const int n = std::min({wanted - static_cast<int>(holding.size()), static_cast<int>(candidates.size()),
                            MaxExpressionCount - static_cast<int>(animations.size())});
    if (n <= 0) return;
    if (n < static_cast<int>(candidates.size())) {
        ListUtils::Shuffle(candidates);
        candidates.resize(static_cast<std::size_t>(n));
    }
    const std::vector<TileHandle> chosen(candidates.begin(), candidates.end());
    GiveFaces(chosen, style, false);
    // Tiles for which GiveFaces found no fitting face are listed too; the next Candidates call
    // removes those without an active face.
    holding.insert(holding.end(), chosen.begin(), chosen.end());
}

void ExpressionManager::GiveFaces(const std::vector<TileHandle>& tiles, ExpressionStyle style, bool looping) {
    if (!expressions) return;
    std::vector<std::shared_ptr<const Expression>> ofStyle;
    for (const auto& face : *expressions) {
        if (face->Style == style) ofStyle.push_back(face);
    }
    if (ofStyle.empty()) return;
    for (const auto& handle : tiles) {
        // Checked for each tile because every face given adds to `animations`; the tiles left over
        // once the limit is reached get none.
        if (static_cast<int>(animations.size()) >= MaxExpressionCount) return;
        IPuzzleTile* tile = handle.Get();
        auto* view = PuzzleTileGraphic::Of(tile);
        SpriteRenderer* renderer = view ? view->GetBaseRenderer() : nullptr;
        if (!renderer) continue;
        std::vector<std::shared_ptr<const Expression>> fitting;
        for (const auto& face : ofStyle) {
            if (face->IsMatch(*tile)) fitting.push_back(face);
        }
        if (fitting.empty()) continue;
        const auto& face = fitting.size() == 1 ? fitting.front() : ListUtils::Random(fitting);
        view->AssignExpression(std::make_shared<ExpressionAnimation>(renderer, face, looping));
        animations.emplace_back(*view);
    }
}

} // namespace varelon
