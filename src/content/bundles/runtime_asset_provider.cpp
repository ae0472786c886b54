/*
 * Fills a map of open bundles, from disk or over HTTP as the prefix of `baseURL` decides, and
 * reads assets out of that map. `LoadBundle` is the gate: it returns at once for an open bundle,
 * waits for a load under way, and otherwise marks the name in `activeLoads` while one of the two
 * loaders runs. A load that fails leaves the name out of the map, so reads from it give null and a
 * later `LoadBundle` tries again.
 */
#include "content/bundles/runtime_asset_provider.h"

#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/web/web_request.h"
#include "platform/library/disk/files.h"
#include "platform/library/log.h"
#include "platform/library/scope_exit.h"
#include "platform/library/text/strings.h"

namespace varelon {
namespace {

constexpr std::string_view kFilePrefix = "file://";

} // namespace

RuntimeAssetProvider::RuntimeAssetProvider(std::string location) : baseURL(std::move(location)) {
    const std::string lower = ToLower(baseURL);
    if (!lower.starts_with("http") && !lower.starts_with("jar")) baseURL.insert(0, kFilePrefix);
    Log::Info("Initialized runtime asset manager at {}", baseURL);
}

Sequence RuntimeAssetProvider::LoadBundle(std::string bundleName) {
    if (bundles.contains(bundleName)) co_return;
    if (activeLoads.contains(bundleName)) {
        // This waits for the other load to end, not to succeed, so the bundle may still be missing
        // afterwards.
        co_await Until([&] { return !activeLoads.contains(bundleName); });
        co_return;
    }
    if (!PathInside(baseURL, bundleName)) {
        Log::Error("[Asset Bundles] Failed to load bundle: {}\nIts name leads out of the folder.",
                   bundleName);
        co_return;
    }

    activeLoads.insert(bundleName);
    // Clears the mark however this coroutine ends, by an exception too. A mark left behind would
    // keep later calls for the bundle waiting for ever.
    const ScopeExit over([&] { activeLoads.erase(bundleName); });
    co_await (baseURL.starts_with(kFilePrefix) ? LoadBundleFile(bundleName) : DownloadBundle(bundleName));
}

void RuntimeAssetProvider::UnloadAsset(const Asset& asset) {
    // The asset comes without the name of its bundle, so every open bundle is asked to unload it.
    for (const auto& [_, bundle] : bundles) {
        bundle->Unload(asset);
    }
}

std::shared_ptr<Asset> RuntimeAssetProvider::ReadAsset(std::string_view bundleName,
                                                       std::string_view assetName) {
    const auto open = bundles.find(bundleName);
    return open == bundles.end() ? nullptr : open->second->Load(assetName);
}

Sequence RuntimeAssetProvider::LoadBundleFile(std::string bundleName) {
    const auto path = std::filesystem::path(baseURL.substr(kFilePrefix.size())) / bundleName;
    Log::Info("[Asset Bundles] Loading file: {}", path.string());
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // absent. Either way the load ends without an error in the log.
    if (std::error_code unreachable; !std::filesystem::exists(path, unreachable)) co_return;

    const auto opening = AssetBundle::OpenAsync(path);
    co_await opening.Finished();
    if (opening.Succeeded()) {
        Log::Info("[Asset Bundles] {} loaded successfully.", bundleName);
        bundles.emplace(bundleName, opening.Result());
    } else if (const auto fault = opening.Fault()) {
        Log::Error("[Asset Bundles] Failed to load bundle: {}\n{}", bundleName, MessageOf(fault));
    }
}

Sequence RuntimeAssetProvider::DownloadBundle(std::string bundleName) {
    HttpResponse response =
        co_await SendWebRequest(HttpRequest::Get(baseURL + "/" + EscapeUrlText(bundleName)));
    if (response.IsNetworkError()) {
        co_return Log::Error("[AssetBundles] Error downloading bundle: {}", response.error);
    }
    if (response.IsHttpError()) {
        co_return Log::Error("[AssetBundles] Error connecting for download: {}", response.error);
    }

    try {
        // Bytes that do not make a bundle raise a BundleError, which is caught below, so that a
        // bad download is logged and does not throw into the awaiting caller.
        const auto bundle = AssetBundle::FromBytes(std::move(response.body));
        bundles.emplace(bundleName, bundle);
        Log::Info("Loaded bundle {} with assets:\n{}", bundleName, Join(bundle->AssetNames(), "\n"));
    } catch (const BundleError& error) {
        Log::Error("[AssetBundles] Error downloading bundle: {}", error.what());
    }
}

} // namespace varelon
