/*
 * Maps JSON to described C++ types and back, and checks the error texts for what does not fit.
 * Monster gathers the supported kinds of member: numbers at their limits, enums, optionals,
 * containers, a base class and a private field. Boost.Describe supplies the members, while
 * kJsonKeys, kIsFlags, MappedByName and a ReadJson overload adjust how single types or fields are
 * mapped. The tests then read one text strictly, read looser forms, update an existing object and
 * provoke errors.
 */
#include "platform/library/json/json_mapper.h"

#include <gmock/gmock.h>

#include <map>

namespace varelon {
namespace {

enum class Mood : std::uint8_t { Calm, Cross };
BOOST_DESCRIBE_ENUM(Mood, Calm, Cross)

enum class Sides { None = 0, Left = 1, Right = 2, Top = 4 };
BOOST_DESCRIBE_ENUM(Sides, None, Left, Right, Top)

} // namespace

// A specialization has to stand in the template's own namespace and before its first use, so the
// unnamed namespace closes and opens again around it.
template <>
inline constexpr bool kIsFlags<Sides> = true;

namespace {

// Written as a bare string: Name() gives the text, and the explicit constructor takes it back.
class Portrait {
public:
    using MappedByName = void;

    Portrait() = default;
    explicit Portrait(std::string name) : name(std::move(name)) {}

    const std::string& Name() const {
        return name;
    }

private:
    std::string name;
};

struct Loot {
    std::string id;
    std::uint8_t count = 1;
};
BOOST_DESCRIBE_STRUCT(Loot, (), (id, count))

struct Creature {
    std::string version;
    // Renames only this class's own member. Monster's table hides this one by C++ rules, yet both
    // "v" and "hp" work, so the mapper must consult the table of each class.
    static constexpr JsonKey kJsonKeys[] = {{"version", "v"}};
};
BOOST_DESCRIBE_STRUCT(Creature, (), (version))

class Monster : public Creature {
public:
    static constexpr JsonKey kJsonKeys[] = {{"health", "hp"}};

    std::uint64_t health = 10;
    float speed = 1;
    Mood mood = Mood::Calm;
    Sides armour = Sides::None;
    std::optional<int> age;
    std::optional<std::vector<Loot>> loot;
    OrderedMap<std::string, bool> seen;
    std::map<Mood, int> damage;
    std::map<int, std::string> lines;
    std::array<int, 2> range{};
    Vec2 home{};
    Color tint;
    Bytes state;
    Portrait portrait;
    // Not listed in the description below, so the mapper neither reads nor writes it.
    std::string nickname = "unmapped";

private:
    std::int64_t born = 0;

    BOOST_DESCRIBE_CLASS(Monster, (Creature),
                         (health, speed, mood, armour, age, loot, seen, damage, lines, range, home, tint,
                          state, portrait),
                         (), (born))
};

std::string ErrorOf(std::string_view text, JsonReadOptions options = {}) {
    try {
        FromJson<Monster>(Json::Parse(text), options);
        // Returned as text, so a case that wrongly passes shows up as a readable mismatch.
        return "no error";
    } catch (const JsonError& error) {
        return error.what();
    }
}

TEST(JsonMapper, EveryKindOfMemberComesBackAsItWasWritten) {
    // The integers are the largest unsigned 64-bit value and -(2^53 + 1), neither of which a
    // double can hold. The keys stand in the order of the description, base class first, because
    // the output is compared as a whole. Armour 5 is Left 1 plus Top 4, and z before a shows that
    // OrderedMap keeps its order.
    const std::string text =
        R"({"v":"1.2","hp":18446744073709551615,"speed":0.1,"mood":1,"armour":5,"age":null,)"
        R"("loot":[{"id":"gem","count":255}],"seen":{"z":true,"a":false},"damage":{"1":3},"lines":{"-2":"Grr"},)"
        R"("range":[1,2],"home":[0.5,-3],"tint":[1,0.25,0,1],"state":"AQID","portrait":"ui/imp",)"
        R"("born":-9007199254740993})";

    const auto monster = FromJson<Monster>(Json::Parse(text), {.strict = true});

    EXPECT_EQ(monster.version, "1.2");
    EXPECT_EQ(monster.state, (Bytes{1, 2, 3}));
    EXPECT_EQ(ToJson(monster).ToString(), text);
}

TEST(JsonMapper, ReadsTheFormsThatPeopleWrite) {
    const auto monster = FromJson<Monster>(Json::Parse(R"({"mood": "Cross", "armour": ["Left", "Right | Top"],
        "damage": {"Cross": 2.0}, "home": {"y": 4}, "tint": "#ff000033", "state": [7]})"));

    EXPECT_EQ(monster.mood, Mood::Cross);
    // Array entries and names joined by | add up: 1 | 2 | 4.
    EXPECT_EQ(monster.armour, Sides::Left | Sides::Right | Sides::Top);
    EXPECT_EQ(monster.damage.at(Mood::Cross), 2);
    // The x that the text leaves out keeps its value of 0.
    EXPECT_EQ(monster.home, Vec2(0, 4));
    // The last two digits are the alpha: 0x33 is 51, and 51 / 255 = 0.2.
    EXPECT_EQ(monster.tint, Color::Hex(0xFF0000, 0.2f));
    EXPECT_EQ(monster.state, Bytes{7});
}

TEST(JsonMapper, AnAbsentKeyKeepsTheMemberAndNullClearsIt) {
    Monster monster;
    monster.age = 3;
    monster.seen = {{"old", true}};

    FromJson(Json::Parse(R"({"hp": null, "age": null, "seen": {"new": true}, "nickname": "x", "other": 1})"),
             monster);

    EXPECT_EQ(monster.speed, 1);
    // Null gives the type's zero, not the member's default of 10.
    EXPECT_EQ(monster.health, 0u);
    EXPECT_FALSE(monster.age);
    // A map that is present replaces the old content and is not merged into it.
    EXPECT_FALSE(monster.seen.Contains("old"));
    EXPECT_EQ(monster.nickname, "unmapped");
    // An absent list leaves the optional empty, while [] fills it with an empty vector.
    EXPECT_FALSE(monster.loot);
    EXPECT_TRUE(FromJson<Monster>(Json::Parse(R"({"loot": []})")).loot);
}

TEST(JsonMapper, AnErrorNamesTheField) {
    // The path counts from 0, so loot[1] is the second element; the {} before it is valid because
    // its members keep their defaults. 1e39 is a valid double but beyond a float's range of about
    // 3.4e38. Mood is not a flags type, so a list of names is refused.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"loot": [{}, {"count": 256}]})",
         R"("loot[1].count": expected a whole number from 0 to 255, but found 256)"},
        {R"({"hp": -1})", R"("hp": expected a whole number)"},
        {R"({"age": 1.5})", R"("age": expected a whole number)"},
        {R"({"speed": 1e39})", R"("speed": expected a number of single precision)"},
        {R"({"v": 1})", R"("v": expected a text, but found 1)"},
        {R"({"mood": "Glad"})", R"("mood": expected one of Calm, Cross, but found the text "Glad")"},
        {R"({"mood": "Calm, Cross"})", R"("mood": expected one of)"},
        {R"({"mood": 300})", R"("mood": expected a whole number from 0 to 255)"},
        {R"({"lines": {"x": ""}})", R"("lines.x": expected a whole number)"},
        {R"({"range": [1]})", R"("range": expected 2 elements, but found 1)"},
        {R"({"tint": "#12345"})", R"("tint": expected a colour)"},
        {R"({"state": "*"})", R"("state": expected Base64)"},
        {R"({"loot": [3]})", R"("loot[0]": expected an object)"},
        {"[]", "expected an object, but found an array"},
    };
    for (const auto& [text, error] : cases) {
        EXPECT_THAT(ErrorOf(text), testing::StartsWith(error));
    }

    // Strict reading complains about the misspelt key inside the loot, not about "$type", although
    // no member has that name.
    EXPECT_EQ(ErrorOf(R"({"$type": "Imp", "loot": [{"cuont": 1}]})", {.strict = true}),
              R"("loot[0].cuont": no such field; there are id, count)");
}

struct Treasury : IJsonContext {
    std::shared_ptr<Loot> crown = std::make_shared<Loot>();
};

// The mapper finds this overload through the namespace of Loot. Null becomes an empty link without
// coming here, and Fail throws, so an unknown name sets nothing.
void ReadJson(const JsonReader& reader, std::shared_ptr<Loot>& link) {
    if (reader.AsString() != "crown") reader.Fail("no such treasure");
    link = reader.Context<Treasury>()->crown;
}

TEST(JsonMapper, ATypesOwnFormCanLinkToObjectsOfTheContext) {
    Treasury treasury;
    using Links = std::vector<std::shared_ptr<Loot>>;

    // The pointers themselves are compared: the link must lead to the treasury's own crown, not to
    // an equal copy.
    EXPECT_EQ(FromJson<Links>(Json::Array{"crown", nullptr}, {.context = &treasury}),
              (Links{treasury.crown, nullptr}));
    EXPECT_THROW(FromJson<Links>(Json::Array{"orb"}, {.context = &treasury}), JsonError);
}

} // namespace
} // namespace varelon
