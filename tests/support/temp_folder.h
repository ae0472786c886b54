#pragma once

#include <filesystem>

namespace varelon {

/// A new empty folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const {
        return path;
    }

    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path / name;
    }

private:
    std::filesystem::path path;
};

} // namespace varelon
