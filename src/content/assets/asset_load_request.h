#pragma once

#include "platform/engine/async/waits.h"
#include "platform/engine/bundles/asset.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varelon {

/// How one load stands. The asset manager fills it in.
struct AssetLoadState {
    std::vector<std::shared_ptr<Asset>> assets;
    bool isDone = false;
    std::string errorMessage;
};

/// A load of one asset, or of all of a type. `co_await` waits until it is done; copies share it.
template <class T>
class AssetLoadRequest {
public:
    explicit AssetLoadRequest(std::shared_ptr<const AssetLoadState> state) : state(std::move(state)) {}

    /// With or without success.
    bool IsDone() const {
        return state->isDone;
    }

    /// Empty unless the load failed.
    const std::string& ErrorMessage() const {
        return state->errorMessage;
    }

    /// Null until it is loaded.
    std::shared_ptr<T> Asset() const {
        return state->assets.empty() ? nullptr : std::dynamic_pointer_cast<T>(state->assets.front());
    }

    /// The result of loading a whole type.
    std::vector<std::shared_ptr<T>> Assets() const {
        std::vector<std::shared_ptr<T>> assets;
        for (const auto& asset : state->assets) {
            assets.push_back(std::dynamic_pointer_cast<T>(asset));
        }
        return assets;
    }

    auto operator co_await() const {
        return Until([state = state] { return state->isDone; });
    }

private:
    std::shared_ptr<const AssetLoadState> state;
};

} // namespace varelon
