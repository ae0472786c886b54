#pragma once

#include "core/messages/message_id.h"
#include "core/messages/payload_types.h"
#include "platform/library/date_time.h"
#include "platform/library/handle.h"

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

template <MessageID kId>
struct PayloadsOf;

// clang-format off
template <> struct PayloadsOf<MessageID::PauseChanged>      : Forms<EntityMask> {};
template <> struct PayloadsOf<MessageID::SaveDeleted>       : Forms<std::string> {}; // the file's name
template <> struct PayloadsOf<MessageID::SaveCreated>       : Forms<std::string> {}; // the file's name
template <> struct PayloadsOf<MessageID::UserLoginSuccess>  : Forms<User> {};
template <> struct PayloadsOf<MessageID::UserLoginFailure>  : Forms<std::exception_ptr> {};
template <> struct PayloadsOf<MessageID::PlayerUpdated>     : Forms<PlayerData> {};
template <> struct PayloadsOf<MessageID::WalletUpdated>     : Forms<Wallet> {};
template <> struct PayloadsOf<MessageID::TeamUpdated>       : Forms<Team> {};
template <> struct PayloadsOf<MessageID::BackpackUpdated>   : Forms<Backpack> {};
template <> struct PayloadsOf<MessageID::MapsUpdated>       : Forms<Keyed<LevelStatus>, MapProgress> {};
template <> struct PayloadsOf<MessageID::MailboxUpdated>    : Forms<Mailbox> {};
template <> struct PayloadsOf<MessageID::MailHistoryUpdated> : Forms<MailHistory> {};
template <> struct PayloadsOf<MessageID::StoreUpdated>      : Forms<Store, LiveStorePrice> {};
template <> struct PayloadsOf<MessageID::PurchaseHistoryUpdated> : Forms<PurchaseHistory> {};
template <> struct PayloadsOf<MessageID::AchievementsUpdated> : Forms<Achievement> {};
template <> struct PayloadsOf<MessageID::GameStateUpdated>  : Forms<GameState> {};
template <> struct PayloadsOf<MessageID::ClientSettingsUpdated> : Forms<ClientSettings> {};
template <> struct PayloadsOf<MessageID::MetadataUpdated>   : Forms<PlayerMetadata> {};
template <> struct PayloadsOf<MessageID::RunBoard>
    : Forms<std::shared_ptr<PuzzleBoard>, std::string> {}; // a level, or its id
template <> struct PayloadsOf<MessageID::BoardStarted>      : Forms<std::shared_ptr<PuzzleBoard>> {};
template <> struct PayloadsOf<MessageID::BoardComplete>     : Forms<std::shared_ptr<PuzzleBoard>> {};
template <> struct PayloadsOf<MessageID::BoardQuit>         : Forms<bool> {};
template <> struct PayloadsOf<MessageID::BoardFailed>       : Forms<> {}; // reserved
template <> struct PayloadsOf<MessageID::GridPhaseUpdated>  : Forms<GridPhase> {};
template <> struct PayloadsOf<MessageID::PuzzleGridReady>   : Forms<Handle<PuzzleGrid>> {};
template <> struct PayloadsOf<MessageID::TileHintDisplayReady> : Forms<Handle<TileHintDisplay>> {};
template <> struct PayloadsOf<MessageID::GameCameraUpdated> : Forms<Handle<Camera>> {};
template <> struct PayloadsOf<MessageID::BreakTiles>        : Forms<TileBreakMessage, TilePoofMessage> {};
template <> struct PayloadsOf<MessageID::TransformTiles>    : Forms<TileTransformMessage> {};
template <> struct PayloadsOf<MessageID::SpecialClear>      : Forms<TileHandle> {};
template <> struct PayloadsOf<MessageID::SpecialInteraction> : Forms<TileHandle> {};
template <> struct PayloadsOf<MessageID::TileMoved>         : Forms<int> {};
template <> struct PayloadsOf<MessageID::TileChain>         : Forms<TileChain> {};
template <> struct PayloadsOf<MessageID::MatchHintsAvailable> : Forms<std::vector<MatchHint>> {};
template <> struct PayloadsOf<MessageID::AutoShuffle>       : Forms<bool> {};
template <> struct PayloadsOf<MessageID::AbilityShuffle>    : Forms<bool> {};
template <> struct PayloadsOf<MessageID::AssetsReady>       : Forms<Handle<AssetManager>> {};
template <> struct PayloadsOf<MessageID::TileAppeared>      : Forms<TileHandle> {};
template <> struct PayloadsOf<MessageID::TileBreakAnimation> : Forms<TileScore> {};
template <> struct PayloadsOf<MessageID::TileAnimationComplete> : Forms<TileHandle> {};
template <> struct PayloadsOf<MessageID::TileDamage>        : Forms<TileBreakData, TileHandle> {};
template <> struct PayloadsOf<MessageID::TileDecoratorAppeared> : Forms<TileHandle> {};
template <> struct PayloadsOf<MessageID::TileDecoratorBroken> : Forms<TileDecoratorBreakData> {};
template <> struct PayloadsOf<MessageID::GridDecoratorAppeared> : Forms<Handle<IGridDecorator>> {};
template <> struct PayloadsOf<MessageID::GridDecoratorBroken> : Forms<GridDecoratorBreakData> {};
template <> struct PayloadsOf<MessageID::GridAnimationBegan> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::GridAnimationComplete> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::ExpressionSmile>   : Forms<std::vector<TileHandle>> {};
template <> struct PayloadsOf<MessageID::ExpressionSurprise> : Forms<std::vector<TileHandle>> {};
template <> struct PayloadsOf<MessageID::ExpressionWorried> : Forms<> {}; // reserved
template <> struct PayloadsOf<MessageID::ExpressionCompleted>
    : Forms<std::vector<TileHandle>, std::shared_ptr<ExpressionAnimation>> {};
template <> struct PayloadsOf<MessageID::ScoreChanged>      : Forms<std::uint64_t> {};
template <> struct PayloadsOf<MessageID::DisplayedScoreChanged> : Forms<std::uint64_t> {};
template <> struct PayloadsOf<MessageID::TurnsChanged>      : Forms<std::uint32_t> {};
template <> struct PayloadsOf<MessageID::AddTurns>          : Forms<int> {};
template <> struct PayloadsOf<MessageID::AddBonusTurns>     : Forms<int> {};
template <> struct PayloadsOf<MessageID::GoalReady>         : Forms<Handle<IPuzzleGoal>> {};
template <> struct PayloadsOf<MessageID::GoalProgress>      : Forms<int> {};
template <> struct PayloadsOf<MessageID::GoalComplete>      : Forms<Handle<GoalBase>> {};
template <> struct PayloadsOf<MessageID::GoalEffect>        : Forms<GoalEffectMessage> {};
template <> struct PayloadsOf<MessageID::PuzzleVictoryStart> : Forms<PuzzleGoal> {};
template <> struct PayloadsOf<MessageID::StartPuzzleFlurry> : Forms<std::uint32_t> {};
template <> struct PayloadsOf<MessageID::PuzzleFlurryTriggered> : Forms<int> {};
template <> struct PayloadsOf<MessageID::PuzzleFlurryComplete> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PuzzleVictory>     : Forms<PuzzleGoal> {};
template <> struct PayloadsOf<MessageID::OutOfMoves>        : Forms<bool> {};
template <> struct PayloadsOf<MessageID::OutOfMovesChoice>  : Forms<OutOfMovesChoice> {};
template <> struct PayloadsOf<MessageID::PuzzleDefeat>      : Forms<PuzzleGoal> {};
template <> struct PayloadsOf<MessageID::ResetPuzzle>       : Forms<bool> {};
template <> struct PayloadsOf<MessageID::LockGridInput>     : Forms<bool> {};
template <> struct PayloadsOf<MessageID::GridTileClicked>   : Forms<TileHandle> {}; // may be empty
template <> struct PayloadsOf<MessageID::DragBegin>         : Forms<TileHandle> {};
template <> struct PayloadsOf<MessageID::DragEnd>           : Forms<TileHandle> {};
template <> struct PayloadsOf<MessageID::RestrictGridInput>
    : Forms<std::optional<std::vector<Int2>>> {}; // none lifts it
template <> struct PayloadsOf<MessageID::InterceptGridInput> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::AbilityJewelInput> : Forms<Int2> {};
template <> struct PayloadsOf<MessageID::EnemyInitialized>  : Forms<Handle<EnemyGoal>> {};
template <> struct PayloadsOf<MessageID::EnemyAction>       : Forms<int> {};
template <> struct PayloadsOf<MessageID::EnemyActionComplete> : Forms<std::vector<Int2>> {};
template <> struct PayloadsOf<MessageID::EnemyHealthChanged> : Forms<Handle<EnemyGoal>> {};
template <> struct PayloadsOf<MessageID::EnemyTurnsChanged> : Forms<Handle<EnemyGoal>> {};
template <> struct PayloadsOf<MessageID::EnemyDamagePresented> : Forms<> {}; // reserved
template <> struct PayloadsOf<MessageID::ActivatePlayerAbility> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PlayerAbilityCounterChanged> : Forms<int> {};
template <> struct PayloadsOf<MessageID::ActivateItem>      : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::ActivateBoonsurge> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PlayerBonusStarted> : Forms<std::shared_ptr<IPlayerBonusEffect>> {};
template <> struct PayloadsOf<MessageID::PlayerBonusEnded>  : Forms<std::shared_ptr<IPlayerBonusEffect>> {};
template <> struct PayloadsOf<MessageID::ShowBuyMoreItems>  : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::SetBonusColors>    : Forms<TileColor> {};
template <> struct PayloadsOf<MessageID::SetBoonspark>
    : Forms<std::string, std::shared_ptr<CharmData>> {}; // chosen id; loaded charm
template <> struct PayloadsOf<MessageID::CharmChargeChanged> : Forms<float> {};
template <> struct PayloadsOf<MessageID::TriggerCharmEffect> : Forms<int> {};
template <> struct PayloadsOf<MessageID::CharmEffectActivated> : Forms<CharmActivationMessage> {};
template <> struct PayloadsOf<MessageID::CharmEffectCompleted> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::SelectCharmInfo>   : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::CharmEffectShown>  : Forms<std::shared_ptr<CharmEffect>> {};
template <> struct PayloadsOf<MessageID::PlayerReceivedReward>
    : Forms<AcceptParcelsResult, ScoreResultMessage> {};
template <> struct PayloadsOf<MessageID::ShowRewardDescription> : Forms<std::shared_ptr<ItemData>> {};
template <> struct PayloadsOf<MessageID::CompletedLevelFirstTime> : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::LeaderboardReceived> : Forms<LevelLeaderboard> {};
template <> struct PayloadsOf<MessageID::UIReady>           : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PresentScreen>     : Forms<PanelType> {};
template <> struct PayloadsOf<MessageID::DismissScreen>     : Forms<PanelType> {};
template <> struct PayloadsOf<MessageID::DismissAllScreens> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::ScreenPresented>   : Forms<PanelType> {};
template <> struct PayloadsOf<MessageID::ScreenDismissed>   : Forms<PanelType> {};
template <> struct PayloadsOf<MessageID::FadeUI>            : Forms<bool> {};
template <> struct PayloadsOf<MessageID::SetButtonsEnabled> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::MapNodeSelected>   : Forms<Handle<MapNode>> {};
template <> struct PayloadsOf<MessageID::MapSequenceCompleted> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::QuittingToTitle>   : Forms<bool> {};
template <> struct PayloadsOf<MessageID::ShowHideCharmSelectButton> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::SetBGM>            : Forms<std::string> {}; // a GUID
template <> struct PayloadsOf<MessageID::EnqueueBGM>        : Forms<std::string> {}; // a GUID
template <> struct PayloadsOf<MessageID::PlayBoardBGM>      : Forms<std::string> {}; // the level's GUID
template <> struct PayloadsOf<MessageID::PlaySFX>           : Forms<std::string> {}; // a GUID
template <> struct PayloadsOf<MessageID::SetSFXVolume>      : Forms<float> {};
template <> struct PayloadsOf<MessageID::SetMusicVolume>    : Forms<float> {};
template <> struct PayloadsOf<MessageID::SetSFXOn>          : Forms<bool> {};
template <> struct PayloadsOf<MessageID::SetMusicOn>        : Forms<bool> {};
template <> struct PayloadsOf<MessageID::SetHintsOn>        : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PresentLoadingPanel> : Forms<int> {}; // how many waits begin
template <> struct PayloadsOf<MessageID::DismissLoadingPanel> : Forms<int> {}; // how many waits end
template <> struct PayloadsOf<MessageID::PresentMiniLoader> : Forms<int> {};
template <> struct PayloadsOf<MessageID::DismissMiniLoader> : Forms<int> {};
template <> struct PayloadsOf<MessageID::PlayfieldReady>    : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PlayfieldAnimationBegan> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PlayfieldAnimationComplete> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PlayfieldCharactersReturn> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::ShowSkipPanel>     : Forms<bool> {};
template <> struct PayloadsOf<MessageID::HideSkipPanel>     : Forms<bool> {};
template <> struct PayloadsOf<MessageID::SkipAnimations>    : Forms<bool> {};
template <> struct PayloadsOf<MessageID::ShowDialog>        : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::DialogComplete>    : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::ShowTutorial>      : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::TutorialButtonClicked> : Forms<Handle<TutorialFocusRuntime>> {};
template <> struct PayloadsOf<MessageID::TutorialComplete>  : Forms<bool> {};
template <> struct PayloadsOf<MessageID::ArtThemeChanged>   : Forms<std::shared_ptr<PuzzleArtTheme>> {};
template <> struct PayloadsOf<MessageID::HalfTick>          : Forms<int> {}; // counts from 1
template <> struct PayloadsOf<MessageID::Tick>              : Forms<int> {}; // counts from 1
template <> struct PayloadsOf<MessageID::PlayerBonusesUpdated> : Forms<PlayerBonuses> {};
template <> struct PayloadsOf<MessageID::AdsReady>          : Forms<bool> {};
template <> struct PayloadsOf<MessageID::AdEngaged> : Forms<AdInterstitialEngagement, AdVideoEngagement> {};
template <> struct PayloadsOf<MessageID::TestAdvertisement> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::AdClicked>         : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::InAppPurchaseCompleted> : Forms<PurchaseData> {};
template <> struct PayloadsOf<MessageID::BasicPurchaseCompleted> : Forms<BasicPurchaseEvent> {};
template <> struct PayloadsOf<MessageID::SelectedMoneyStoreEntry> : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::PlayVFX>           : Forms<PlayVFXMessage> {};
template <> struct PayloadsOf<MessageID::PlayVFXGroup>      : Forms<PlayVFXGroupMessage> {};
template <> struct PayloadsOf<MessageID::PlayVFXParented>   : Forms<PlayVFXParentedMessage> {};
template <> struct PayloadsOf<MessageID::PlayVFXGroupParented> : Forms<PlayVFXGroupParentedMessage> {};
template <> struct PayloadsOf<MessageID::PlayVFXProjectile> : Forms<PlayVFXMessage> {};
template <> struct PayloadsOf<MessageID::PlayVFXGroupProjectile> : Forms<PlayVFXGroupMessage> {};
template <> struct PayloadsOf<MessageID::ToggleDebugView>   : Forms<bool> {};
template <> struct PayloadsOf<MessageID::HideAllFlyouts>    : Forms<bool> {};
template <> struct PayloadsOf<MessageID::DebugNotification> : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::PlayerHeartsChanged> : Forms<PlayerHearts> {};
template <> struct PayloadsOf<MessageID::LanguageChanged>   : Forms<SystemLanguage> {};
template <> struct PayloadsOf<MessageID::CacheReady>        : Forms<Handle<AssetCache>> {};
template <> struct PayloadsOf<MessageID::AccountReady>      : Forms<bool> {};
template <> struct PayloadsOf<MessageID::MapReady>          : Forms<Handle<IMapHandler>> {};
template <> struct PayloadsOf<MessageID::TitleReady>        : Forms<bool> {};
template <> struct PayloadsOf<MessageID::VersionReady>      : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PlayerLoggedOut>   : Forms<bool> {};
template <> struct PayloadsOf<MessageID::ClearDBCache>      : Forms<bool> {};
template <> struct PayloadsOf<MessageID::MultiplierSpawned> : Forms<TileData> {};
template <> struct PayloadsOf<MessageID::AdBegan>           : Forms<bool> {};
template <> struct PayloadsOf<MessageID::AdComplete>        : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PresentNotification> : Forms<NotificationContents> {};
template <> struct PayloadsOf<MessageID::GoogleSignIn>      : Forms<std::string> {}; // a token: never log it
template <> struct PayloadsOf<MessageID::FacebookSignIn>    : Forms<std::string> {}; // a token: never log it
template <> struct PayloadsOf<MessageID::AppleSignIn>       : Forms<std::string> {}; // a token: never log it
template <> struct PayloadsOf<MessageID::AdAvailabilityChanged>
    : Forms<std::string, bool> {}; // "banner"; a video is ready
template <> struct PayloadsOf<MessageID::SceneChanged>      : Forms<std::string> {}; // the scene's name
template <> struct PayloadsOf<MessageID::ConnectionStateChanged> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::LocalizationFilesUpdated> : Forms<LocUpdate> {};
template <> struct PayloadsOf<MessageID::ItemDataUpdated>   : Forms<ItemDataUpdate> {};
template <> struct PayloadsOf<MessageID::LevelDataUpdated>  : Forms<LevelDataUpdate> {};
template <> struct PayloadsOf<MessageID::ClearLoader>       : Forms<bool> {};
template <> struct PayloadsOf<MessageID::TutorialDataUpdated> : Forms<Model::TutorialData> {};
template <> struct PayloadsOf<MessageID::RemoteConfigInitialized> : Forms<Handle<RemoteGameConfig>> {};
template <> struct PayloadsOf<MessageID::FriendListUpdated> : Forms<FriendList> {};
template <> struct PayloadsOf<MessageID::SuggestedFriendsUpdated> : Forms<std::vector<PlayerData>> {};
template <> struct PayloadsOf<MessageID::CacheImage>        : Forms<std::string> {}; // a URL
template <> struct PayloadsOf<MessageID::ReleaseImage>      : Forms<std::string> {}; // a URL
template <> struct PayloadsOf<MessageID::FriendSelected>    : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::FriendRequestSent> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::FriendRequestAccepted> : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::FriendRequestRejected> : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::FriendRequestSeen> : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::CharmEarned>       : Forms<std::shared_ptr<CharmItem>> {};
template <> struct PayloadsOf<MessageID::ItemEarned>        : Forms<std::shared_ptr<BonusItem>> {};
template <> struct PayloadsOf<MessageID::TauntPlayer>       : Forms<LeaderboardData> {};
template <> struct PayloadsOf<MessageID::TauntSent>         : Forms<LeaderboardData> {};
template <> struct PayloadsOf<MessageID::MuteTaunts>        : Forms<bool> {};
template <> struct PayloadsOf<MessageID::DisableHaptics>    : Forms<bool> {};
template <> struct PayloadsOf<MessageID::PromoShown>        : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::PromoClicked>      : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::TestBanner>        : Forms<BannerAdPosition> {};
template <> struct PayloadsOf<MessageID::BannerDisplayChanged> : Forms<bool> {};
template <> struct PayloadsOf<MessageID::AdLoadEvent>       : Forms<AdEvents::AdRequest> {};
template <> struct PayloadsOf<MessageID::AdPlaybackEvent>   : Forms<AdEvents::AdRequest> {};
template <> struct PayloadsOf<MessageID::PlayerDeleted>     : Forms<bool> {};
template <> struct PayloadsOf<MessageID::DailyGiftReceived> : Forms<int> {};
template <> struct PayloadsOf<MessageID::ScreenView>        : Forms<std::string> {};
template <> struct PayloadsOf<MessageID::NewSessionStarted> : Forms<DateTime> {};
// clang-format on

} // namespace varelon
