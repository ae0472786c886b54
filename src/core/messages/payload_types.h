#pragma once

#include <cstdint>

// The types that messages carry, by name only: the catalogue is known to every folder, and their headers are
// not. A sender or a listener includes the header of the payload that it touches.
namespace varelon {

enum class BannerAdPosition : std::int32_t;
enum class EntityMask : std::uint16_t;
enum class PanelType : std::uint8_t;
enum class SystemLanguage : std::int32_t;
enum class TileColor : std::uint8_t;

// Values, which are copied into the queue.
struct AcceptParcelsResult;
struct Achievement;
struct AdInterstitialEngagement;
struct AdVideoEngagement;
struct Backpack;
struct BasicPurchaseEvent;
struct CharmActivationMessage;
struct ClientSettings;
struct FriendList;
struct GameState;
struct GoalEffectMessage;
struct GridDecoratorBreakData;
struct GridPhase;
struct Int2;
struct ItemDataUpdate;
struct LeaderboardData;
struct LevelDataUpdate;
struct LevelLeaderboard;
struct LevelStatus;
struct LiveStorePrice;
struct LocUpdate;
struct MailHistory;
struct Mailbox;
struct MapProgress;
struct MatchHint;
struct NotificationContents;
struct OutOfMovesChoice;
struct PlayVFXGroupMessage;
struct PlayVFXGroupParentedMessage;
struct PlayVFXMessage;
struct PlayVFXParentedMessage;
struct PlayerBonuses;
struct PlayerData;
struct PlayerHearts;
struct PlayerMetadata;
struct PurchaseData;
struct PurchaseHistory;
struct PuzzleGoal;
struct ScoreResultMessage;
struct Store;
struct Team;
struct TileBreakData;
struct TileBreakMessage;
struct TileChain;
struct TileData;
struct TileDecoratorBreakData;
struct TilePoofMessage;
struct TileScore;
struct TileTransformMessage;
struct User;
struct Wallet;
class TileHandle;

template <class T>
struct Keyed;

namespace AdEvents {
struct AdRequest;
}

namespace Model {
struct TutorialData;
}

// Assets and other shared objects, which travel as a shared_ptr.
class BonusItem;
class CharmData;
class CharmEffect;
class CharmItem;
class ExpressionAnimation;
class IPlayerBonusEffect;
class ItemData;
class PuzzleArtTheme;
class PuzzleBoard;

// Components, services and whatever else may die, which travel as a Handle.
class AssetCache;
class AssetManager;
class Camera;
class EnemyGoal;
class GoalBase;
class IGridDecorator;
class IMapHandler;
class IPuzzleGoal;
class MapNode;
class PuzzleGrid;
class RemoteGameConfig;
class TileHintDisplay;
class TutorialFocusRuntime;

} // namespace varelon
