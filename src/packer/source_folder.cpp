/*
 * Finds source files below a root folder, gives them names that can serve in paths, and runs work
 * on them in parallel. Failures pass through `Blame`, which puts the file's path before the
 * message.
 */
#include "packer/source_folder.h"

#include "packer/parallel.h"
#include "platform/library/disk/files.h"

#include <algorithm>
#include <sstream>

namespace varelon {

namespace fs = std::filesystem;

std::string SourceFile::Text() const {
    return ReadTextFile(path);
}

SourceFolder::SourceFolder(fs::path root) : root(std::move(root)) {
    // `this->root` is needed because the parameter of the same name has been moved from.
    if (!fs::is_directory(this->root)) throw PackError("{}: there is no such folder", this->root.string());
}

std::vector<SourceFile> SourceFolder::All(std::string_view folder, std::string_view extension) const {
    const fs::path top = root / folder;
    // A missing sub-folder counts as empty, so a project may lack a whole kind of source.
    if (!fs::is_directory(top)) return {};

    std::vector<SourceFile> files;
    for (const fs::path& path : fs::recursive_directory_iterator(top)) {
        // Looks at the last part of the path only. A matching file inside a dotted folder gets
        // past this and is refused by `CheckPlainName` below.
        const bool hidden = path.filename().string().starts_with('.');
        if (hidden || path.extension() != extension) continue;

        const fs::path name = path.lexically_relative(top).replace_extension();
        files.push_back({path, name.string()});
        for (const fs::path& part : name) {
            files.back().Blame([&] { CheckPlainName(part.string()); });
        }
    }
    // Directory iteration has no set order; sorting makes runs repeatable and groups sprites by
    // atlas for `LayOutPages`.
    std::ranges::sort(files, {}, &SourceFile::name);
    return files;
}

std::optional<SourceFile> SourceFolder::Find(const fs::path& file) const {
    if (!fs::exists(root / file)) return std::nullopt;
    // The name here is the bare stem, without the folders that `All` includes.
    return SourceFile{root / file, file.stem().string()};
}

std::vector<std::string> SourceFolder::List(const fs::path& file) const {
    const auto list = Find(file);
    if (!list) return {};

    std::vector<std::string> entries;
    std::istringstream lines(list->Text());
    // `std::ws` skips leading blanks and empty lines alike. From "  heart # red" the loop keeps
    // "heart"; for a line with only a comment, npos + 1 is 0 and everything is erased.
    for (std::string line; std::getline(lines >> std::ws, line);) {
        line = line.substr(0, line.find('#'));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty()) entries.push_back(line);
    }
    return entries;
}

void ForEachSource(const std::vector<SourceFile>& files,
                   const std::function<void(const SourceFile&, std::size_t)>& work) {
    // `work` runs on several threads at once, so it may write only to what belongs to its index.
    InParallel(files.size(),
               [&](std::size_t index) { files[index].Blame([&] { work(files[index], index); }); });
}

void CheckPlainName(std::string_view name) {
    // Takes an unsigned char because `isalnum` is undefined for negative values.
    const auto plain = [](unsigned char letter) {
        return std::isalnum(letter) || letter == '_' || letter == '-';
    };
    if (name.empty() || !std::ranges::all_of(name, plain)) {
        throw PackError("\"{}\" is no name; use letters, digits, _ and -", name);
    }
}

} // namespace varelon
