#include "platform/library/disk/files.h"
#include "platform/library/encoding/gzip.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <regex>
#include <string>

namespace varelon {
namespace {

namespace fs = std::filesystem;

/// The packed table of one language, as the server gives it out: a count, then each key and its text.
std::map<std::string, std::string> PackedTexts(const std::string& language) {
    const fs::path file =
        fs::path(VARELON_GAME_MEDIA).parent_path() / "server/storage/loc" / (language + ".gz");
    const Bytes table = Gunzip(ReadFile(file));
    std::size_t at = 4;
    const auto take = [&] {
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = table.at(at++);
            length |= std::size_t{byte & 0x7Fu} << shift;
            if (!(byte & 0x80)) break;
        }
        std::string text(reinterpret_cast<const char*>(table.data()) + at, length);
        at += length;
        return text;
    };
    std::map<std::string, std::string> texts;
    while (at < table.size()) {
        std::string key = take();
        texts[key] = take();
    }
    return texts;
}

TEST(GameTexts, FrenchKeepsItsPunctuationOnTheLineAndSpeaksToThePlayerAsVous) {
    const auto texts = PackedTexts("French");
    ASSERT_GT(texts.size(), 400u);

    // A line may break at a plain space, which would leave the mark alone at the start of the next line.
    // Alternatives, since a class would match the bytes of the guillemets one by one.
    const std::regex kLooseMark(R"( !| \?| :| ;| »|« )");
    const std::regex kFamiliar(R"((^|[^\wÀ-ÿ])([Tt]u|[Tt]on|[Tt]a|[Tt]es|[Tt]oi|[Tt]e|[Tt]')([^\wÀ-ÿ]|$))");
    for (const auto& [key, text] : texts) {
        EXPECT_FALSE(std::regex_search(text, kLooseMark)) << key << ": " << text;
        EXPECT_EQ(text.find("..."), std::string::npos) << key << " wants an ellipsis: " << text;
        // The story's characters may speak to one another as they like.
        if (!key.starts_with("$Story_"))
            EXPECT_FALSE(std::regex_search(text, kFamiliar)) << key << ": " << text;
    }
}

} // namespace
} // namespace varelon
