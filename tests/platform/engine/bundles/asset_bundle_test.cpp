/*
 * Packs small JSON assets into zip archives, loads them through AssetBundle and checks the
 * objects, their links and the errors. The hooks of Spell record when the loader calls them:
 * OnCreate before the fields are read, OnLoad once the linked assets are read too. Classes have to
 * be registered before a $type can name them, which the fixture does. A faulty asset loads as null
 * and logs an error, whereas a bundle that cannot be opened throws.
 */
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/asset_types.h"
#include "platform/library/disk/files.h"
#include "platform/library/encoding/zip_archive.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {

struct Spell : Asset {
    int power = 3;
    std::vector<std::shared_ptr<Spell>> next;

    Bytes raw;
    int powerAtCreation = 0;
    int loads = 0;
    int powerOfNextAtLoad = 0;

    void OnCreate() override {
        powerAtCreation = power;
    }

    void TakeBytes(Bytes bytes) override {
        raw = std::move(bytes);
    }

    void OnLoad() override {
        if (power < 0) throw std::invalid_argument("negative power");
        ++loads;
        for (const auto& spell : next) {
            powerOfNextAtLoad += spell->power;
        }
    }
};
// The descriptor has to sit in the namespace of the struct to be found. Members left out of it,
// such as loads, are unknown to the JSON mapping and are filled by the hooks.
BOOST_DESCRIBE_STRUCT(Spell, (Asset), (next, power))

struct FireSpell final : Spell {
    std::string oid;
};
BOOST_DESCRIBE_STRUCT(FireSpell, (Spell), (oid))

struct Scroll final : Asset {};
BOOST_DESCRIBE_STRUCT(Scroll, (Asset), ())

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Files = std::map<std::string, std::string>;

Bytes Zip(const Files& files) {
    ZipEntries entries;
    for (const auto& [path, text] : files) {
        entries.Set(path, ToBytes(text));
    }
    return WriteZip(entries, ZipMethod::Deflate);
}

class Bundles : public EngineTest {
public:
    Bundles() {
        RegisterAsset<Spell, FireSpell, Scroll>();
    }

    // Steps the engine until the task is done and hands it back, so that a failure comes out at
    // the caller's Result.
    template <class T>
    Task<T> Finish(Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task;
    }
};

TEST_F(Bundles, AnAssetIsReadAsItsClassWithItsNameBytesAndDefaults) {
    const auto bundle = AssetBundle::FromBytes(Zip({
        {"Spells/Burn.asset",
         R"({"$type": "FireSpell", "oid": "ab", "next": [{"power": 1}, {"$type": "FireSpell"}]})"},
        {"Spells/Burn.bytes", "raw"},
    }));

    const auto spell = bundle->Load<FireSpell>("Spells/Burn.asset");

    ASSERT_TRUE(spell);
    EXPECT_EQ(std::tuple(spell->Name(), spell->oid, spell->power, AsText(spell->raw)),
              std::tuple("Burn", "ab", 3, "raw"));
    // The JSON gives this spell a power of 1, so the 3 shows that OnCreate ran before the fields
    // were read.
    EXPECT_EQ(std::tuple(spell->next[0]->powerAtCreation, spell->next[0]->loads), std::tuple(3, 1));
    // Without a $type, an inline object takes the class of the field, Spell.
    EXPECT_FALSE(std::dynamic_pointer_cast<FireSpell>(spell->next[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<FireSpell>(spell->next[1]));
    EXPECT_THAT(bundle->AssetNames(), ElementsAre("Spells/Burn.asset"));
    EXPECT_FALSE(bundle->Load<Scroll>("Spells/Burn.asset"));
    EXPECT_FALSE(bundle->Load("Spells/.asset"));
}

TEST_F(Bundles, APathGivesOneObjectUntilNothingLoadsOrLinksIt) {
    auto bundle = AssetBundle::FromBytes(
        Zip({{"a", R"({"$type": "Spell", "next": ["b"]})"}, {"b", R"({"$type": "Spell"})"}}));
    // The shared pointer is dropped at once: the bundle keeps the object alive, and the handle
    // just watches it.
    const Handle<Spell> b = bundle->Load<Spell>("b").get();
    b->power = 9;
    const Handle<Spell> a = bundle->Load<Spell>("a").get();

    // This ends the bundle's own hold, but a still links to b, so the object stays, and the next
    // load finds it again instead of reading it anew.
    bundle->Unload(*b);
    EXPECT_EQ(a->next[0]->power, 9);
    EXPECT_EQ(bundle->Load<Spell>("b"), a->next[0]);
    EXPECT_EQ(b->loads, 1);

    bundle->Unload(*b);
    bundle->Unload(*a);
    EXPECT_FALSE(a || b);

    const auto fresh = bundle->Load<Spell>("a");
    // The caller's pointer and its links outlast the bundle. The power is 3 and not 9, as the
    // asset was read afresh.
    bundle.reset();
    EXPECT_EQ(fresh->next[0]->power, 3);
}

TEST_F(Bundles, LinksMayFormCyclesWhichEndWithTheBundle) {
    auto bundle = AssetBundle::FromBytes(Zip({
        {"a", R"({"$type": "Spell", "next": ["b"], "power": 5})"},
        {"b", R"({"$type": "Spell", "next": ["b", {"next": ["a"]}]})"},
    }));
    const Handle<Spell> a = bundle->Load<Spell>("a").get();
    const Handle<Spell> b = a->next[0].get();
    const Handle<Spell> inner = b->next[1].get();

    EXPECT_EQ(b->next[0].get(), b.Get());
    EXPECT_EQ(inner->next[0].get(), a.Get());
    EXPECT_EQ(inner->powerOfNextAtLoad, 5) << "a hook sees the whole cycle read";

    // Shared pointers in a circle would keep one another alive, so the bundle has to break the
    // links as it goes.
    bundle.reset();
    EXPECT_FALSE(a || b || inner);
}

TEST_F(Bundles, AFaultyAssetIsReportedAndLeavesNothingHalfLoaded) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"$type": "Spell", "next": ["a"], "power": "much"})", R"(b: "power": expected a whole number)"},
        {R"({"$type": "Spell", "next": ["a", "gone"]})", "gone is not in the bundle"},
        {R"({"$type": "Spell", "next": ["a"], "power": -1})", "negative power"},
        {R"({"$type": "Scroll"})", R"("next[0]": expected a link to a Spell)"},
        {R"({"$type": "Ghost"})", R"(no class "Ghost" is registered)"},
        {R"({"$type": )", "b: "},
    };

    for (const auto& [linked, message] : cases) {
        const auto bundle =
            AssetBundle::FromBytes(Zip({{"a", R"({"$type": "Spell", "next": ["b"]})"}, {"b", linked}}));
        // Loaded twice so that leftovers of the first try would show: the second has to fail with
        // the same error and not find a cached object.
        EXPECT_FALSE(bundle->Load("a"));
        EXPECT_FALSE(bundle->Load("a"));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(message), HasSubstr(message)));
    }
}

TEST_F(Bundles, AnEndlessChainOfLinksIsRefused) {
    Files chain;
    // Asset 4999 links to 5000, which does not exist. The one error is still about length, so
    // loading stops before it gets that far.
    for (int i = 0; i < 5000; ++i) {
        chain[std::to_string(i)] = fmt::format(R"({{"$type": "Spell", "next": ["{}"]}})", i + 1);
    }

    EXPECT_FALSE(AssetBundle::FromBytes(Zip(chain))->Load("0"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("too long")));
}

TEST_F(Bundles, OnlyVerifyingRefusesAnUnknownKey) {
    const auto bundle = AssetBundle::FromBytes(
        Zip({{"good", R"({"$type": "Spell", "oid": "ab"})"}, {"slip", R"({"$type": "Spell", "powre": 1})"}}));

    EXPECT_TRUE(bundle->Load("slip"));
    // Here oid, a field of FireSpell, passes on a plain Spell, while powre is a field of no class
    // in these tests.
    EXPECT_NO_THROW(bundle->Verify("good"));
    EXPECT_THAT([&] { bundle->Verify("slip"); }, testing::ThrowsMessage<BundleError>(HasSubstr("powre")));
}

TEST_F(Bundles, RecompressingWritesAnUncompressedCopyOrLeavesTheOldOne) {
    // The spaces compress well, so finding this text whole in the copy shows that it was stored
    // uncompressed.
    const std::string spell = R"({"$type": "Spell", "power": 7})" + std::string(500, ' ');
    const auto cached = folder / "copies/spells";
    WriteFileAtomically(folder / "spells", Zip({{"a", spell}, {"a.bytes", ""}}));
    WriteFileAtomically(folder / "damaged", "not a bundle");

    Finish(AssetBundle::Recompress(folder / "spells", cached)).Result();
    // Has the same target as the call before, so a failure that touched the file would spoil the
    // checks that follow.
    EXPECT_THROW(Finish(AssetBundle::Recompress(folder / "damaged", cached)).Result(), BundleError);
    EXPECT_THROW(Finish(AssetBundle::OpenAsync(folder / "absent")).Result(), BundleError);

    EXPECT_THAT(ReadTextFile(cached), HasSubstr(spell));
    EXPECT_EQ(Finish(AssetBundle::OpenAsync(cached)).Result()->Load<Spell>("a")->power, 7);
}

TEST_F(Bundles, ADamagedBundleIsRefusedOrReadsTrue) {
    // The JSON takes 30 characters and the padding 50, so the entry unpacks to 80 bytes: a cap of
    // 80 lets it through and 79 does not.
    const Bytes deflated = Zip({{"a", R"({"$type": "Spell", "power": 7})" + std::string(50, ' ')}});
    const Bytes stored = WriteZip(ReadZip(deflated, 80), ZipMethod::Store);
    EXPECT_THROW(ReadZip(deflated, 79), ZipError) << "one byte over the cap";

    for (const Bytes& whole : {deflated, stored}) {
        for (std::size_t at = 0; at < whole.size(); ++at) {
            EXPECT_THROW(AssetBundle::FromBytes(Bytes(whole.begin(), whole.begin() + at)), BundleError) << at;

            // The lowest bit, the highest, then all eight. None of the masks is zero, so the xor
            // does change the byte.
            for (const std::uint8_t flipped : {0x01, 0x80, 0xFF}) {
                Bytes mutated = whole;
                mutated[at] ^= flipped;
                try {
                    // A null spell or another power fails the test, and so does an exception of
                    // another type, which the catch lets through.
                    const auto spell = AssetBundle::FromBytes(mutated)->Load<Spell>("a");
                    EXPECT_TRUE(spell && spell->power == 7) << at;
                } catch (const BundleError&) {
                    // As good as reading true: the damage was noticed.
                }
            }
        }
    }
}

} // namespace
} // namespace varelon
