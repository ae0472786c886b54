/*
 * Exercises typed asset loaders, which count references per GUID, and the caches that feed one
 * item table. The loader tests begin with open bundles; where a load has to wait, the test
 * launches another run and opens the bundles later. A load is a coroutine, so a test either runs
 * it to its end with Finish or starts it on owner and steps frames until a completion count or a
 * handle shows the result. Errors gather in the log and are taken out with TakeErrors, so that a
 * later check sees new ones.
 */
#include "content/assets/asset_caches.h"
#include "content/assets/asset_link.h"
#include "content/content_test.h"
#include "content/items/bonus_item.h"
#include "content/items/currency_data.h"
#include "content/items/item_cache.h"
#include "content/items/macaron_box.h"
#include "content/items/macaron_cache.h"
#include "content/items/macaron_data.h"
#include "core/messages/message_center.h"
#include "core/time/coroutine_helper.h"
#include "platform/engine/bundles/asset_types.h"
#include "platform/library/text/strings.h"

namespace varelon {

using namespace testing;

class Spell;

// Spell is still incomplete at this point, so a link must be usable as a member type with no more
// than a forward declaration.
class Spellbook final : public AssetData<std::vector<AssetLink<Spell>>> {};
BOOST_DESCRIBE_STRUCT(Spellbook, (AssetData<std::vector<AssetLink<Spell>>>), ())

class Spell final : public Asset {
public:
    int power = 0;
};
BOOST_DESCRIBE_STRUCT(Spell, (), (power))

namespace {

struct AssetLoaders : ContentTest {
    // Opens the bundles for every test here. A test that needs a load to wait calls Launch again,
    // which replaces this run with one in which no bundle is open.
    void SetUp() override {
        Launch();
        OpenBundles();
    }

    AssetLoader<MacaronData>& Macarons() {
        return Get<AssetLoader<MacaronData>>();
    }

    // The counter belongs to the fixture, so several loads in one test add to the same total.
    Callback<> CountCompletion() {
        return {owner, [this] { ++completions; }};
    }

    int completions = 0;
};

TEST_F(AssetLoaders, AnEmptyListLoadsTheWholeTypeOnceTheManagerIsReady) {
    Launch();
    StartSequence(owner, Macarons().LoadAssets({}, CountCompletion()));
    // Ten frames without a bundle show that the load waits for the manager instead of ending early
    // with nothing.
    Step(10);
    EXPECT_EQ(completions, 0);

    OpenBundles();
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
    EXPECT_THAT(Macarons().GetLoadedAssets(), ElementsAre(Pointee(Property(&Asset::Name, "Berry")),
                                                          Pointee(Property(&Asset::Name, "Lemon"))));
    EXPECT_EQ(Macarons().FindById(kBerry)->RewardItem, GuidOf<BonusItem>("hammer"));
    EXPECT_EQ(Macarons().FindAsset([](const MacaronData& macaron) { return macaron.MaxCount() == 100; }),
              Macarons().FindById(kLemon));
}

TEST_F(AssetLoaders, AnAssetStaysUntilItsLastReferenceIsReleased) {
    // Berry is named twice, once in capitals, yet it takes one entry; lemon takes the other, which
    // makes two refs.
    Finish(Macarons().LoadAssets({kBerry, "", ToUpper(kBerry), kLemon}));
    EXPECT_THAT(Macarons().GetAssetRefs(), SizeIs(2));
    // A handle does not keep its asset alive. It tests false once the asset is gone, which lets
    // the test watch the release from outside the loader.
    const Handle<MacaronData> berry = *Macarons().FindById(kBerry);

    // A list without entries releases nothing, whereas the call without arguments further down
    // releases everything that is loaded. Berry must also survive the list that names it twice,
    // and lemon, which is not named, stays loaded.
    Macarons().ReleaseAssets(std::vector<std::string>());
    Macarons().ReleaseAssets({kBerry, kBerry});
    EXPECT_TRUE(berry);
    EXPECT_TRUE(Macarons().IsLoaded(kLemon));

    Macarons().ReleaseAssets();
    EXPECT_FALSE(berry);
    EXPECT_THAT(Macarons().GetAssetRefs(), IsEmpty());
}

TEST_F(AssetLoaders, AGuidInOtherLetterCaseIsTheSameEntry) {
    Finish(Macarons().LoadAssetByGUID(ToUpper(kBerry)));
    EXPECT_TRUE(Macarons().IsLoaded(kBerry));
    // The load was asked for in capitals, but the entry holds the GUID in lower case, so either
    // spelling finds it.
    EXPECT_EQ(Macarons().GetAssetRefs().at(0)->guid, kBerry);

    Macarons().ReleaseAssets({ToUpper(kBerry)});
    EXPECT_FALSE(Macarons().IsLoaded(kBerry));
}

TEST_F(AssetLoaders, ASecondRequesterGetsTheAssetEvenWhenTheFirstIsStopped) {
    SequenceHandle first = StartSequence(owner, Macarons().LoadAssetByGUID(kBerry));
    StartSequence(owner, Macarons().LoadAssetByGUID(kBerry, CountCompletion()));
    EXPECT_EQ(completions, 0);
    // The entry exists as soon as a load starts, but it yields null until the asset has arrived.
    // Both requests share this one entry.
    EXPECT_THAT(Macarons().GetAssetsFromRefs(Macarons().GetAssetRefs()), ElementsAre(nullptr));

    first.Stop();
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
    EXPECT_TRUE(Macarons().IsLoaded(kBerry));
    // Stopping the first sequence does not give its reference back, so the count is still 2.
    EXPECT_EQ(Macarons().GetAssetRef(kBerry)->refCount, 2);
}

TEST_F(AssetLoaders, AResultThatArrivesAfterItsReleaseIsDropped) {
    // The first pass leaves the requester running and the second stops it. Both must drop the
    // asset, but a stopped sequence never calls back, so the two passes add up to one completion.
    for (const bool requesterStops : {false, true}) {
        SequenceHandle load = StartSequence(owner, Macarons().LoadAssetByGUID(kBerry, CountCompletion()));
        // Asks the manager directly and dereferences the result without a step, which gives a
        // handle to watch before the loader's own sequence has ended.
        const Handle<MacaronData> berry = *Get<AssetManager>().LoadAsset<MacaronData>(kBerry).Asset();
        if (requesterStops) load.Stop();
        Macarons().ReleaseAssets();

        ASSERT_TRUE(StepUntil([&] { return !load.IsRunning(); }));
        EXPECT_THAT(Macarons().GetAssetRefs(), IsEmpty());
        EXPECT_FALSE(berry) << requesterStops;
    }
    EXPECT_EQ(completions, 1);
}

TEST_F(AssetLoaders, AReleasedLoadThatNobodyWaitsForIsDroppedWhenItArrives) {
    Launch();
    SequenceHandle load = StartSequence(owner, Macarons().LoadAssetsByIDs({kBerry}));
    // Releasing drops the loader's entry, so the test keeps the request itself to see when it is
    // done.
    auto request = Macarons().GetAssetRef(kBerry)->request;
    load.Stop();
    Macarons().ReleaseAssets();

    OpenBundles();
    ASSERT_TRUE(StepUntil([&] { return request->isDone; }));
    const Handle<MacaronData> berry = *std::dynamic_pointer_cast<MacaronData>(request->assets.at(0));
    // The request owns its assets through shared pointers. Unless the test lets go of its copy
    // first, the handle would stay valid whatever the loader did.
    request.reset();
    Step();
    EXPECT_FALSE(berry);
}

TEST_F(AssetLoaders, FailedAssetsAreReportedAndSkippedAndALaterRequestEndsToo) {
    auto& boxes = Get<AssetLoader<MacaronBox>>();
    // The last GUID belongs to a macaron, so asking the box loader for it must fail with the same
    // message as the two faulty boxes.
    for (const auto& guid : {GuidOf<MacaronBox>("Damaged"), GuidOf<MacaronBox>("Misfiled"), kBerry}) {
        SCOPED_TRACE(guid);
        const std::string error = "Asset MacaronBox " + guid + " does not exist in bundle.\n";

        // The small box is requested next to each failing one. It must load all the same, and
        // after three passes it is still found once.
        Finish(boxes.LoadAssets({guid, GuidOf<MacaronBox>("Small")}));
        EXPECT_EQ(boxes.errorMessage, error);
        EXPECT_THAT(log.TakeErrors(), Contains(StartsWith("Error loading asset:\n")));
        EXPECT_FALSE(boxes.IsLoaded(guid));

        // Without this, the message left by the first request would satisfy the next check even if
        // the second request reported nothing.
        boxes.errorMessage.clear();
        Finish(boxes.LoadAssetByGUID(guid));
        EXPECT_EQ(boxes.errorMessage, error);
    }
    EXPECT_THAT(boxes.FindAll([](const MacaronBox& box) { return box.rewardCount == 3; }), SizeIs(1));
}

TEST_F(AssetLoaders, ALoadOfATypeWithoutADatabaseEnds) {
    // Made by hand because ContentTest binds no loader for this type.
    AssetLoader<Spell> spells(Get<AssetManager>());
    // An empty list asks for the whole type and the other list for one asset. Both must end,
    // report the missing database and still call back, hence two completions.
    for (const auto& guids : {std::vector<std::string>(), {kBerry}}) {
        spells.errorMessage.clear();
        Finish(spells.LoadAssets(guids, CountCompletion()));
        EXPECT_EQ(spells.errorMessage, "Database for Spell does not exist.\n");
        EXPECT_THAT(log.TakeErrors(), SizeIs(1));
    }
    EXPECT_EQ(completions, 2);
}

TEST_F(AssetLoaders, ALinkIsTypedWhereItIsFollowed) {
    RegisterAsset<Spellbook, Spell>();
    const auto links = Get<AssetManager>().LoadAllAssets<Spellbook>().Assets().at(0)->Object();

    EXPECT_EQ(links.at(0).Get()->power, 7);
    EXPECT_EQ(links.at(1).Get()->power, 9);
    // The book itself loaded without trouble; a link that cannot be followed as a Spell shows it
    // only here, when Get is called.
    EXPECT_THROW(links.at(2).Get(), std::logic_error);
}

using AssetCaches = ContentTest;

TEST_F(AssetCaches, TheItemTableIsBuiltWhenTheLastCacheIsReadyAndLeavesOutWhatFailed) {
    // The macaron cache asks for lemon alone, while an empty list makes the other two ask for
    // everything of their type. This is why berry has no item type at the end.
    Launch([](Scene& scene) {
        const std::vector<std::string> all;
        scene.Services().Bind<MacaronCache>(std::vector{kLemon}).Eager();
        scene.Services().Bind<MacaronBoxCache>(all).Eager();
        scene.Services().Bind<BonusCache>(all).Eager();
        scene.Services().Bind<ItemCache>().Eager();
    });
    std::vector<std::string> ready;
    MessageCenter::AddListener<MessageID::CacheReady>(
        owner, [&](const Handle<AssetCache>& cache) { ready.push_back(cache->ToString()); });
    const ItemCache& items = Get<ItemCache>();
    // Four services are bound, but the item cache is not counted as pending, since it waits for
    // the other three.
    EXPECT_EQ(AssetCache::PendingCaches(), 3);

    OpenBundles();
    ASSERT_TRUE(StepUntil([&] { return ready.size() == 2; }));
    // Lemon's cache is among the two that are ready, yet the table is still empty: it is filled
    // once, after the third.
    EXPECT_EQ(items.GetItemData(kLemon), nullptr);

    ASSERT_TRUE(StepUntil([&] { return ready.size() == 3; }));
    EXPECT_THAT(ready, ElementsAre("MacaronCache", "BonusCache", "MacaronBoxCache"));
    EXPECT_EQ(AssetCache::PendingCaches(), 0);
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));

    EXPECT_EQ(log.Count("Populated item cache with 3 items"), 1);
    EXPECT_TRUE(items.GetItemData(GuidOf<BonusItem>("Hammer"))
                    ->data.HasFlag(ItemFlags::IsBooster | ItemFlags::IsAssist));
    EXPECT_EQ(items.GetItemType(kLemon), TypeId::Of<MacaronData>());
    EXPECT_EQ(items.GetItemType(kBerry), std::nullopt);
}

TEST_F(AssetCaches, CachesThatFinishInOneFrameBuildTheItemTableOnce) {
    Launch([](Scene& scene) {
        scene.Services().Bind<CurrencyDataCache>(std::vector<std::string>()).Eager();
        scene.Services().Bind<BonusCache>(std::vector<std::string>()).Eager();
        scene.Services().Bind<ItemCache>().Eager();
    });
    OpenBundles();
    // Goes on stepping after both caches are ready, so that a second build of the table would show
    // up in the count.
    Step(10);
    EXPECT_EQ(log.Count("Populated item cache with 2 items"), 1);
}

} // namespace
} // namespace varelon
