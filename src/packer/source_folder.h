#pragma once

#include "packer/pack_error.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

struct SourceFile {
    std::filesystem::path path;
    /// Its path below the folder that was searched, without the extension: "ui/heart".
    std::string name;

    std::string Text() const;

    /// Runs work on this file, and puts the file's path before the message of whatever that throws.
    template <class Work>
    auto Blame(Work&& work) const {
        try {
            return work();
        } catch (const std::exception& failure) {
            throw PackError("{}: {}", path.string(), failure.what());
        }
    }
};

/// The folder of sources that is being packed.
class SourceFolder {
public:
    explicit SourceFolder(std::filesystem::path root);

    /// The files with that extension anywhere below a sub-folder, sorted by name.
    std::vector<SourceFile> All(std::string_view folder, std::string_view extension) const;

    std::optional<SourceFile> Find(const std::filesystem::path& file) const;

    /// The lines of a list, without blanks and comments. Empty when the file is absent.
    std::vector<std::string> List(const std::filesystem::path& file) const;

private:
    std::filesystem::path root;
};

/// Works on the files in parallel, blaming each for its own failure. `work` also gets the file's index.
void ForEachSource(const std::vector<SourceFile>& files,
                   const std::function<void(const SourceFile&, std::size_t)>& work);

/// Throws unless the name is made of letters, digits, `_` and `-`, and so is safe in a path.
void CheckPlainName(std::string_view name);

} // namespace varelon
