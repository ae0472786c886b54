#pragma once

#include "ads/ad_sources.h"
#include "backend/services/remote_game_config.h"
#include "platform/library/ordered_map.h"

#include <memory>
#include <string>
#include <string_view>

namespace varelon {

/// The one object of each ad network, by its key.
class AdSourceProvider final : public IAdProvider {
public:
    using SourceTable = OrderedMap<std::string, std::shared_ptr<IAdSource>>;

    /// The mediation network's key; the kid-safe networks have theirs.
    static constexpr std::string_view kMediatedSource = AdSettingsConfig::kMediatedSource;
    static constexpr std::string_view kGuardedSource = "guarded";
    static constexpr std::string_view kJuniorSource = "junior";

    /// The networks that this build has, in the order mediation, guarded, junior.
    explicit AdSourceProvider(SourceTable sources);

    IAdSource* GetSource(const std::string& sourceType) override;

private:
    SourceTable sources;
};

} // namespace varelon
