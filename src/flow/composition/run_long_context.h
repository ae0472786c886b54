#pragma once

namespace varelon {

class Scene;

/// Makes every asset class of the game known to the bundles.
void RegisterGameAssets();

/// Installs the services that last the whole run: the bus, the utilities, assets, localisation, audio and the
/// backend with its client kit, and the ads.
/// Call it first in `EngineOptions::buildRunLong`. No asset loads until a scene holds an `AssetLoad`.
/// Throws a BundleError when the packed content is missing or damaged.
void InstallRunLongContext(Scene& scene);
/// The same for the developers: the backend runs in developer mode, which also admits the test sign-in and
/// the developers' own server functions, and every ad is the test source's.
void InstallDeveloperRunLongContext(Scene& scene);

} // namespace varelon
