#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varelon {

/// An absolute URL, taken apart.
struct Url {
    /// In lower case, without the colon.
    std::string scheme;
    std::string host;
    /// Like the query, still escaped.
    std::string path;
    std::string query;

    /// Nothing when the text is not an absolute URL. Spaces and letters outside ASCII are escaped first.
    static std::optional<Url> Parse(std::string_view text);

    /// What stands between the slashes of the path, still escaped: "/a/b%20c/" gives "a", "b%20c" and "".
    std::vector<std::string> Segments() const;
};

/// The "file://" URL of a path.
std::string FileUrl(const std::filesystem::path& path);

/// Escapes everything but letters, digits and "-._~", so that the text can stand in any part of a URL.
std::string EscapeUrlText(std::string_view text);

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// "name=value&name=value", for a query or the body of a form.
std::string EncodeForm(const FormFields& fields);

} // namespace varelon
