/*
 * Turns JSON text into a Json tree. Parse feeds the whole text to Boost.JSON's event parser, whose
 * callbacks land in TreeBuilder; each finished value or key goes on one stack, and the end of an
 * array or object folds its items back into a single value. Split strings, keys and numbers gather
 * in one shared buffer, which must be empty again before the next token. A failure is known by how
 * far the parser read, and FailAfter counts line and column from that.
 */
#include "platform/library/json/json.h"
#include "platform/library/text/strings.h"
#include "platform/library/text/utf8.h"

#include <boost/json/basic_parser_impl.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace varelon {
namespace {

using boost::json::error_code;
using Piece = boost::json::string_view;

/// Builds the value from the parser's events. Finished values, and keys, wait on a stack for their container.
class TreeBuilder {
public:
    // The parser requires these four limits of its handler. At their maximum, the nesting depth is
    // the only limit set here.
    static constexpr std::size_t max_object_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_array_size = max_object_size;
    static constexpr std::size_t max_key_size = max_object_size;
    static constexpr std::size_t max_string_size = max_object_size;

    // Only for use after a successful parse, when the one entry left on the stack is the document.
    Json TakeResult() {
        return std::move(stack.back());
    }

    bool on_object_end(std::size_t count, error_code&) {
        // Each member left a key and a value. For [7, {"a": 1}] the stack holds 7, "a", 1 when the
        // object ends, so first is 3 - 2 = 1 and the 7 stays for the array.
        const std::size_t first = stack.size() - 2 * count;
        Json::Object members;
        for (std::size_t i = first; i < stack.size(); i += 2) {
            members.Set(stack[i].AsString(), std::move(stack[i + 1]));
        }
        // Must come before Push, or the object would land above its own leftover keys and emptied
        // values.
        stack.resize(first);
        return Push(std::move(members));
    }

    bool on_array_end(std::size_t count, error_code&) {
        const auto first = stack.end() - static_cast<std::ptrdiff_t>(count);
        Json::Array elements(std::make_move_iterator(first), std::make_move_iterator(stack.end()));
        stack.erase(first, stack.end());
        return Push(std::move(elements));
    }

    bool on_string_part(Piece piece, std::size_t, error_code&) {
        return Collect(piece);
    }

    bool on_string(Piece piece, std::size_t, error_code&) {
        return Push(Finish(piece));
    }

    bool on_key_part(Piece piece, std::size_t, error_code&) {
        return Collect(piece);
    }

    bool on_key(Piece piece, std::size_t, error_code&) {
        return Push(Finish(piece));
    }

    bool on_number_part(Piece piece, error_code&) {
        return Collect(piece);
    }

    bool on_int64(std::int64_t number, Piece, error_code&) {
        // The number arrives converted, so text gathered by on_number_part is dropped; otherwise
        // it would become the start of the next string, key or double.
        pending.clear();
        return Push(number);
    }

    bool on_uint64(std::uint64_t number, Piece, error_code&) {
        pending.clear();
        return Push(number);
    }

    // The parser's own conversion can be off in the last digit, so that a number would drift with every save.
    bool on_double(double, Piece piece, error_code& error) {
        const auto number = ParseNumber<double>(Finish(piece));
        if (number) return Push(*number);

        // Setting the error and returning false stops the parser, and Parse then throws with this
        // message.
        error = boost::json::error::exponent_overflow;
        return false;
    }

    bool on_bool(bool truth, error_code&) {
        return Push(truth);
    }

    bool on_null(error_code&) {
        return Push(nullptr);
    }

    bool on_document_begin(error_code&) {
        return true;
    }

    bool on_document_end(error_code&) {
        return true;
    }

    bool on_object_begin(error_code&) {
        return true;
    }

    bool on_array_begin(error_code&) {
        return true;
    }

    bool on_comment_part(Piece, error_code&) {
        return true;
    }

    bool on_comment(Piece, error_code&) {
        return true;
    }

private:
    bool Push(Json value) {
        stack.push_back(std::move(value));
        return true;
    }

    bool Collect(Piece piece) {
        pending.append(piece.data(), piece.size());
        return true;
    }

    std::string Finish(Piece piece) {
        Collect(piece);
        return std::exchange(pending, {});
    }

    std::vector<Json> stack;
    std::string pending;
};

[[noreturn]] void FailAfter(std::string_view read, std::string_view problem) {
    const auto line = std::ranges::count(read, '\n') + 1;
    // Without a line break rfind gives npos, and npos + 1 wraps to 0, so the whole text is the
    // last line.
    const std::string_view lastLine = read.substr(read.rfind('\n') + 1);
    throw JsonError(fmt::format("line {}, column {}: {}", line, DecodeUtf8(lastLine).size() + 1, problem));
}

} // namespace

Json Json::Parse(std::string_view text) {
    text = WithoutByteOrderMark(text);
    if (text.empty()) FailAfter(text, "incomplete JSON");

    boost::json::parse_options options;
    options.max_depth = kMaxDepth;
    boost::json::basic_parser<TreeBuilder> parser(options);

    error_code error;
    // False says that no more text will follow, so a value that is cut short is an error.
    const std::size_t read = parser.write_some(false, text.data(), text.size(), error);
    if (error) FailAfter(text.substr(0, read), error.message());
    // write_some stops after the first complete value without complaint, so leftover text must be
    // caught here.
    if (read < text.size()) FailAfter(text.substr(0, read), "text after the end of the value");
    return parser.handler().TakeResult();
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

} // namespace varelon
