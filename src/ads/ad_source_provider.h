#pragma once

#include "ads/ad_sources.h"
#include "platform/library/ordered_map.h"

#include <memory>
#include <string>

namespace varelon {

/// The one object of each ad network, by its key.
class AdSourceProvider final : public IAdProvider {
public:
    using SourceTable = OrderedMap<std::string, std::shared_ptr<IAdSource>>;

    /// The networks that this build has, in the order mediation, guarded, junior.
    explicit AdSourceProvider(SourceTable sources);

    IAdSource* GetSource(const std::string& sourceType) override;

private:
    SourceTable sources;
};

} // namespace varelon
