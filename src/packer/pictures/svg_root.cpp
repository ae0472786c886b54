/*
 * Reads the attributes of an SVG's root element by plain text search, without an XML parser, and
 * hands them out as numbers. The constructor first refuses links to other files anywhere in the
 * text, then splits the root tag into a map from name to text. Parsing waits until a caller asks:
 * `Size` and `Positive` both go through `Numbers`, where malformed text is refused.
 */
#include "packer/pictures/svg_root.h"

#include "packer/pack_error.h"

#include <algorithm>
#include <sstream>

namespace varelon {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr auto kNowhere = std::string_view::npos;

/// The text after "<svg", leaving aside any comment before it.
std::string_view RootTag(std::string_view svg) {
    for (std::size_t at = svg.find('<'); at != kNowhere; at = svg.find('<', at)) {
        if (svg.substr(at).starts_with("<svg")) return svg.substr(at + 4);
        // A comment is skipped to its own end mark, so a tag inside it is not taken for the root.
        // If the end is missing, `at` becomes npos, the next search finds nothing and the loop
        // ends in the error.
        at = svg.find(svg.substr(at).starts_with("<!--") ? "-->" : ">", at);
    }
    throw PackError("there is no <svg> element");
}

void RefuseOtherFiles(std::string_view svg) {
    constexpr std::string_view kLink = "href=";
    for (std::size_t at = svg.find(kLink); at != kNowhere; at = svg.find(kLink, at + 1)) {
        // The extra 1 steps over the opening quote. The `min` keeps `substr` from throwing when
        // the text ends right there. Searching for "href=" also catches "xlink:href=".
        const std::string_view target = svg.substr(std::min(at + kLink.size() + 1, svg.size()));
        if (target.starts_with('#') || target.starts_with("data:")) continue;
        throw PackError("\"href\" names another file, \"{}\"; copy what it needs into this picture",
                        target.substr(0, target.find_first_of("\"'")));
    }
}

} // namespace

SvgRoot::SvgRoot(std::string_view svg) {
    RefuseOtherFiles(svg);

    std::string_view rest = RootTag(svg);
    // An "=" ahead of the next ">" means that another attribute follows. If neither is left, both
    // are npos and the loop ends.
    while (rest.find('=') < rest.find('>')) {
        const std::size_t name = rest.find_first_not_of(kBlanks);
        const std::size_t nameEnd = rest.find_first_of("= \t\r\n", name);
        const std::size_t open = rest.find_first_of("\"'", nameEnd);
        // Looks for the same kind of quote that opened the value, so the other kind may stand
        // inside.
        const std::size_t close = open == kNowhere ? kNowhere : rest.find(rest[open], open + 1);
        if (close == kNowhere) throw PackError("an attribute of the <svg> element lacks its quotes");

        // `emplace` keeps the first of two attributes with the same name.
        attributes.emplace(rest.substr(name, nameEnd - name), rest.substr(open + 1, close - open - 1));
        rest.remove_prefix(close + 1);
    }
}

glm::dvec2 SvgRoot::Size() const {
    // Each side falls back on its own: width 128 with viewBox "0 0 64 32" and no height gives 128
    // by 32. With neither source, the 0 makes `Positive` throw.
    const std::vector<double> box = Numbers("viewBox", {0, 0, 0, 0});
    return {Positive("width", box[2]), Positive("height", box[3])};
}

std::vector<double> SvgRoot::Numbers(const std::string& attribute, std::vector<double> absent) const {
    const auto found = attributes.find(attribute);
    if (found == attributes.end()) return absent;

    std::string text = found->second;
    if (text.ends_with("px")) text.resize(text.size() - 2);
    std::ranges::replace(text, ',', ' ');

    std::istringstream words(text);
    std::vector<double> numbers;
    for (double number = 0; words >> number;) {
        numbers.push_back(number);
    }
    // Reading must have stopped at the end of the text, not at a word: "64px" has lost its unit
    // and passes, while "50%" stops at the percent sign and is refused.
    if (!words.eof() || numbers.size() != absent.size()) {
        throw PackError("\"{}\" is \"{}\", but must be {} plain number(s)", attribute, found->second,
                        absent.size());
    }
    return numbers;
}

double SvgRoot::Positive(const std::string& attribute, double absent) const {
    const double value = Numbers(attribute, {absent}).front();
    if (value <= 0) throw PackError("the <svg> element needs a \"{}\" above 0", attribute);
    return value;
}

} // namespace varelon
