/*
 * Finds an ad network by its key and lends a raw pointer; the table keeps its ownership.
 */
#include "ads/ad_source_provider.h"

#include <utility>

namespace varelon {

AdSourceProvider::AdSourceProvider(SourceTable sources) : sources(std::move(sources)) {}

IAdSource* AdSourceProvider::GetSource(const std::string& sourceType) {
    const auto* source = sources.Find(sourceType);
    return source ? source->get() : nullptr;
}

} // namespace varelon
