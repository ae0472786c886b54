/*
 * Prepares the asset bundles at startup and tells the asset manager which folder to read them
 * from. Prepare reads the packed manifest, compares it with what the cache holds and recompresses
 * the outdated bundles into the cache. If a copy fails, the packed folder is used instead; if the
 * packed manifest can't be read, the player may retry or quit. The cache's own manifest is removed
 * before the copies and written after them, so it vouches only for finished work.
 */
#include "flow/startup/asset_load.h"

#include "content/assets/asset_manager.h"
#include "content/bundles/data_bundle.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_builder.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/engine.h"
#include "platform/engine/web/web_request.h"
#include "platform/library/disk/files.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/log.h"
#include "platform/library/scope_exit.h"
#include "platform/library/text/strings.h"

#include <algorithm>
#include <utility>

namespace varelon {
namespace {

constexpr std::string_view kManifestName = "manifest.json";

// Only the test uses the lowered text; a location that is already a URL is returned with its case
// unchanged, since paths can depend on it.
std::string AsUrl(const std::filesystem::path& location) {
    const std::string lower = ToLower(location.string());
    const bool isUrl = lower.starts_with("http") || lower.starts_with("jar") || lower.starts_with("file");
    return isUrl ? location.string() : FileUrl(location);
}

// Throws when "assets" is missing, so ReadCacheManifest can dereference it without a further
// check.
AssetLoadManifest ParseManifest(std::string_view text) {
    const auto manifest = FromJson<AssetLoadManifest>(Json::Parse(text));
    if (!manifest.assets) throw JsonError("it has no \"assets\"");
    return manifest;
}

// Manifest names become file paths here, and one that leads out of the folder throws instead of
// being read or written.
std::filesystem::path BundleIn(const std::filesystem::path& folder, std::string_view name) {
    if (const auto path = PathInside(folder, name)) return *path;
    throw BundleError("its name leads out of the folder");
}

} // namespace

AssetLoad::AssetLoad(AssetManager& assetManager, const Localizer& localizer, bool useCacheDirectory)
    : assetManager(assetManager),
      localizer(localizer),
      cachePath((useCacheDirectory ? Folders::Cache() : Folders::Data()) / "Bundles") {}

void AssetLoad::Start() {
    if (assetManager.IsReady()) return;

    LoadAssetManifest();
    Log::Info("Decompressed compressed bundles to {}", cachePath.string());
}

void AssetLoad::LoadAssetManifest() {
    StartSequence(Prepare());
}

Sequence AssetLoad::Prepare() {
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    // Tied to the scope, so the panel is dismissed on the early return for an unreadable manifest
    // as well as at the normal end.
    const ScopeExit dismiss([] { MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1); });

    const auto manifest = co_await ReadPackedManifest();
    if (!manifest) co_return ReportUnreadableManifest();

    const bool cached = co_await RefreshCache(*manifest);
    // Both folders are configured with the same bundle names, so a failed cache refresh changes
    // only where they are read from.
    assetManager.Configure(cached ? cachePath : DataBundle::PackedFolder(), manifest->BundleNames());
}

Task<std::optional<AssetLoadManifest>> AssetLoad::ReadPackedManifest() {
    const auto request = HttpRequest::Get(AsUrl(DataBundle::PackedFolder() / kManifestName));
    const HttpResponse response = co_await SendWebRequest(request);

    // Holds the request's error unless the response arrived but did not parse, in which case the
    // parser's message replaces it. Both end in the same log line and an empty result.
    std::string problem = response.error;
    try {
        if (response.Succeeded()) co_return ParseManifest(response.Text());
    } catch (const JsonError& error) {
        problem = error.what();
    }
    Log::Error("[AssetLoad] Failed to load asset manifest: {}", problem);
    co_return std::nullopt;
}

Task<bool> AssetLoad::RefreshCache(AssetLoadManifest manifest) {
    const auto outdated = AssetLoadManifest::Difference(ReadCacheManifest(), manifest);
    if (outdated.empty()) co_return true;

    // While bundles are being replaced, no manifest would be true.
    std::error_code ignored;
    std::filesystem::remove(cachePath / kManifestName, ignored);

    std::vector<Task<bool>> copies;
    for (const std::string& name : outdated) {
        copies.push_back(DecompressToCache(name));
    }
    co_await WhenAll(copies);
    // One failed copy is enough to give up the cache for this run. Its manifest is already
    // removed, so the next run has no record of the cache and copies the bundles again.
    if (!std::ranges::all_of(copies, &Task<bool>::Result)) co_return false;

    // Failing to write this is only logged: the copies are complete and can be used now, and the
    // cost is copying them again next time.
    Log::CatchAll("the manifest of the bundle cache",
                  [&] { WriteFileAtomically(cachePath / kManifestName, ToJson(manifest).ToString()); });
    co_return true;
}

/// What the cache really holds: its manifest, less the bundles whose copies are gone or cut short.
AssetLoadManifest AssetLoad::ReadCacheManifest() const {
    try {
        AssetLoadManifest manifest = ParseManifest(ReadTextFile(cachePath / kManifestName));
        for (const std::string& name : manifest.BundleNames()) {
            std::error_code missing;
            const auto size = std::filesystem::file_size(BundleIn(cachePath, name), missing);
            // If the manifest gives 1000 bytes and the file has 600, the bundle is dropped from
            // the result and so counts as outdated. cmp_equal compares by value even if the two
            // sizes differ in signedness.
            const bool whole = !missing && std::cmp_equal(size, manifest.assets->Find(name)->size.disk);
            if (!whole) manifest.assets->Remove(name);
        }
        return manifest;
    } catch (const std::runtime_error&) {
        // An empty manifest stands for an empty cache, as on a first run, and makes RefreshCache
        // copy everything.
        return {};
    }
}

Task<bool> AssetLoad::DecompressToCache(std::string fileName) {
    // Both paths are built inside the try, so a bad name fails its own copy with false and the
    // other copies carry on.
    try {
        co_await AssetBundle::Recompress(BundleIn(DataBundle::PackedFolder(), fileName),
                                         BundleIn(cachePath, fileName));
    } catch (const BundleError& error) {
        Log::Error("Recompressed bundle {}. Result: {}", fileName, error.what());
        co_return false;
    }
    Log::Info("Recompressed bundle {}. Result: Success", fileName);
    co_return true;
}

// The asset manager stays unconfigured at this point. Retry starts Prepare from the beginning,
// loading panel included.
void AssetLoad::ReportUnreadableManifest() {
    NotificationBuilder()
        .SetHeader(localizer.GetLocalizedText("$Notification_Content_Header"))
        .SetMessage(localizer.GetLocalizedText("$Notification_Content_Description"))
        .AddOption(localizer.GetLocalizedText("$Notification_Content_Retry"),
                   {*this, &AssetLoad::LoadAssetManifest})
        .AddOption(localizer.GetLocalizedText("$Notification_Content_Quit"),
                   {*this, [] { Engine::Current().RequestQuit(); }}, nullptr, ButtonConfig::OptionStyle::Red)
        .Present();
}

} // namespace varelon
