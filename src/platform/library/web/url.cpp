/*
 * Escaping rests on one helper that is told which characters to keep, and each caller picks the
 * set for its part of a URL. Parse first escapes what may not stand in a URL and then lets Boost
 * take it apart, so lenient input still meets a strict parser.
 */
#include "platform/library/web/url.h"

#include "platform/library/text/strings.h"

#include <boost/url/encode.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace varelon {
namespace {

namespace urls = boost::urls;

constexpr auto kPathCharacters = urls::unreserved_chars + '/';
// The percent sign is kept, so "a%20b" is not escaped twice, while "a b" becomes "a%20b".
constexpr auto kUrlCharacters = urls::unreserved_chars + urls::grammar::lut_chars(":/?#[]@!$&'()*+,;=%");

std::string Escape(std::string_view text, const urls::grammar::lut_chars& kept) {
    return text.empty() ? std::string() : urls::encode(text, kept);
}

} // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    std::string escaped;
    for (const char character : Trim(text)) {
        // Works on single bytes, so a two-byte UTF-8 letter becomes two escapes.
        escaped += kUrlCharacters(character) ? std::string(1, character) : EscapeUrlText({&character, 1});
    }

    const auto parsed = urls::parse_uri(escaped);
    if (!parsed) return std::nullopt;

    return Url{.scheme = ToLower(parsed->scheme()),
               .host = parsed->host(),
               .path = std::string(parsed->encoded_path()),
               .query = std::string(parsed->encoded_query())};
}

std::vector<std::string> Url::Segments() const {
    // Without its leading slash the path has no empty first segment, and "/" has none at all.
    const std::string_view steps = std::string_view(path).substr(path.starts_with('/') ? 1 : 0);
    if (steps.empty()) return {};
    return Split(steps, '/');
}

std::string FileUrl(const std::filesystem::path& path) {
    return "file://" + Escape(std::filesystem::absolute(path).string(), kPathCharacters);
}

std::string EscapeUrlText(std::string_view text) {
    return Escape(text, urls::unreserved_chars);
}

std::string EncodeForm(const FormFields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) {
        // Escaping both sides keeps a "&" or "=" inside a value from reading as a separator: "R&D"
        // becomes "R%26D".
        pairs.push_back(EscapeUrlText(name) + "=" + EscapeUrlText(value));
    }
    return Join(pairs, "&");
}

} // namespace varelon
