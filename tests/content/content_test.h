#pragma once

#include "content/assets/asset_loader.h"
#include "content/assets/asset_manager.h"
#include "content/databases/database_utilities.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {

/// A run on the content that is packed from `fixtures/`, with the bus, the utilities, the asset manager and
/// the loaders of the fixtures' types.
class ContentTest : public EngineTest {
public:
    /// The GUIDs that the two macarons pin.
    static inline const std::string kBerry = std::string(32, 'a');
    static inline const std::string kLemon = std::string(32, 'b');

    /// Starts another run, in English, in which `install` binds more. No bundle is open yet.
    void Launch(const Scene::Builder& install = nullptr);

    /// Configures the asset manager, and steps until it is ready.
    void OpenBundles();

    /// Steps until the sequence has ended.
    void Finish(Sequence sequence);

    template <class T>
    T& Get() {
        return RunLong().Services().Resolve<T>();
    }

    template <class T>
    static std::string GuidOf(std::string_view name) {
        return DatabaseUtilities::GetGUIDByName<T>(name).value();
    }
};

} // namespace varelon
