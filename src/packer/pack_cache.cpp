/*
 * Looks up a rendered file by a digest of its inputs and has it made if it is missing. The maker
 * works in a temporary folder, and a rename then brings the finished file in.
 */
#include "packer/pack_cache.h"

#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/scope_exit.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace varelon {
namespace {

namespace fs = std::filesystem;

fs::path MakeWorkshopIn(const fs::path& parent) {
    std::string pattern = parent / "making-XXXXXX";
    // mkdtemp fills in the six X's in place, so the pattern ends up as the new folder's path.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    return pattern;
}

} // namespace

PackCache::PackCache(const fs::path& folder) : folder(fs::absolute(folder)) {
    fs::create_directories(folder);
}

fs::path PackCache::Get(const std::vector<std::string>& inputs, std::string_view extension,
                        const Maker& make) {
    std::string all;
    for (const std::string& input : inputs) {
        // The lengths keep different lists apart: "ab", "c" gives 2:ab1:c, but "a", "bc" gives
        // 1:a2:bc.
        all += fmt::format("{}:{}", input.size(), input);
    }
    const std::string name = ToHex(Md5(AsBytes(all))).append(extension);

    fs::path kept = folder / name;
    if (fs::exists(kept)) return kept;

    // Lying inside the cache folder keeps the rename within one file system.
    const fs::path workshop = MakeWorkshopIn(folder);
    const ScopeExit clearUp([&] {
        std::error_code ignored;
        fs::remove_all(workshop, ignored);
    });
    make(workshop / name);
    fs::rename(workshop / name, kept);
    ++madeCount;
    return kept;
}

} // namespace varelon
