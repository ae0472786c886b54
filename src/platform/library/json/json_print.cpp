/*
 * Writes a Json tree as text, compact or indented. Printer walks down the tree recursively and
 * appends to one string: Value picks the form by kind, and Container writes arrays and objects
 * alike. The depth is raised only while a container's items are written, and sets the indentation.
 * A Printer serves for one text, since Print moves the result out.
 */
#include "platform/library/json/json.h"
#include "platform/library/text/utf8.h"

#include <fmt/format.h>

namespace varelon {
namespace {

class Printer {
public:
    explicit Printer(bool indented) : indented(indented) {}

    std::string Print(const Json& json) {
        Value(json);
        return std::move(text);
    }

private:
    void Value(const Json& json) {
        switch (json.GetKind()) {
        case Json::Kind::Null:
            text += "null";
            return;
        case Json::Kind::Bool:
            text += json.AsBool() ? "true" : "false";
            return;
        case Json::Kind::Number:
            return Number(json);
        case Json::Kind::String:
            return String(json.AsString());
        case Json::Kind::Array:
            return Container('[', json.AsArray(), ']');
        case Json::Kind::Object:
            return Container('{', json.AsObject(), '}');
        }
    }

    // Container's call to Value picks this overload for the members of an object, so one loop
    // serves both kinds.
    void Value(const Json::Object::value_type& member) {
        String(member.first);
        text += indented ? ": " : ":";
        Value(member.second);
    }

    void Number(const Json& json) {
        // Whole numbers go first, so 3.0 is written as 3. Those above the signed 64-bit maximum
        // take the unsigned branch, which keeps them exact.
        if (const auto whole = json.TryInt64()) {
            text += fmt::to_string(*whole);
        } else if (const auto large = json.TryUInt64()) {
            text += fmt::to_string(*large);
        } else {
            text += fmt::to_string(json.AsDouble());
        }
    }

    // Decoded, not copied: a stray byte would make the whole document unreadable.
    void String(std::string_view rest) {
        // The two tables run in parallel: a line feed is at index 4 of the first, and index 4 of
        // the second is the letter n.
        constexpr std::u32string_view kEscaped = U"\"\\\b\f\n\r\t";
        constexpr std::string_view kEscapes = "\"\\bfnrt";

        text += '"';
        while (!rest.empty()) {
            const char32_t character = TakeCodePoint(rest);
            if (const auto known = kEscaped.find(character); known != std::u32string_view::npos) {
                text += {'\\', kEscapes[known]};
            } else if (character < ' ') {
                text += fmt::format("\\u{:04x}", static_cast<unsigned>(character));
            } else {
                AppendUtf8(text, character);
            }
        }
        text += '"';
    }

    template <class Items>
    void Container(char open, const Items& items, char close) {
        text += open;
        ++depth;
        for (const auto& item : items) {
            // Comparing addresses finds the first item without a counter; begin() is only
            // dereferenced when there is an item.
            if (&item != &*items.begin()) text += ',';
            NewLine();
            Value(item);
        }
        // Lowered before the last line break, so the closing bracket lines up with the line that
        // opened it. An empty container stays on one line, as [].
        --depth;
        if (!items.empty()) NewLine();
        text += close;
    }

    void NewLine() {
        if (indented) text.append("\n").append(2 * depth, ' ');
    }

    bool indented;
    std::size_t depth = 0;
    std::string text;
};

} // namespace

std::string Json::ToString() const {
    return Printer(false).Print(*this);
}

std::string Json::ToPrettyString() const {
    return Printer(true).Print(*this);
}

} // namespace varelon
