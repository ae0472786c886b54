#pragma once

namespace varelon {

class Scene;

/// Binds the run-long utilities: Logger, TimeManager, CoroutineHelper, Ticker, ImageCache and WebviewHelper.
/// The log is kept from this call on. An IServerClock and an IImageServer are used if the scene binds them.
struct UtilityInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon
