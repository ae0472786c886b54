/*
 * Fills a scene's container with the backend in two layers. The inner installer binds the kit's
 * objects taken from the app, then the services built over them; the outer one runs it first and
 * adds the handlers that the game asks for by interface. Nothing is called on the services here:
 * the bindings say which type answers for which interfaces, and every one that the container makes
 * is marked eager.
 */
#include "backend/composition/cloud_installer.h"

#include "backend/api/area_api_handlers.h"
#include "backend/api/area_api_services.h"
#include "backend/api/cloud_api_service.h"
#include "backend/api/player_api_service.h"
#include "backend/auth/auth_api_service.h"
#include "backend/auth/auth_handler.h"
#include "backend/auth/cloud_auth_service.h"
#include "backend/caches/inventory_handlers.h"
#include "backend/caches/mailbox_handler.h"
#include "backend/caches/player_bonus_handler.h"
#include "backend/caches/progress_handlers.h"
#include "backend/caches/store_handler.h"
#include "backend/friends/friend_list_handler.h"
#include "backend/services/cloud_db_service.h"
#include "backend/services/cloud_file_service.h"
#include "backend/services/cloud_function_caller.h"
#include "backend/services/remote_game_config.h"
#include "backend/services/rest_service.h"
#include "content/server_files/file_handler.h"
#include "core/version/version_helper.h"
#include "platform/library/log.h"

namespace varelon {

// Can be used without the outer installer, which gives the services but none of the record
// handlers.
void CloudInternalInstaller::Install(Scene& scene) const {
    // The app itself is bound by whoever made it, with the backend it speaks to.
    Container& services = scene.Services();
    // These five belong to the app and are bound as existing instances, so the app has to outlive
    // the scene's container.
    services.BindInstance(app.Functions());
    services.BindInstance(app.Auth());
    services.BindInstance(app.Database());
    services.BindInstance(app.Storage());
    services.BindInstance(app.RemoteConfig());
    Log::Info("[Backend] Project: {}", app.Options().projectId);

    services.Bind<CloudAnalyticsService>().As<IAnalyticsService>().Eager();
    services.Bind<CloudAuthService>().As<IAuthService>().Eager();
    // Both interfaces lead to the same object, so handlers that write through IDBService share its
    // state with whoever uses IDBHandler.
    services.Bind<CloudDBService>().As<IDBService, IDBHandler>().Eager();
    services.Bind<CloudFunctionCaller>().As<IFunctionCaller>().Eager();
    services.Bind<CloudFileService>().As<IFileService>().Eager();
    // The address is a plain value and is handed over here, while the other services are bound
    // without arguments.
    services.Bind<CloudRestService>(functionsAddress).As<IRestService>().Eager();
    services.Bind<CloudAPIService>().As<IAPIService>().Eager();
    services.Bind<AuthAPIService>().As<IAuthAPIService>().Eager();
    services.Bind<HeartsAPIService>().As<IHeartsAPIService>().Eager();
    services.Bind<LevelsAPIService>().As<ILevelsAPIService>().Eager();
    services.Bind<ParcelsAPIService>().As<IParcelsAPIService>().Eager();
    services.Bind<PlayerAPIService>().As<IPlayerAPIService>().Eager();
    services.Bind<StoreAPIService>().As<IStoreAPIService>().Eager();
    services.Bind<UtilityAPIService>().As<IUtilityAPIService>().Eager();
    services.Bind<AdAPIService>().As<IAdAPIService>().Eager();
    services.Bind<FriendAPIService>().As<IFriendAPIService>().Eager();
}

void CloudInstaller::Install(Scene& scene) const {
    // The inner layer supplies what the handlers' constructors ask for, such as the IDBService
    // that the record caches take. The temporary installer lives only for this call; it refers to
    // the same app and copies the address.
    CloudInternalInstaller{.app = app, .functionsAddress = functionsAddress}.Install(scene);

    Container& services = scene.Services();
    // Eager matters for the record handlers: StoreHandler and FriendListHandler, for example, add
    // their message listeners in their constructors, so one made at first use would miss what was
    // announced before. Each record handler is also bound as IDataHandler of its record, for code
    // that needs only the data.
    services.Bind<AchievementHandler>().As<IAchievementHandler, IDataHandler<Achievement>>().Eager();
    // The server clock and the API handler are one object, so the time read through IServerClock
    // comes from the handler that the API calls go through.
    services.Bind<APIHandler>().As<IAPIHandler, IServerClock>().Eager();
    services.Bind<PlayerAPIHandler>().As<IPlayerAPIHandler>().Eager();
    services.Bind<HeartsAPIHandler>().As<IHeartsAPIHandler>().Eager();
    services.Bind<LevelsAPIHandler>().As<ILevelsAPIHandler>().Eager();
    services.Bind<StoreAPIHandler>().As<IStoreAPIHandler>().Eager();
    services.Bind<UtilityAPIHandler>().As<IUtilityAPIHandler>().Eager();
    services.Bind<AdAPIHandler>().As<IAdAPIHandler>().Eager();
    services.Bind<SettingsHandler>().As<ISettingsHandler, IDataHandler<ClientSettings>>().Eager();
    services.Bind<AuthHandler>().As<IAuthHandler>().Eager();
    services.Bind<BackpackHandler>().As<IBackpackHandler, IDataHandler<Backpack>>().Eager();
    services.Bind<MailboxHandler>().As<IMailboxHandler, IDataHandler<Mailbox>>().Eager();
    services.Bind<MapProgressHandler>().As<IMapHandler, IDataHandler<MapProgress>>().Eager();
    services.Bind<PlayerBonusHandler>().As<IPlayerBonusHandler, IDataHandler<PlayerBonuses>>().Eager();
    services.Bind<PlayerHandler>().As<IPlayerHandler, IDataHandler<PlayerData>>().Eager();
    services.Bind<PurchaseHistoryHandler>()
        .As<IPurchaseHistoryHandler, IDataHandler<PurchaseHistory>>()
        .Eager();
    // Only the version is given here; the constructor's other parameter, the IDBService, is left
    // to the container. The version is read once, at installation, and StoreHandler compares every
    // bundle with that value.
    services.Bind<StoreHandler>(VersionHelper::CurrentVersion())
        .As<IStoreHandler, IDataHandler<Store>>()
        .Eager();
    services.Bind<TeamHandler>().As<ITeamHandler, IDataHandler<Team>>().Eager();
    services.Bind<WalletHandler>().As<IWalletHandler, IDataHandler<Wallet>>().Eager();
    // Needs the IAPIHandler bound above as well as the database, because its changes are sent to
    // the server as calls.
    services.Bind<PlayerHeartHandler>().As<IPlayerHeartHandler, IDataHandler<PlayerHearts>>().Eager();
    services.Bind<FileHandler>().As<IFileHandler>().Eager();
    services.Bind<MetadataHandler>().As<IMetadataHandler, IDataHandler<PlayerMetadata>>().Eager();
    services.Bind<TutorialDataHandler>()
        .As<ITutorialDataHandler, IDataHandler<Model::TutorialData>>()
        .Eager();
    // Takes IPlayerAPIService and IFriendAPIService straight from the inner layer, not the
    // handlers bound above.
    services.Bind<FriendListHandler>().As<IFriendListHandler, IDataHandler<FriendList>>().Eager();
    services.Bind<RemoteGameConfig>().As<IRemoteConfig>().Eager();
}

} // namespace varelon
