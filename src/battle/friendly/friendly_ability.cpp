/*
 * Runs a hero's ability from the button tap to its last activation, and loads the hero that lends
 * it. PlayerAbilityLoader fetches the data, then initializes the ability on BoardStarted and
 * cleans it up on BoardComplete. In between, ActivatePlayerAbility arms the ability once, and
 * TileMoved repeats ActivateAbility until activationCount reaches duration. SpotwingAbility
 * extends that step: it filters its entries by the count, picks tiles for them and transforms
 * those tiles.
 */
#include "battle/friendly/friendly_ability.h"

#include "battle/enemy/abilities/ability_board.h"
#include "board/grid/puzzle_grid.h"
#include "board/requests/tile_requests.h"
#include "board/scoring/tile_score_utils.h"
#include "board/tiles/tile_extensions.h"
#include "content/entities/friendly_data.h"
#include "core/collections/list_utils.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"

#include <algorithm>
#include <cctype>

namespace varelon {

void FriendlyAbility::Initialize(PuzzleGrid& grid) {
    SpecialAbility::Initialize(grid);
    // Removed first, so that initializing again without a Cleanup between does not leave two
    // listeners answering one tap.
    MessageCenter::RemoveListener<MessageID::ActivatePlayerAbility>(*this);
    MessageCenter::AddListener<MessageID::ActivatePlayerAbility>(*this,
                                                                 [this] { OnActivatePlayerAbility(); });
}

void FriendlyAbility::OnActivatePlayerAbility() {
    if (hasBeenUsed) return;
    SoundGroupExtensions::PlaySoundGroup(activationSound);
    hasBeenUsed = true;
    std::vector<Int2> positions;
    Activate(positions);
}

void FriendlyAbility::Activate(std::vector<Int2>& tilePositions) {
    SpecialAbility::Activate(tilePositions);
    MessageCenter::RemoveListener<MessageID::TileMoved>(*this);
    MessageCenter::AddListener<MessageID::TileMoved>(*this, [this](int moves) { OnTileMoved(moves); });
    // The tap itself counts as the first activation. With a duration of 5, four moves follow, and
    // the button shows 4, 3, 2, 1 and 0.
    ActivateAbility();
}

void FriendlyAbility::OnTileMoved(int /*moveCount*/) {
    if (activationCount >= duration) return;
    ActivateAbility();
    if (activationCount == duration) ActionComplete();
}

void FriendlyAbility::ActivateAbility() {
    ++activationCount;
    MessageCenter::QueueMessage<MessageID::PlayerAbilityCounterChanged>(duration - activationCount);
}

void FriendlyAbility::ActionComplete() {
    SpecialAbility::ActionComplete();
    MessageCenter::RemoveListener<MessageID::TileMoved>(*this);
}

void FriendlyAbility::Cleanup() {
    SpecialAbility::Cleanup();
    // Both the count and the used flag must go back, since the same ability object serves the next
    // board. The tap listener goes too, so Initialize has to run before the ability can be armed
    // again.
    activationCount = 0;
    hasBeenUsed = false;
    MessageCenter::RemoveListener<MessageID::TileMoved>(*this);
    MessageCenter::QueueMessage<MessageID::PlayerAbilityCounterChanged>(0);
    MessageCenter::RemoveListener<MessageID::ActivatePlayerAbility>(*this);
}

TileType SpotwingAbility::SpecialFor(TargetType type) const {
    switch (type) {
    case TargetType::StripedV:
        return TileType::ColumnClear;
    case TargetType::StripedH:
        return TileType::RowClear;
    case TargetType::Bomb:
        return TileType::BoxClear;
    case TargetType::Poof:
        return TileType::ColorClear;
    case TargetType::Mirrax:
        return TileType::Transform;
    }
    Log::Error("{0} does not handle TargetType: {1}", Name(), static_cast<int>(type));
    return TileType::Basic;
}

std::vector<IPuzzleTile*>
SpotwingAbility::PickTargets(const std::vector<const SpotwingTargeting*>& active) const {
    PuzzleGrid* grid = Grid();
    std::vector<IPuzzleTile*> picked;
    if (!grid) return picked;
    // A lone entry has no previous tile to be near, so its pickType is not looked at.
    if (active.size() == 1) {
        if (IPuzzleTile* tile = grid->GetRandomBasicTile()) picked.push_back(tile);
        return picked;
    }
    std::size_t i = 0;
    while (i < active.size()) {
        std::size_t near = 0;
        // Counts the NearPreviousTile entries that directly follow entry i, so that they are
        // placed together with it. For random, near, near, random, the first round has near = 2
        // and handles three entries, and the second handles the last one alone.
        while (i + near + 1 < active.size() && active[i + near + 1]->pickType == PickType::NearPreviousTile)
            ++near;
        std::vector<IPuzzleTile*> allowed = AbilityBoard::Query(*grid, [&picked](const IPuzzleTile& tile) {
            return AbilityBoard::IsBasic(&tile) && std::ranges::find(picked, &tile) == picked.end();
        });
        if (near > 0) {
            // The first tile of a group needs at least as many basic neighbours as there are
            // entries to place beside it, so tiles with fewer are dropped before the draw.
            std::erase_if(allowed, [grid, near](const IPuzzleTile* tile) {
                return grid->GetAdjacentBasicTiles(tile->Position()).size() < near;
            });
            if (IPuzzleTile* first = ListUtils::Random(allowed)) {
                picked.push_back(first);
                std::vector<IPuzzleTile*> beside = grid->GetAdjacentBasicTiles(first->Position());
                ListUtils::Shuffle(beside);
                for (std::size_t k = 0; k < near && k < beside.size(); ++k)
                    picked.push_back(beside[k]);
            }
            i += near + 1;
        } else {
            if (IPuzzleTile* tile = ListUtils::Random(allowed)) picked.push_back(tile);
            i += 1;
        }
    }
    return picked;
}

void SpotwingAbility::ActivateAbility() {
    // The base raises activationCount first, so the tests below see the number of this activation:
    // Turn3Only matches on the second move after the tap.
    FriendlyAbility::ActivateAbility();
    PuzzleGrid* grid = Grid();
    if (!grid) return;
    std::vector<const SpotwingTargeting*> active;
    for (const SpotwingTargeting& entry : targets) {
        if (entry.turnType == TurnType::EveryTurn ||
            (entry.turnType == TurnType::Turn3Only && activationCount == 3) ||
            (entry.turnType == TurnType::Turn5Only && activationCount == 5)) {
            active.push_back(&entry);
        }
    }
    const std::vector<IPuzzleTile*> tiles = PickTargets(active);
    for (std::size_t k = 0; k < active.size() && k < tiles.size(); ++k) {
        const std::vector<TargetType>& kinds = active[k]->possibleTypes;
        TileType special = TileType::ColumnClear;
        // Gives each kind an equal share. With three kinds and r = 1.4, the first step leaves 0.4
        // and the second -0.6, so the second kind is taken. An empty list leaves ColumnClear.
        float r = SharedRandom().Range(0.0f, static_cast<float>(kinds.size()));
        for (const TargetType kind : kinds) {
            r -= 1;
            if (r <= 0) {
                special = SpecialFor(kind);
                break;
            }
        }
        const IPuzzleTile* tile = tiles[k];
        AbilityBoard::TransformTile(TileHandle(tiles[k]), {tile->Color(), special, tile->DecoratorType(), 1},
                                    reactivationSound, false);
    }
    // Called once, after the whole batch of transformations, rather than after each tile.
    grid->ManualResolve();
}

PlayerAbilityLoader::PlayerAbilityLoader(IBattleDataSource<FriendlyData>& entityDataLoader,
                                         PuzzleGrid& puzzleGrid)
    : entityDataLoader(entityDataLoader), puzzleGrid(puzzleGrid) {}

PlayerAbilityLoader::~PlayerAbilityLoader() {
    // The load sequence uses this object's members when it resumes, so it must not outlive them.
    StopAllSequences(*this);
}

void PlayerAbilityLoader::LoadAssetsForFriendly(std::string id) {
    friendlyId = std::move(id);
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    RestartSequence(*this, loading, Load());
}

Sequence PlayerAbilityLoader::Load() {
    co_await entityDataLoader.Load(friendlyId);
    OnLoaded();
}

void PlayerAbilityLoader::OnLoaded() {
    // Comes before the checks, so that the loading panel also goes away when no friendly was
    // found.
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    const std::shared_ptr<FriendlyData> friendly = entityDataLoader.FindById(friendlyId);
    const auto sameId = [](const std::string& a, const std::string& b) {
        // Bytes go to the character tests as unsigned values: a byte above 127 is no valid argument as a
        // char.
        return std::ranges::equal(
            a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
    };
    // The ids are compared without regard to case, so "aB1" matches "Ab1". On a mismatch neither
    // the bonus colour nor the listeners are set.
    if (!friendly || !sameId(friendly->oid, friendlyId)) return;
    TileScoreUtils::SetBonusColor(friendly->AffinityColor);
    cachedAbility = friendly->data.abilityData.As<ISpecialAbility>().Get();
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this] { OnBoardStarted(); });
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { OnBoardComplete(); });
}

void PlayerAbilityLoader::OnBoardStarted() {
    if (!cachedAbility) return;
    cachedAbility->Initialize(puzzleGrid);
    // The interface has no duration to read, hence the cast. The button shows the full count
    // before the ability is armed.
    if (const auto* friendly = dynamic_cast<const FriendlyAbility*>(cachedAbility.get())) {
        MessageCenter::QueueMessage<MessageID::PlayerAbilityCounterChanged>(friendly->duration);
    }
}

void PlayerAbilityLoader::OnBoardComplete() {
    if (cachedAbility) cachedAbility->Cleanup();
}

} // namespace varelon
