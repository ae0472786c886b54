#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// Keeps rendered media under a digest of all that went into them. Any number of threads and of packers may
/// share its folder, since a file appears there only when it is whole.
class PackCache {
public:
    /// Writes the file at the path it is given. The folder around that is its own, for whatever else it
    /// needs.
    using Maker = std::function<void(const std::filesystem::path&)>;

    explicit PackCache(const std::filesystem::path& folder);

    /// The file for these inputs, made now if it is new. The inputs start with the name and revision of the
    /// method ("tune 1"): whoever changes what a maker writes raises that number.
    std::filesystem::path Get(const std::vector<std::string>& inputs, std::string_view extension,
                              const Maker& make);

    /// How many files had to be made.
    int MadeCount() const {
        return madeCount;
    }

private:
    std::filesystem::path folder;
    std::atomic<int> madeCount = 0;
};

} // namespace varelon
