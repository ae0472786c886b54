/*
 * Opens bundles from a file or from bytes and loads assets out of them. The zip entries are read
 * whole into memory and handed to an AssetGraph, which makes the objects and follows their links.
 * Failures while opening, verifying or recompressing come out as BundleError with the subject in
 * front, whereas LoadOrLog turns them into a log line and null.
 */
#include "platform/engine/bundles/asset_bundle.h"

#include "platform/engine/async/workers.h"
#include "platform/engine/bundles/asset_graph.h"
#include "platform/library/disk/files.h"
#include "platform/library/log.h"

namespace varelon {
namespace {

/// Far more than the game packs, and little enough to hold in memory when a damaged size asks for it.
constexpr std::size_t kMaxBundleSize = 128 << 20;

// Returns what the work returns. A BundleError thrown inside is caught too, so its text gains one
// more subject in front.
template <class Work>
auto OrBundleError(std::string_view subject, Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        throw BundleError(fmt::format("{}: {}", subject, error.what()));
    }
}

ZipEntries ReadEntries(const std::filesystem::path& file) {
    return OrBundleError(file.string(), [&] {
        // Checked before the file is read into memory; exactly 128 MiB still passes.
        if (std::filesystem::file_size(file) > kMaxBundleSize) throw ZipError("it is too large");
        return ReadZip(ReadFile(file), kMaxBundleSize);
    });
}

std::shared_ptr<AssetBundle> BundleOf(ZipEntries entries) {
    return std::make_shared<AssetBundle>(
        std::make_unique<AssetGraph>(std::make_shared<ZipEntries>(std::move(entries)), /*strict=*/false));
}

} // namespace

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file) {
    return BundleOf(ReadEntries(file));
}

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(Bytes bytes) {
    return BundleOf(OrBundleError("The received bundle", [&] { return ReadZip(bytes, kMaxBundleSize); }));
}

Task<std::shared_ptr<AssetBundle>> AssetBundle::OpenAsync(std::filesystem::path file) {
    return RunOnWorker([file = std::move(file)] { return Open(file); });
}

Task<> AssetBundle::Recompress(std::filesystem::path source, std::filesystem::path target) {
    return RunOnWorker([source = std::move(source), target = std::move(target)] {
        const ZipEntries entries = ReadEntries(source);
        OrBundleError(target.string(),
                      [&] { WriteFileAtomically(target, WriteZip(entries, ZipMethod::Store)); });
    });
}

AssetBundle::AssetBundle(std::unique_ptr<AssetGraph> assets) : assets(std::move(assets)) {}

AssetBundle::~AssetBundle() = default;

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : *assets->Entries()) {
        // A raw bytes entry belongs to the asset with the same stem.
        if (!name.ends_with(kRawBytesExtension)) names.push_back(name);
    }
    return names;
}

void AssetBundle::Verify(std::string_view path) const {
    // The second graph shares the entries but has its own objects, so an asset that is already
    // loaded cannot stand in for reading it again.
    OrBundleError(fmt::format("Cannot load {}", path),
                  [&] { AssetGraph(assets->Entries(), /*strict=*/true).Load(path); });
}

void AssetBundle::Unload(const Asset& asset) {
    assets->Unload(asset);
}

std::shared_ptr<Asset> AssetBundle::LoadOrLog(std::string_view path) {
    // The graph would throw for an absent path; here it gives null without a log line.
    if (!assets->Entries()->Contains(path)) return nullptr;

    try {
        return assets->Load(path);
    } catch (const std::exception& error) {
        Log::Error("Cannot load {}: {}", path, error.what());
        return nullptr;
    }
}

} // namespace varelon
