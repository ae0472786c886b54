/*
 * Follows content from packed bundle files to typed assets: opening bundles from a folder or a web
 * address, starting up with a damaged bundle, numbering asset types and comparing manifests. SetUp
 * opens no bundle. Tests of the provider create their own and drive its loads directly, while the
 * others go through the run's asset manager. The manifest test needs no run at all.
 */
#include "content/bundles/asset_load_manifest.h"
#include "content/bundles/data_bundle.h"
#include "content/bundles/runtime_asset_provider.h"
#include "content/content_test.h"
#include "content/items/macaron_data.h"
#include "core/messages/message_center.h"
#include "platform/engine/bundles/asset_types.h"
#include "platform/engine/web/web_request.h"
#include "platform/library/disk/files.h"
#include "platform/library/json/json_mapper.h"

namespace varelon {
namespace {

using namespace testing;

const std::string kBerryPath = DataBundle::AssetPath("MacaronData", "Berry");

struct Bundles : ContentTest {
    void SetUp() override {
        Launch();
    }
};

TEST_F(Bundles, ABundleIsOpenedOnceHoweverManyAskAndWhoeverIsStopped) {
    RuntimeAssetProvider provider(DataBundle::PackedFolder());
    // Stopped as soon as it has started, so the bundle is not available yet; the later requests
    // must still be able to open it.
    StartSequence(owner, provider.LoadBundle("assetdata")).Stop();
    EXPECT_EQ(provider.GetAsset("assetdata", kBerryPath), nullptr);

    StartSequence(owner, provider.LoadBundle("assetdata"));
    Finish(provider.LoadBundle("assetdata"));
    // Once the bundle is open, another load ends at once, without a step.
    EXPECT_FALSE(StartSequence(owner, provider.LoadBundle("assetdata")).IsRunning());

    EXPECT_EQ(log.Count("assetdata loaded successfully."), 1);
    EXPECT_NE(provider.GetAsset<MacaronData>("assetdata", kBerryPath), nullptr);
}

TEST_F(Bundles, AWebAddressIsDownloadedFrom) {
    const Bytes packed = ReadFile(DataBundle::PackedFolder() / "assetdata");
    const std::pair<HttpResponse, std::string> failures[] = {
        {HttpResponse::NetworkError("no route"), "Error downloading bundle: no route"},
        {HttpResponse::Answer(404), "Error connecting for download: "},
        {HttpResponse::Answer(200, ToBytes("no bundle")), "Error downloading bundle: "},
    };
    // The network stub returns this variable by reference, so assigning to it decides the next
    // answer.
    HttpResponse answer;
    ReplaceNetwork([&](const HttpRequest& request) {
        // The scheme is in capitals and must still be taken for a web address, not a folder. The
        // bundle name is added after a slash.
        EXPECT_EQ(request.url, "HTTPS://bundles.test/v1/assetdata");
        return answer;
    });
    RuntimeAssetProvider provider("HTTPS://bundles.test/v1");

    // One provider serves all the attempts, so a failed download must not keep the same bundle
    // from being requested again.
    for (const auto& [failure, error] : failures) {
        answer = failure;
        Finish(provider.LoadBundle("assetdata"));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(error)));
    }

    answer = HttpResponse::Answer(200, packed);
    Finish(provider.LoadBundle("assetdata"));
    EXPECT_NE(provider.GetAsset("assetdata", kBerryPath), nullptr);
}

TEST_F(Bundles, ANameCannotLeaveItsFolder) {
    RuntimeAssetProvider provider(Folders::ReadOnly() / "media");
    // One name climbs out with "..", the other is absolute. Joining an absolute path to a folder
    // with std::filesystem discards the folder, so such a name has to be refused too.
    for (const std::string& name :
         {std::string("../Bundles/assetdata"), (DataBundle::PackedFolder() / "assetdata").string()}) {
        Finish(provider.LoadBundle(name));
        EXPECT_EQ(provider.GetAsset(name, kBerryPath), nullptr);
        EXPECT_THAT(log.TakeErrors(), SizeIs(1));
    }
}

TEST_F(Bundles, StartUpEndsAndLoadsFailWhenTheDataBundleIsDamaged) {
    int announcements = 0;
    MessageCenter::AddListener<MessageID::AssetsReady>(owner, [&] { ++announcements; });
    // The file exists but holds plain text, so opening it as a bundle fails.
    WriteFileAtomically(folder / "damaged/assetdata", "no bundle");

    // Requested before the manager is configured, so it has to wait. It must end with an error
    // once start-up is over, and AssetsReady is still announced once.
    const auto request = Get<AssetManager>().LoadAsset<MacaronData>(kBerry);
    Get<AssetManager>().Configure(folder / "damaged", {"missing"});
    ASSERT_TRUE(StepUntil([&] { return request.IsDone() && announcements == 1; }));

    EXPECT_EQ(request.Asset(), nullptr);
    EXPECT_EQ(request.ErrorMessage(), "Database for MacaronData does not exist.");
    EXPECT_THAT(log.TakeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("Failed to load bundle: assetdata"))));
}

TEST_F(Bundles, ThePlatformBundleHasTheNameThatThePackerGaveIt) {
    OpenBundles();
    // OpenBundles names just "assetdata"; the manager adds the platform's bundle by itself.
    EXPECT_EQ(log.Count(AssetManager::GetPlatformID() + " loaded successfully."), 1);
    EXPECT_EQ(AssetManager::GetPlatformID(Platform::TvOS), "iOS");
}

TEST_F(Bundles, TheTypeDictionaryNumbersTypesInOrder) {
    TypeDictionary dictionary;
    EXPECT_EQ(dictionary.NextTypeID(), 1);

    // New numbers follow the highest one in use and do not fill gaps, so the next is 6. The
    // lower-case name does not count as MacaronData, which is therefore added as 6; adding it
    // again changes nothing, and the next number is 7.
    dictionary.typePairs = {{1, "FontData"}, {5, "macarondata"}};
    EXPECT_FALSE(dictionary.HasType(TypeId::Of<MacaronData>()));
    dictionary.AddTypeToDictionary(TypeId::Of<MacaronData>());
    dictionary.AddTypeToDictionary(TypeId::Of<MacaronData>());
    EXPECT_EQ(dictionary.NextTypeID(), 7);
    EXPECT_EQ(dictionary.GetType(6), FindAssetType("MacaronData"));
    EXPECT_EQ(dictionary.GetType(2), nullptr);

    // An entry numbered 255 yields no type, even though its name is a real one, and it leaves no
    // number for another type, so adding one throws.
    dictionary.typePairs.push_back({255, "BonusItem"});
    EXPECT_EQ(dictionary.GetType(255), nullptr);
    EXPECT_THROW(dictionary.AddTypeToDictionary(TypeId::Of<Asset>()), std::length_error);
}

TEST(AssetLoadManifests, TheDifferenceIsWhatIsNewOrHasAnotherHash) {
    const auto read = [](std::string_view text) { return FromJson<AssetLoadManifest>(Json::Parse(text)); };
    // Covers an unchanged asset, a changed one and one that is missing from the newer manifest.
    // The last is never listed, since a difference names what the second manifest has.
    const auto old = read(R"({"assets": {"same": {"hash": "AB"}, "changed": {"hash": "01"}, "gone": {}}})");
    // The hash of "same" differs in letter case alone and its size is new; neither makes it a
    // change. The results keep the order of this manifest.
    const auto fresh = read(
        R"({"assets": {"new": {}, "same": {"hash": "ab", "size": {"dl": 9}}, "changed": {"hash": "02"}}})");

    EXPECT_THAT(AssetLoadManifest::Difference(old, fresh), ElementsAre("new", "changed"));
    EXPECT_THAT(AssetLoadManifest::Difference({}, fresh), ElementsAre("new", "same", "changed"));
    EXPECT_THAT(AssetLoadManifest::Difference(old, {}), IsEmpty());

    // Hashes are numbers: leading zeros do not make another one.
    const auto padded = read(R"({"assets": {"same": {"hash": "00000000000000000000000000000Ab"}}})");
    EXPECT_THAT(AssetLoadManifest::Difference(old, padded), IsEmpty());
    EXPECT_THAT(AssetLoadManifest::Difference(padded, fresh), ElementsAre("new", "changed"));
}

} // namespace
} // namespace varelon
