/*
 * Gives the packer's tests a temporary folder and helpers that write sources into it and read the
 * results of a run.
 */
#pragma once

#include "packer/pack.h"
#include "platform/library/disk/files.h"
#include "platform/library/json/json.h"
#include "support/temp_folder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace varelon {

/// Packs sources that the test writes, with a cache of its own.
class PackerTest : public testing::Test {
public:
    // Writing a file again replaces its text, which is how tests change a source between runs.
    void Source(std::string_view file, std::string_view text) const {
        WriteFileAtomically(options.sources / file, text);
    }

    // Both texts go in as they are, without escaping, so a test can also write broken markup.
    static std::string Svg(int width, int height, std::string_view content = "",
                           std::string_view attributes = "") {
        return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" {}>{}</svg>)",
                           width, height, attributes, content);
    }

    std::filesystem::path Output(std::string_view file) const {
        return options.output / file;
    }

    Json OutputJson(std::string_view file) const {
        return Json::Parse(ReadTextFile(Output(file)));
    }

    TempFolder folder;
    // Built from `folder`, which must therefore stay declared above it.
    PackOptions options{folder / "sources", folder / "output", folder / "cache"};
};

} // namespace varelon
