/*
 * Fixes at compile time which C++ types a message may carry under each MessageID. The catalogue is
 * only a list of types, so looking something up in it costs nothing at run time and creates no
 * payload. Code asks through PayloadsOf, which uses the number of the id as an index into the
 * list, takes the row at that place and inherits the row's List of types and its kMessage. Because
 * the index alone finds the row, the order of the rows is part of the contract, and each lookup
 * checks that the row it got names the id it asked for.
 */
#pragma once

#include "core/messages/message_id.h"
#include "core/messages/payload_types.h"
#include "platform/library/date_time.h"
#include "platform/library/handle.h"

#include <boost/mp11/algorithm.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

/// The payload types of one id. A listener hears one form and not the others.
/// A derived class needs no form of its own: it travels as its base.
template <class... Types>
struct Forms {
    using List = Forms;
};

namespace detail {

// Ties an id to its payload types, of which there may be none. The types sit in the Forms base and
// come out again through its List: the row of MapsUpdated lists two types, while a reserved row
// such as BoardFailed has an empty List. The id is a parameter of Row and not of Forms, so PlayVFX
// and PlayVFXProjectile, which both carry a PlayVFXMessage, are two different rows with the very
// same List type. Code that looks at the List alone cannot tell those two ids apart and has to go
// by the id itself.
template <MessageID kRowId, class... Types>
struct Row : Forms<Types...> {
    // The row's own record of its id. The lookup does not search for it, since it goes by
    // position; it is there to be compared with the id that was asked for. If the rows of
    // UserLoginSuccess and UserLoginFailure changed places, the position would give
    // std::exception_ptr as the payload of a successful login, and this constant is what shows
    // that the wrong row was taken.
    static constexpr MessageID kMessage = kRowId;
};

// One row for each id, in the order of their numbers.
// clang-format off
using MessageCatalogue = boost::mp11::mp_list<
  Row<MessageID::PauseChanged,                EntityMask>,
  Row<MessageID::SaveDeleted,                 std::string>, // the file's name
  Row<MessageID::SaveCreated,                 std::string>, // the file's name
  Row<MessageID::UserLoginSuccess,            User>,
  Row<MessageID::UserLoginFailure,            std::exception_ptr>,
  Row<MessageID::PlayerUpdated,               PlayerData>,
  Row<MessageID::WalletUpdated,               Wallet>,
  Row<MessageID::TeamUpdated,                 Team>,
  Row<MessageID::BackpackUpdated,             Backpack>,
  Row<MessageID::MapsUpdated,                 Keyed<LevelStatus>, MapProgress>,
  Row<MessageID::MailboxUpdated,              Mailbox>,
  Row<MessageID::MailHistoryUpdated,          MailHistory>,
  Row<MessageID::StoreUpdated,                Store, LiveStorePrice>,
  Row<MessageID::PurchaseHistoryUpdated,      PurchaseHistory>,
  Row<MessageID::AchievementsUpdated,         Achievement>,
  Row<MessageID::GameStateUpdated,            GameState>,
  Row<MessageID::ClientSettingsUpdated,       ClientSettings>,
  Row<MessageID::MetadataUpdated,             PlayerMetadata>,
  Row<MessageID::RunBoard,                    std::shared_ptr<PuzzleBoard>, std::string>, // or the level's id
  Row<MessageID::BoardStarted,                std::shared_ptr<PuzzleBoard>>,
  Row<MessageID::BoardComplete,               std::shared_ptr<PuzzleBoard>>,
  Row<MessageID::BoardQuit,                   bool>,
  Row<MessageID::BoardFailed>, // reserved
  Row<MessageID::GridPhaseUpdated,            GridPhase>,
  Row<MessageID::PuzzleGridReady,             Handle<PuzzleGrid>>,
  Row<MessageID::TileHintDisplayReady,        Handle<TileHintDisplay>>,
  Row<MessageID::GameCameraUpdated,           Handle<Camera>>,
  Row<MessageID::BreakTiles,                  TileBreakMessage, TilePoofMessage>,
  Row<MessageID::TransformTiles,              TileTransformMessage>,
  Row<MessageID::SpecialClear,                TileHandle>,
  Row<MessageID::SpecialInteraction,          TileHandle>,
  Row<MessageID::TileMoved,                   int>,
  Row<MessageID::TileChain,                   TileChain>,
  Row<MessageID::MatchHintsAvailable,         std::vector<MatchHint>>,
  Row<MessageID::AutoShuffle,                 bool>,
  Row<MessageID::AbilityShuffle,              bool>,
  Row<MessageID::AssetsReady,                 Handle<AssetManager>>,
  Row<MessageID::TileAppeared,                TileHandle>,
  Row<MessageID::TileBreakAnimation,          TileScore>,
  Row<MessageID::TileAnimationComplete,       TileHandle>,
  Row<MessageID::TileDamage,                  TileBreakData, TileHandle>,
  Row<MessageID::TileDecoratorAppeared,       TileHandle>,
  Row<MessageID::TileDecoratorBroken,         TileDecoratorBreakData>,
  Row<MessageID::GridDecoratorAppeared,       Handle<IGridDecorator>>,
  Row<MessageID::GridDecoratorBroken,         GridDecoratorBreakData>,
  Row<MessageID::GridAnimationBegan,          bool>,
  Row<MessageID::GridAnimationComplete,       bool>,
  Row<MessageID::ExpressionSmile,             std::vector<TileHandle>>,
  Row<MessageID::ExpressionSurprise,          std::vector<TileHandle>>,
  Row<MessageID::ExpressionWorried>, // reserved
  Row<MessageID::ExpressionCompleted,         std::vector<TileHandle>, std::shared_ptr<ExpressionAnimation>>,
  Row<MessageID::ScoreChanged,                std::uint64_t>,
  Row<MessageID::DisplayedScoreChanged,       std::uint64_t>,
  Row<MessageID::TurnsChanged,                std::uint32_t>,
  Row<MessageID::AddTurns,                    int>,
  Row<MessageID::AddBonusTurns,               int>,
  Row<MessageID::GoalReady,                   Handle<IPuzzleGoal>>,
  Row<MessageID::GoalProgress,                int>,
  Row<MessageID::GoalComplete,                Handle<GoalBase>>,
  Row<MessageID::GoalEffect,                  GoalEffectMessage>,
  Row<MessageID::PuzzleVictoryStart,          PuzzleGoal>,
  Row<MessageID::StartPuzzleFlurry,           std::uint32_t>,
  Row<MessageID::PuzzleFlurryTriggered,       int>,
  Row<MessageID::PuzzleFlurryComplete,        bool>,
  Row<MessageID::PuzzleVictory,               PuzzleGoal>,
  Row<MessageID::OutOfMoves,                  bool>,
  Row<MessageID::OutOfMovesChoice,            OutOfMovesChoice>,
  Row<MessageID::PuzzleDefeat,                PuzzleGoal>,
  Row<MessageID::ResetPuzzle,                 bool>,
  Row<MessageID::LockGridInput,               bool>,
  Row<MessageID::GridTileClicked,             TileHandle>, // may be empty
  Row<MessageID::DragBegin,                   TileHandle>,
  Row<MessageID::DragEnd,                     TileHandle>,
  Row<MessageID::RestrictGridInput,           std::optional<std::vector<Int2>>>, // none lifts it
  Row<MessageID::InterceptGridInput,          bool>,
  Row<MessageID::AbilityJewelInput,           Int2>,
  Row<MessageID::EnemyInitialized,            Handle<EnemyGoal>>,
  Row<MessageID::EnemyAction,                 int>,
  Row<MessageID::EnemyActionComplete,         std::vector<Int2>>,
  Row<MessageID::EnemyHealthChanged,          Handle<EnemyGoal>>,
  Row<MessageID::EnemyTurnsChanged,           Handle<EnemyGoal>>,
  Row<MessageID::EnemyDamagePresented>, // reserved
  Row<MessageID::ActivatePlayerAbility,       bool>,
  Row<MessageID::PlayerAbilityCounterChanged, int>,
  Row<MessageID::ActivateItem,                std::string>,
  Row<MessageID::ActivateBoonsurge,           bool>,
  Row<MessageID::PlayerBonusStarted,          std::shared_ptr<IPlayerBonusEffect>>,
  Row<MessageID::PlayerBonusEnded,            std::shared_ptr<IPlayerBonusEffect>>,
  Row<MessageID::ShowBuyMoreItems,            std::string>,
  Row<MessageID::SetBonusColors,              TileColor>,
  Row<MessageID::SetBoonspark,                std::string, std::shared_ptr<CharmData>>, // chosen; loaded
  Row<MessageID::CharmChargeChanged,          float>,
  Row<MessageID::TriggerCharmEffect,          int>,
  Row<MessageID::CharmEffectActivated,        CharmActivationMessage>,
  Row<MessageID::CharmEffectCompleted,        bool>,
  Row<MessageID::SelectCharmInfo,             std::string>,
  Row<MessageID::CharmEffectShown,            std::shared_ptr<CharmEffect>>,
  Row<MessageID::PlayerReceivedReward,        AcceptParcelsResult, ScoreResultMessage>,
  Row<MessageID::ShowRewardDescription,       std::shared_ptr<ItemData>>,
  Row<MessageID::CompletedLevelFirstTime,     std::string>,
  Row<MessageID::LeaderboardReceived,         LevelLeaderboard>,
  Row<MessageID::UIReady,                     bool>,
  Row<MessageID::PresentScreen,               PanelType>,
  Row<MessageID::DismissScreen,               PanelType>,
  Row<MessageID::DismissAllScreens,           bool>,
  Row<MessageID::ScreenPresented,             PanelType>,
  Row<MessageID::ScreenDismissed,             PanelType>,
  Row<MessageID::FadeUI,                      bool>,
  Row<MessageID::SetButtonsEnabled,           bool>,
  Row<MessageID::MapNodeSelected,             Handle<MapNode>>,
  Row<MessageID::MapSequenceCompleted,        bool>,
  Row<MessageID::QuittingToTitle,             bool>,
  Row<MessageID::ShowHideCharmSelectButton,   bool>,
  Row<MessageID::SetBGM,                      std::string>, // a GUID
  Row<MessageID::EnqueueBGM,                  std::string>, // a GUID
  Row<MessageID::PlayBoardBGM,                std::string>, // the level's GUID
  Row<MessageID::PlaySFX,                     std::string>, // a GUID
  Row<MessageID::SetSFXVolume,                float>,
  Row<MessageID::SetMusicVolume,              float>,
  Row<MessageID::SetSFXOn,                    bool>,
  Row<MessageID::SetMusicOn,                  bool>,
  Row<MessageID::SetHintsOn,                  bool>,
  Row<MessageID::PresentLoadingPanel,         int>, // how many waits begin
  Row<MessageID::DismissLoadingPanel,         int>, // how many waits end
  Row<MessageID::PresentMiniLoader,           int>,
  Row<MessageID::DismissMiniLoader,           int>,
  Row<MessageID::PlayfieldReady,              bool>,
  Row<MessageID::PlayfieldAnimationBegan,     bool>,
  Row<MessageID::PlayfieldAnimationComplete,  bool>,
  Row<MessageID::PlayfieldCharactersReturn,   bool>,
  Row<MessageID::ShowSkipPanel,               bool>,
  Row<MessageID::HideSkipPanel,               bool>,
  Row<MessageID::SkipAnimations,              bool>,
  Row<MessageID::ShowDialog,                  std::string>,
  Row<MessageID::DialogComplete,              std::string>,
  Row<MessageID::ShowTutorial,                std::string>,
  Row<MessageID::TutorialButtonClicked,       Handle<TutorialFocusRuntime>>,
  Row<MessageID::TutorialComplete,            bool>,
  Row<MessageID::ArtThemeChanged,             std::shared_ptr<PuzzleArtTheme>>,
  Row<MessageID::HalfTick,                    int>, // counts from 1
  Row<MessageID::Tick,                        int>, // counts from 1
  Row<MessageID::PlayerBonusesUpdated,        PlayerBonuses>,
  Row<MessageID::AdsReady,                    bool>,
  Row<MessageID::AdEngaged,                   AdInterstitialEngagement, AdVideoEngagement>,
  Row<MessageID::TestAdvertisement,           bool>,
  Row<MessageID::AdClicked,                   std::string>,
  Row<MessageID::InAppPurchaseCompleted,      PurchaseData>,
  Row<MessageID::BasicPurchaseCompleted,      BasicPurchaseEvent>,
  Row<MessageID::SelectedMoneyStoreEntry,     std::string>,
  Row<MessageID::PlayVFX,                     PlayVFXMessage>,
  Row<MessageID::PlayVFXGroup,                PlayVFXGroupMessage>,
  Row<MessageID::PlayVFXParented,             PlayVFXParentedMessage>,
  Row<MessageID::PlayVFXGroupParented,        PlayVFXGroupParentedMessage>,
  Row<MessageID::PlayVFXProjectile,           PlayVFXMessage>,
  Row<MessageID::PlayVFXGroupProjectile,      PlayVFXGroupMessage>,
  Row<MessageID::ToggleDebugView,             bool>,
  Row<MessageID::HideAllFlyouts,              bool>,
  Row<MessageID::DebugNotification,           std::string>,
  Row<MessageID::PlayerHeartsChanged,         PlayerHearts>,
  Row<MessageID::LanguageChanged,             SystemLanguage>,
  Row<MessageID::CacheReady,                  Handle<AssetCache>>,
  Row<MessageID::AccountReady,                bool>,
  Row<MessageID::MapReady,                    Handle<IMapHandler>>,
  Row<MessageID::TitleReady,                  bool>,
  Row<MessageID::VersionReady,                bool>,
  Row<MessageID::PlayerLoggedOut,             bool>,
  Row<MessageID::ClearDBCache,                bool>,
  Row<MessageID::MultiplierSpawned,           TileData>,
  Row<MessageID::AdBegan,                     bool>,
  Row<MessageID::AdComplete,                  bool>,
  Row<MessageID::PresentNotification,         NotificationContents>,
  Row<MessageID::GoogleSignIn,                std::string>, // a token: never log it
  Row<MessageID::FacebookSignIn,              std::string>, // a token: never log it
  Row<MessageID::AppleSignIn,                 std::string>, // a token: never log it
  Row<MessageID::AdAvailabilityChanged,       std::string, bool>, // "banner"; a video is ready
  Row<MessageID::SceneChanged,                std::string>, // the scene's name
  Row<MessageID::ConnectionStateChanged,      bool>,
  Row<MessageID::LocalizationFilesUpdated,    LocUpdate>,
  Row<MessageID::ItemDataUpdated,             ItemDataUpdate>,
  Row<MessageID::LevelDataUpdated,            LevelDataUpdate>,
  Row<MessageID::ClearLoader,                 bool>,
  Row<MessageID::TutorialDataUpdated,         Model::TutorialData>,
  Row<MessageID::RemoteConfigInitialized,     Handle<RemoteGameConfig>>,
  Row<MessageID::FriendListUpdated,           FriendList>,
  Row<MessageID::SuggestedFriendsUpdated,     std::vector<PlayerData>>,
  Row<MessageID::CacheImage,                  std::string>, // a URL
  Row<MessageID::ReleaseImage,                std::string>, // a URL
  Row<MessageID::FriendSelected,              std::string>,
  Row<MessageID::FriendRequestSent,           bool>,
  Row<MessageID::FriendRequestAccepted,       std::string>,
  Row<MessageID::FriendRequestRejected,       std::string>,
  Row<MessageID::FriendRequestSeen,           std::string>,
  Row<MessageID::CharmEarned,                 std::shared_ptr<CharmItem>>,
  Row<MessageID::ItemEarned,                  std::shared_ptr<BonusItem>>,
  Row<MessageID::TauntPlayer,                 LeaderboardData>,
  Row<MessageID::TauntSent,                   LeaderboardData>,
  Row<MessageID::MuteTaunts,                  bool>,
  Row<MessageID::DisableHaptics,              bool>,
  Row<MessageID::PromoShown,                  std::string>,
  Row<MessageID::PromoClicked,                std::string>,
  Row<MessageID::TestBanner,                  BannerAdPosition>,
  Row<MessageID::BannerDisplayChanged,        bool>,
  Row<MessageID::AdLoadEvent,                 AdEvents::AdRequest>,
  Row<MessageID::AdPlaybackEvent,             AdEvents::AdRequest>,
  Row<MessageID::PlayerDeleted,               bool>,
  Row<MessageID::DailyGiftReceived,           int>,
  Row<MessageID::ScreenView,                  std::string>,
  Row<MessageID::NewSessionStarted,           DateTime>
>;
// clang-format on

} // namespace detail

// Finds the row by position, counting from 0, and derives from it so that List and kMessage can be
// read as its own members. PauseChanged therefore has to be number 0, and MapsUpdated, in the
// tenth row, number 9: for it mp_at_c takes index 9, and List holds Keyed LevelStatus and
// MapProgress. A number past the last row does not compile. The id is a template argument, so an
// id held in a variable cannot be looked up this way. A new id needs its row at the same place
// here as in the enum, for a row in the middle moves the later ones by one.
template <MessageID kId>
struct PayloadsOf : boost::mp11::mp_at_c<detail::MessageCatalogue, static_cast<std::size_t>(kId)> {
    // Checked when PayloadsOf is instantiated for an id, not when the catalogue itself is read, so
    // it covers the ids that some code asks about. Suppose a row is put in after SaveDeleted,
    // which is number 1, and MessageID stays as it was: number 2 then meets the new row instead of
    // SaveCreated, and asking for SaveCreated or any later id stops the build here. The name is
    // qualified with PayloadsOf because the base class depends on kId, and a plain kMessage would
    // not be looked up in such a base.
    static_assert(PayloadsOf::kMessage == kId, "The catalogue's rows must be in the order of MessageID.");
};

} // namespace varelon
