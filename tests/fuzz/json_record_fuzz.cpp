// A record as the backend stores it and reads it back: JSON text, parsed, mapped onto the game's kinds of
// field, and written again. What parses writes a text that parses to the same value, and a record read back
// from its own text is the record itself.

#include "fuzz_backend.h"
#include "platform/library/bytes.h"
#include "platform/library/color.h"
#include "platform/library/flags.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/ordered_map.h"

#include <boost/describe.hpp>

#include <cstdio>
#include <map>
#include <set>

namespace varelon::fuzz {
namespace {

enum class Kind { Plain, Striped, Wrapped };
// The mapper can see only what is described, so a new enumerator has to be added here too.
BOOST_DESCRIBE_ENUM(Kind, Plain, Striped, Wrapped)

struct Reward {
    std::string item;
    int amount = 0;
    std::optional<std::int64_t> until;
};
BOOST_DESCRIBE_STRUCT(Reward, (), (item, amount, until))

struct Record {
    // The fields cover different shapes for the mapper: narrow and wide integers, keys that are
    // not strings, nested records, and values that may be absent.
    bool active = false;
    std::int8_t small = 0;
    std::uint16_t medium = 0;
    std::int32_t count = 0;
    std::int64_t updated = 0;
    std::uint64_t large = 0;
    float ratio = 0;
    double share = 0;
    Kind kind = Kind::Plain;
    std::string name;
    std::vector<Reward> rewards;
    std::map<std::string, int> stars;
    std::map<int, std::string> byLevel;
    std::map<Kind, int> byKind;
    OrderedMap<std::string, Reward> packages;
    std::set<std::string> friends;
    std::array<int, 3> slots{};
    std::optional<Reward> pending;
    std::shared_ptr<Reward> shared;
    Vec2 at{};
    Color tint{};
    Bytes blob;
    Json extra;
};
// A field missing from this list would not be mapped, and the checks below compare mapped JSON, so
// its loss would go unnoticed.
BOOST_DESCRIBE_STRUCT(Record, (),
                      (active, small, medium, count, updated, large, ratio, share, kind, name, rewards, stars,
                       byLevel, byKind, packages, friends, slots, pending, shared, at, tint, blob, extra))

[[noreturn]] void Fault(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", what, text.c_str());
    // Aborting makes libFuzzer treat the input as a crash and keep it.
    std::abort();
}

} // namespace
} // namespace varelon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varelon;
    using namespace varelon::fuzz;
    const auto parsed = Json::TryParse(AsText(data, size));
    if (!parsed) return 0;

    const std::string text = parsed->ToString();
    const auto again = Json::TryParse(text);
    if (!again) Fault("The written text does not parse", text);
    // Values are compared here, not texts, because the input may be spaced differently: `{ "a" : 1
    // }` and `{"a":1}` are one value.
    if (!(*again == *parsed)) Fault("The written text parses to another value", text);
    // From the first writing on, the text itself must stay the same.
    if (again->ToString() != text) Fault("The text changes when it is written again", text);
    const auto pretty = Json::TryParse(parsed->ToPrettyString());
    if (!pretty || !(*pretty == *parsed)) Fault("The indented text parses to another value", text);

    Record record;
    try {
        FromJson(*parsed, record);
    } catch (const JsonError&) {
        // JSON that does not fit the record is an ordinary outcome, and the partly filled record
        // is dropped. Any other exception escapes and ends the run.
        return 0;
    }
    const Json written = ToJson(record);
    Record back;
    try {
        // Going through text, not straight from `written`, also tests how numbers and strings are
        // spelled and read.
        FromJson(Json::Parse(written.ToString()), back);
    } catch (const JsonError& error) {
        Fault("A record read back from its own text throws", written.ToString() + " " + error.what());
    }
    // The comparison is between JSON values, as `Record` defines no equality. It starts from
    // `written`, what the record held after the first mapping, and not from the input.
    if (!(ToJson(back) == written)) Fault("A record read back is another record", written.ToString());
    return 0;
}
