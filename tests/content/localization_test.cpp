/*
 * Runs the Localizer in a launched scene against an in-memory file server and a scripted player
 * record. A text is looked up in the table from the server, then in that of the current language,
 * then in the defaults bound at launch. LaunchWithLocalizer builds the scene, BecomeReady opens
 * the bundles, and SwitchTo changes the language and lets the frames pass that loading needs.
 * Player, server, overlay count and announcements belong to the fixture and outlive a relaunch, so
 * a test can start again on what the earlier run left behind.
 */
#include "content/bundles/data_bundle.h"
#include "content/content_test.h"
#include "content/fake_file_service.h"
#include "content/localization/components/custom_localization.h"
#include "content/localization/components/font_switcher.h"
#include "content/localization/components/language_selector.h"
#include "content/localization/components/localized_image.h"
#include "content/localization/components/localized_string.h"
#include "content/localization/font_map.h"
#include "content/localization/language_data.h"
#include "content/localization/language_map.h"
#include "content/localization/localizer.h"
#include "content/localization/player_language.h"
#include "content/localization/thousands.h"
#include "content/server_files/file_handler.h"
#include "core/messages/message_center.h"
#include "platform/device/device_locale.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/widgets/controls/dropdown.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {
namespace {

using namespace testing;
using enum SystemLanguage;

struct FakePlayer final : IPlayerLanguage {
    bool IsLoggedIn() const override {
        return loggedIn;
    }

    void SetLanguagePreference(SystemLanguage language) override {
        written.push_back(language);
    }

    void ListenForLanguage(Callback<void(SystemLanguage)> listener) override {
        recordArrived = std::move(listener);
    }

    bool loggedIn = false;
    std::vector<SystemLanguage> written;
    // Holds the listener registered last. A test calls it to play the arrival of the player's
    // record, so a launch has to come first.
    Callback<void(SystemLanguage)> recordArrived;
};

/// A language table whose one text is that of "$Hello".
Bytes TableWithHello(const std::string& text) {
    // The explicit 11 keeps the count's zero bytes, which would end a plain literal: 4 for the
    // count, 1 for the key's length and 6 for the key. The text's length gets a single byte, so
    // the text must stay under 128 bytes.
    return ToBytes(std::string("\1\0\0\0\6$Hello", 11) + static_cast<char>(text.size()) + text);
}

struct Localization : ContentTest {
    void SetUp() override {
        LaunchWithLocalizer();
    }

    void TearDown() override {
        // The services are bound to player and server, which die before the members of the base
        // class, so the engine must go first.
        engine.reset();
    }

    void LaunchWithLocalizer() {
        Launch([this](Scene& scene) {
            const auto packed = DataBundle::OpenPacked();
            Container& services = scene.Services();
            services.BindShared(packed->Load<FontMap>(DataBundle::AssetPath("FontMap", "Default")));
            services.BindShared(packed->Load<LanguageMap>(DataBundle::AssetPath("LanguageMap", "Default")));
            services.BindInstance(player).As<IPlayerLanguage>();
            services.BindInstance(server).As<IFileService>();
            services.Bind<FileHandler>().As<IFileHandler>();

            const auto defaults = std::make_shared<LanguageData>();
            defaults->UpdateValue("$Hello", "default hello");
            defaults->UpdateValue("$OnlyDefault", "only default");
            scene.BindComponent<Localizer>(defaults).Eager();
        });
        MessageCenter::AddListener<MessageID::PresentLoadingPanel>(owner,
                                                                   [this](int count) { overlay += count; });
        MessageCenter::AddListener<MessageID::DismissLoadingPanel>(owner,
                                                                   [this](int count) { overlay -= count; });
        MessageCenter::AddListener<MessageID::LanguageChanged>(
            owner, [this](SystemLanguage language) { announced.push_back(language); });
    }

    void BecomeReady() {
        OpenBundles();
        Settle();
        ASSERT_TRUE(Get<Localizer>().IsReady());
    }

    void Settle() {
        Step(15);
    }

    void SwitchTo(SystemLanguage language) {
        Get<Localizer>().SetLanguage(language, true);
        Settle();
    }

    std::string Text(std::string_view key) {
        return Get<Localizer>().GetLocalizedText(key);
    }

    Label& AddLabel(TextFormat format = {}) {
        return AddNode().Add<Label>("unset", format);
    }

    FakePlayer player;
    FakeFileService server;
    int overlay = 0;
    std::vector<SystemLanguage> announced;
};

TEST(Thousands, ALargeNumberIsGroupedAsItsLanguageWritesIt) {
    EXPECT_EQ(WithThousands(1234567), "1,234,567");
    EXPECT_EQ(WithThousands(-5869), "-5,869");
    EXPECT_EQ(WithThousands(999), "999");
    // The smallest value has no positive counterpart in 64 bits, so the sign can't simply be
    // dropped by negating.
    EXPECT_EQ(WithThousands(INT64_MIN), "-9,223,372,036,854,775,808");
    // French groups the digits with a narrow no-break space, which keeps a number on one line.
    EXPECT_EQ(WithThousands(1234567, SystemLanguage::French), "1\u202f234\u202f567");
    EXPECT_EQ(WithThousands(-5869, SystemLanguage::French), "-5\u202f869");
    EXPECT_EQ(WithThousands(1234, SystemLanguage::German), "1,234");
}

TEST_F(Localization, ATextComesFromTheServerThenTheLanguageThenTheDefaultTable) {
    EXPECT_EQ(Text("$Hello"), "default hello");
    server.Publish("loc/English.gz", TableWithHello("Howdy"));
    BecomeReady();

    EXPECT_EQ(Text("$Hello"), "Howdy");
    EXPECT_EQ(Text("$Bye"), "Goodbye");
    EXPECT_EQ(Text("$OnlyDefault"), "only default");
    EXPECT_EQ(Text("$Nowhere"), "$Nowhere");

    SwitchTo(French);
    EXPECT_EQ(Text("$Hello"), "Bonjour");
    SwitchTo(English);
    EXPECT_EQ(Text("$Hello"), "Howdy");
}

TEST_F(Localization, TheDevicesLanguageHoldsUntilOneIsChosenAndThatOneAfterARelaunch) {
    CurrentLocale() = DeviceLocale::Parse("af_ZA");
    BecomeReady();
    EXPECT_EQ(Text("$Bye"), "Goodbye");

    SwitchTo(French);
    SwitchTo(French);
    // The second switch to French changes nothing and so isn't announced.
    EXPECT_THAT(announced, ElementsAre(Afrikaans, French));
    EXPECT_THAT(Get<AssetLoader<LanguageData>>().GetLoadedAssets(), SizeIs(1));

    LaunchWithLocalizer();
    BecomeReady();
    // The test never sets a French locale, and the player isn't logged in, so French has to come
    // from the choice stored before the relaunch.
    EXPECT_EQ(Text("$Bye"), "Au revoir");
}

TEST_F(Localization, ThePlayersRecordGivesItsLanguageOrGetsTheDevices) {
    BecomeReady();
    EXPECT_THAT(player.written, IsEmpty());

    player.loggedIn = true;
    player.recordArrived(IPlayerLanguage::kNotChosen);
    EXPECT_THAT(player.written, ElementsAre(English));

    player.recordArrived(French);
    EXPECT_EQ(Get<Localizer>().CurrentLanguage(), French);
    SwitchTo(German);
    // French is missing from the list because a language that came from the record isn't written
    // back to it.
    EXPECT_THAT(player.written, ElementsAre(English, German));
}

TEST_F(Localization, ALoadInterruptedInAnyFrameDismissesItsOverlay) {
    BecomeReady();
    // The switch back comes 0 to 4 frames into the French load, so the load is cut off at a
    // different point each round.
    for (int frames = 0; frames < 5; ++frames) {
        Get<Localizer>().SetLanguage(French, false);
        EXPECT_EQ(overlay, 1);
        Step(frames);

        SwitchTo(English);
        EXPECT_EQ(overlay, 0) << frames;
        EXPECT_EQ(Text("$Bye"), "Goodbye") << frames;
    }
}

TEST_F(Localization, ALateTableOfAnotherLanguageIsKeptForThatLanguage) {
    server.Publish("loc/French.gz", TableWithHello("Salut"));
    // The French fetch hangs until signedIn turns true, by when the game is back in English.
    server.signedIn = false;
    BecomeReady();
    SwitchTo(French);
    SwitchTo(English);

    server.signedIn = true;
    Settle();
    EXPECT_EQ(Text("$Hello"), "Hello");

    Get<Localizer>().SetLanguage(French, false);
    // No frame passes after the switch, so the table that came late must already be at hand.
    EXPECT_EQ(Text("$Hello"), "Salut");
}

TEST_F(Localization, AStoredTableServesOfflineAndDoesNotHideANewerOne) {
    server.Publish("loc/English.gz", TableWithHello("Howdy"));
    BecomeReady();
    Clock::ShiftUtc(std::chrono::hours(1));
    server.Publish("loc/English.gz", TableWithHello("Hiya"));

    // The offline launch runs on a clock past the time of "Hiya". Had it stored its own time as
    // that of the last fetch, the next launch would take "Hiya" for old and stay with "Howdy".
    for (const auto& [reachable, text] : {std::pair{false, "Howdy"}, {true, "Hiya"}, {true, "Hiya"}}) {
        server.reachable = reachable;
        LaunchWithLocalizer();
        Clock::ShiftUtc(std::chrono::hours(2));
        BecomeReady();
        EXPECT_EQ(Text("$Hello"), text);
    }
    // One download for "Howdy" and one for "Hiya"; the last launch finds its copy current.
    EXPECT_EQ(server.downloads, 2);
}

TEST_F(Localization, ADamagedTableFromTheServerLeavesTheOldOne) {
    server.Publish("loc/English.gz", TableWithHello("Howdy"));
    BecomeReady();

    Bytes cut = TableWithHello("Hiya");
    // The length byte still says 4 while 3 bytes are left. Publish compresses the cut table, so
    // the gzip data is whole and the table reader has to notice.
    cut.pop_back();
    server.Publish("loc/English.gz", cut);
    LaunchWithLocalizer();
    BecomeReady();

    EXPECT_EQ(Text("$Hello"), "Howdy");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("is cut short")));
}

TEST_F(Localization, AudioTracksSuitTheirLanguageAlone) {
    // Codes are compared with their case, and "und", the ISO 639 code for an undetermined
    // language, passes although it doesn't name German.
    const std::tuple<SystemLanguage, const char*, bool> cases[] = {
        {English, "en", true}, {English, "EN", false}, {French, "en", false},
        {French, "fra", true}, {German, "eng", false}, {German, "und", true},
    };
    for (const auto& [language, code, valid] : cases) {
        SwitchTo(language);
        EXPECT_EQ(Get<Localizer>().IsValidAudioTrack(code), valid) << code;
    }
}

TEST_F(Localization, AnInactiveLanguageIsFoundByNameButGetsTheDefaults) {
    const LanguageMap& map = Get<LanguageMap>();
    EXPECT_EQ(map.GetLanguageByName("Deutsch"), German);
    EXPECT_EQ(map.GetLanguageByName("Klingon"), English);
    // The name lookup knows German, but what is shown and fetched for it is English.
    EXPECT_EQ(map.GetLanguageDisplayName(German), "English");
    EXPECT_EQ(map.GetRemotePath(German), "loc/English.gz");
}

TEST_F(Localization, ALabelFollowsTheLanguageWithItsParametersAndFont) {
    Label& label = AddLabel();
    auto& text = label.GetNode().Add<LocalizedString>("$Hello");
    EXPECT_EQ(label.Text(), "unset");
    BecomeReady();
    EXPECT_EQ(label.Text(), "Hello");
    EXPECT_EQ(label.format.font.Name(), "quicksand-bold");

    text.SetLocKey("$Pair");
    EXPECT_EQ(label.Text(), "Hello");
    text.SetLabelParameters(5, "six");
    SwitchTo(French);
    EXPECT_EQ(label.Text(), "5 et six");
    EXPECT_EQ(label.format.font.Name(), "quicksand-light");

    text.SetLabelParameters(7);
    // The new call replaces both parameters, so {1} has nothing to fill it and stays as written.
    EXPECT_EQ(label.Text(), "7 et {1}");

    text.SetOverrideText("Pibbo");
    SwitchTo(English);
    EXPECT_EQ(label.Text(), "Pibbo");
}

TEST_F(Localization, ALabelTakesItsParameterFromMessagesWhileItIsEnabled) {
    BecomeReady();
    Label& label = AddLabel();
    // The node is off while the component is added, so updateMessages is set before the component
    // is first enabled.
    label.GetNode().SetActive(false);
    label.GetNode().Add<LocalizedString>("$Moves").updateMessages = {MessageID::TileMoved};

    // The first round delivers 3 to an enabled label; the second sends 4 to a disabled one, which
    // must miss it.
    for (const auto [active, moves] : {std::pair{true, 3}, {false, 4}}) {
        label.GetNode().SetActive(active);
        MessageCenter::QueueMessage<MessageID::TileMoved>(moves, Delivery::Immediate);
        EXPECT_EQ(label.Text(), "3 moves");
    }
    SwitchTo(French);
    // A disabled label misses the language change too, and catches up when enabled, with the 3 it
    // had kept.
    EXPECT_EQ(label.Text(), "3 moves");
    label.GetNode().SetActive(true);
    EXPECT_EQ(label.Text(), "3 déplacements");
}

TEST_F(Localization, APlainTextMayGrowButAFormattedOneOnlyShrinks) {
    BecomeReady();
    Label& label = AddLabel({.size = 16, .minSize = 14, .maxSize = 17});
    auto& text = label.GetNode().Add<LocalizedString>("$Moves");
    // Around size 16 the label's own limits of 14 and 17 give way to 12 and 18; once parameters
    // are set, the upper limit falls to the size itself.
    EXPECT_EQ(std::tuple(label.format.autoSize, label.format.minSize, label.format.maxSize),
              std::tuple(true, 12, 18));

    text.SetLabelParameters(1);
    EXPECT_EQ(label.format.maxSize, 16);
}

TEST_F(Localization, ImagesOwnTranslationsAndFontsFollowTheLanguage) {
    auto& flag = AddNode().Add<Image>();
    flag.GetNode().Add<LocalizedImage>("Flag");
    auto& englishOnly = AddNode().Add<Image>();
    englishOnly.GetNode().Add<LocalizedImage>("EnglishOnly");
    Label& label = AddLabel();
    label.GetNode().Add<CustomLocalization>(std::vector<LocalizationData>{{French, "Oui"}, {English, "Yes"}});
    label.GetNode().Add<FontSwitcher>(std::string(FontData::kDefaultLabelFont));
    // CustomLocalization carries its own texts, so it can show one before the bundles are open.
    EXPECT_EQ(label.Text(), "Yes");

    BecomeReady();
    SwitchTo(French);
    EXPECT_EQ(flag.sprite.Name(), "flags/french");
    EXPECT_EQ(englishOnly.sprite.Name(), "flags/english");
    EXPECT_EQ(label.Text(), "Oui");
    EXPECT_EQ(label.format.font.Name(), "quicksand-light");

    SwitchTo(German);
    EXPECT_EQ(label.Text(), "Yes");
}

TEST_F(Localization, TheSelectorOffersTheActiveLanguagesAndSwitches) {
    BecomeReady();
    auto& dropdown = AddNode().Add<Dropdown>();
    dropdown.GetNode().Add<LanguageSelector>();
    Step();
    EXPECT_THAT(dropdown.Options(), ElementsAre("English", "Français"));

    dropdown.SetValue(1);
    Settle();
    EXPECT_EQ(Text("$Hello"), "Bonjour");
    EXPECT_EQ(dropdown.Value(), 1);

    SwitchTo(English);
    EXPECT_EQ(dropdown.Value(), 0);
}

} // namespace
} // namespace varelon
