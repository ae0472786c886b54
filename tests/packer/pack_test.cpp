/*
 * These tests run the packer over whole source folders and look at what it writes, what it returns
 * and what it refuses. Outputs are compared through a survey, a map from each file's relative path
 * to its content or its write time, so that runs into different folders, or before and after a
 * change, can be set side by side. Refusals are caught as text and searched for the file, the
 * field and the reason.
 */
#include "packer/packer_test.h"

#include <future>

namespace varelon {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class Packing : public PackerTest {
public:
    // The sources hang together: All.json names the font, the video and the music, and the video
    // plays the hiss, so a change to the hiss must reach the video too. The two pictures lie in
    // different folders and so go to different atlases.
    void WriteOneOfEachSource() const {
        Source("art/ui/dot.svg", Svg(8, 8, R"(<circle r="4"/>)"));
        Source("art/tiles/red.svg", Svg(8, 8, R"(<circle r="6" fill="red"/>)"));
        Source("sounds/hiss.json", R"({"voices": [{"wave": "whitenoise", "length": 0.1, "release": 0}]})");
        Source("music/theme.abc", "X:1\nM:2/4\nL:1/4\nK:C\n%%MIDI program 12\nC G|\n");
        Source("video/hero.svg", Svg(16, 16, R"(<circle r="{{r=5}}"/>)"));
        Source("video/idle.json",
               R"({"picture": "hero.svg", "seconds": 0.2, "audio": {"und": "sounds/hiss"}})");
        Source("fonts.json", R"({"bold": "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"})");
        Source("texts/texts.csv", "Key,English\n$A,a\n");
        Source("data/Item/All.json", R"({"all": ["@font:bold", "@video:idle", "@clip:music/theme"]})");
    }

    /// What `describe` says of each file below the folder.
    template <class Describe>
    static auto Survey(const fs::path& root, Describe describe) {
        // The value type follows from `describe`, so one function serves for contents and for
        // times. Paths are kept relative to the root, or surveys of two folders would share no
        // key.
        std::map<std::string, decltype(describe(root))> files;
        for (const fs::path& file : fs::recursive_directory_iterator(root)) {
            if (fs::is_regular_file(file)) files[file.lexically_relative(root)] = describe(file);
        }
        return files;
    }

    // When nothing is thrown it returns a sentence instead of failing, so the caller's search for
    // a message fails and shows that sentence.
    std::string Refusal() const {
        try {
            Pack(options);
        } catch (const std::exception& failure) {
            return failure.what();
        }
        return "nothing was refused";
    }
};

// The first run has a cache to itself and gives the bytes to compare with. The other two then run
// at the same time on one shared cache, each with its own output folder.
TEST_F(Packing, TheSameSourcesGiveTheSameBytesEvenWhenTwoRunsShareACache) {
    WriteOneOfEachSource();
    Pack(options);

    // Without the async policy the run could be put off until get(), and the two would never
    // overlap.
    auto rival =
        std::async(std::launch::async, Pack, PackOptions{options.sources, folder / "a", folder / "shared"});
    Pack({options.sources, folder / "b", folder / "shared"});
    // Waits until folder "a" is complete, and throws here whatever the rival run threw.
    rival.get();

    const auto expected = Survey(options.output, ReadFile);
    // The exact count keeps the loop below from passing on an output that is empty or lacks a
    // file.
    EXPECT_EQ(expected.size(), 16u);
    for (const auto& [file, content] : expected) {
        EXPECT_TRUE(ReadFile(folder / "a" / file) == content && ReadFile(folder / "b" / file) == content)
            << file;
    }
}

TEST_F(Packing, OnlyWhatChangedIsRedoneAndWhatIsGoneIsRemoved) {
    // The write time stands for the file: one that was not written again keeps its number.
    const auto age = [](const fs::path& file) {
        return fs::last_write_time(file).time_since_epoch().count();
    };
    WriteOneOfEachSource();
    Pack(options);
    // A file that the packer did not make. It is in `before`, so it would show up among the
    // touched files if a later run removed or rewrote it.
    WriteFileAtomically(Output("not-ours.txt"), "kept");
    const auto before = Survey(options.output, age);

    // Pack returns how many things it made anew, which is none when no source has changed.
    EXPECT_EQ(Pack(options), 0);
    EXPECT_EQ(Survey(options.output, age), before);

    Source("art/ui/dot.svg", Svg(8, 8, R"(<circle r="3"/>)"));
    Source("sounds/hiss.json", R"({"voices": [{"wave": "pinknoise", "length": 0.1, "release": 0}]})");
    fs::remove_all(options.sources / "art/tiles");
    // Removing the tiles folder adds nothing to the number, since only work that is done counts.
    EXPECT_EQ(Pack(options), 4) << "the sprite and its page, the sound and the clip that plays it";

    auto after = Survey(options.output, age);
    std::vector<std::string> touched;
    for (const auto& [file, written] : before) {
        // A file that is gone has no entry in `after`, so the lookup gives 0, which differs from
        // its old time. That is how the removed tiles page comes to be listed as touched.
        if (after[file] != written) touched.push_back(file);
    }
    EXPECT_THAT(touched, testing::ElementsAre("media/atlases/tiles-0.png", "media/atlases/ui-0.png",
                                              "media/audio/sounds/hiss.ogg", "media/sprites.json",
                                              "media/video/idle.webm"));
    // The list above cannot tell a removed file from a rewritten one, so this is checked
    // separately.
    EXPECT_FALSE(fs::exists(Output("media/atlases/tiles-0.png")));
}

// Each case adds one faulty file to sources that are otherwise accepted, and the refusal must hold
// the file's path with a colon and the given message.
TEST_F(Packing, AFaultIsRefusedByFileAndField) {
    // Doubled braces are literal ones in the format. The fields join a voice that already has its
    // length, so `"pitch": 440` gives {"voices": [{"length": 0.1, "pitch": 440}]}.
    const auto voice = [](std::string_view fields) {
        return fmt::format(R"({{"voices": [{{"length": 0.1, {}}}]}})", fields);
    };
    // The picture is the hero.svg written below the table, whose gap r has no default. A clip that
    // gives no value for r is therefore refused for that, as the "fps" case expects.
    const auto clip = [](std::string_view fields) {
        return fmt::format(R"({{"picture": "hero.svg", "seconds": 1, {}}})", fields);
    };
    const struct {
        std::string file;
        std::string text;
        std::string message;
    } cases[] = {
        {"art/loose.svg", Svg(4, 4), "move it into the folder of an atlas"},
        {"art/ui/a b.svg", Svg(4, 4), R"("a b" is no name)"},
        {"art/ui/a.svg", "<svg/>", R"(needs a "width" above 0)"},
        {"art/ui/a.svg", Svg(4, 4, "", R"(data-pivot="1")"), R"("data-pivot" is "1", but must be 2)"},
        {"art/ui/a.svg", Svg(4, 4, "", R"(data-border="3 0 3 0")"), R"("data-border" does not fit)"},
        {"art/ui/a.svg", Svg(4, 4, R"(<use href="b.svg#x"/>)"), R"(another file, "b.svg#x")"},
        {"art/ui/a.svg", Svg(4, 4, "<g>"), "rsvg-convert failed"},
        {"sounds/a.json", voice(R"("pitch": "H4")"), R"("voices[0].pitch": expected 1 to 20000 hertz)"},
        {"sounds/a.json", voice(R"("pitch": 440, "gian": 1)"), R"("voices[0].gian": no such field)"},
        {"sounds/a.json", voice(R"("pitch": 440, "effects": ["spectrogram"])"), R"("voices[0].effects[0]")"},
        {"sounds/a.json", voice(R"("pitch": 440, "effects": ["lowpass x"])"), R"("voices[0]": sox failed)"},
        {"sounds/a.json", R"({"voices": []})", "it makes no sound"},
        {"music/a.abc", "X:1\nM:2/4\nL:1/4\nK:C\nC G|C|C G|\n", "line-char 5-"},
        {"music/a.abc", "la la", "No tune"},
        {"video/a.json", clip(R"("fps": 10)"), R"("values" lacks "r")"},
        {"video/a.json", clip(R"("values": {"r": 1, "q": 1})"), R"("values.q": the picture has no gap)"},
        {"video/a.json", clip(R"("values": {"r": [[1, 0], [1, 2]]})"),
         R"("values.r[1]": a key must be later)"},
        {"video/a.json", clip(R"("audio": {"eng": "sounds/no"})"), R"("audio.eng": expected a clip)"},
        {"fonts.json", R"({"bold": "no.ttf"})", R"("bold": there is no)"},
        {"types.txt", "Item\nItem\n", "Item is listed twice"},
        {"texts/texts.csv", "Key,English,French\n$A,\"a\nb\",c\n$B,b,\n", "line 4: $B has no French text"},
        {"texts/texts.csv", "Key,English\n$A,a\n$A,b\n", "line 3: $A is also on line 2"},
        {"texts/texts.csv", "Key,English\n$A,a, b\n", "line 2: $A has more texts"},
        {"texts/texts.csv", "Key,English\n$A,\"a\n", "line 2 opens a quote"},
        {"texts/texts.csv", "Key,English\n$A,caf\xE9\n", "line 2: the English text of $A is not UTF-8"},
        {"texts/texts.csv", "Key,../x\n", R"("../x" is no name)"},
        {"data/Item/Z.json", "{\n\"a\": }", "line 2"},
        {"data/Item/Z.json", R"({"a": [{"b": "@sprite:ui/x"}]})",
         R"("a[0].b": there is no "@sprite:ui/x"; correct it, or add art/ui/x.svg)"},
        {"data/Item/Z.json", R"({"a": "$Nope"})", R"("a": there is no "$Nope")"},
        {"data/Item/Z.json", R"({"a": "@template:X"})", "templates.txt"},
        {"data/Item/Z.json", R"({"a": "@sprit:x"})", "use @sprite:"},
        {"data/Item/Z.json", R"({"oid": "12"})", R"("oid": expected 32)"},
        {"data/Item/Z.json", R"({"oid": "0123456789abcdef0123456789abcdef"})", "is also the GUID of"},
        {"data/Z.json", "{}", "data/TYPE/NAME.json"},
        {"server/a.json", R"({"a": "@asset:Item/A"})", R"("a": only a data asset can link)"},
    };
    // These two sources stay in place for the whole loop. The clips need the picture, and a case
    // near the end of the table repeats the oid of A.json to provoke the clash of GUIDs.
    Source("video/hero.svg", Svg(16, 16, R"(<circle r="{{r}}"/>)"));
    Source("data/Item/A.json", R"({"oid": "0123456789abcdef0123456789abcdef"})");

    for (const auto& [file, text, message] : cases) {
        Source(file, text);
        EXPECT_THAT(Refusal(), testing::AllOf(HasSubstr(file + ": "), HasSubstr(message)));
        // Without this the fault would still be there for the next cases, and their refusals could
        // be about the wrong file.
        fs::remove(options.sources / file);
    }

    // Two faulty files at once, to see that the packer goes on after the first fault and reports
    // both.
    Source("data/Item/B.json", R"({"a": "$One"})");
    Source("data/Item/C.json", R"({"a": "$Two"})");
    EXPECT_THAT(Refusal(), testing::AllOf(HasSubstr("$One"), HasSubstr("$Two")))
        << "a step tells all its faults";
}

TEST_F(Packing, ATextWithACharacterThatNoFontHasIsRefusedByKeyAndCharacter) {
    // Gives the text of fonts.json with the bold font alone or with a fallback added.
    const auto fonts = [](bool withFallback) {
        return fmt::format(
            R"({{"bold": "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"{}}})",
            withFallback ? R"(, "fallback": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")" : "");
    };
    // Quicksand has the French letters and the no-break space, but no arrow; neither font has a Han
    // character.
    Source("texts/texts.csv",
           "Key,English,French\n"
           "$Fine,<sprite=\"ui\" "
           "name=\"\xE2\x86\x92\">Go!\\nOn,\xC2\xAB\xC2\xA0\xC3\x89t\xC3\xA9\xC2\xA0\xC2\xBB\n"
           "$Arrow,Next \xE2\x86\x92 \xE2\x86\x92,Suivant \xE2\x86\x92\n"
           "$Han,Middle,\xE4\xB8\xAD\n");

    Source("fonts.json", fonts(false));
    const std::string refusal = Refusal();
    EXPECT_THAT(
        refusal,
        HasSubstr("texts/texts.csv: line 3: the English text of $Arrow has \"\xE2\x86\x92\" (U+2192), "
                  "which bold lacks"));
    EXPECT_THAT(refusal, HasSubstr("line 3: the French text of $Arrow has \"\xE2\x86\x92\""));
    EXPECT_THAT(refusal, HasSubstr("line 4: the French text of $Han has \"\xE4\xB8\xAD\" (U+4E2D)"));
    EXPECT_THAT(refusal, testing::Not(HasSubstr("$Fine")))
        << "sprite tags, breaks and French letters are drawn";
    // Two line ends part three faults: the arrow in English, the arrow in French and the Han
    // character. The English text has the arrow twice but is reported once.
    EXPECT_EQ(std::ranges::count(refusal, '\n'), 2) << "each character once per text:\n" << refusal;

    // The arrow is now covered by the fallback, while the Han character is in neither font, so the
    // run is still refused, for $Han alone.
    Source("fonts.json", fonts(true));
    EXPECT_THAT(Refusal(), testing::AllOf(testing::Not(HasSubstr("$Arrow")), HasSubstr("$Han has")))
        << "the fallback draws what the text's font lacks";
}

} // namespace
} // namespace varelon
