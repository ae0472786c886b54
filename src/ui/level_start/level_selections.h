#pragma once

#include <memory>
#include <string>

namespace varelon {

class ItemData;

/// What the level-start panel writes down for the next level, at once, so that the board scene finds it: the
/// charm, the boosters to spend, a booster earned for a video, and whether the video was on offer.
class ILevelSelections {
public:
    virtual ~ILevelSelections() = default;

    /// An empty id clears the choice.
    virtual void SetCharmSelection(std::string charmID) = 0;
    /// Never empty: the default charm stands in for no choice.
    virtual std::string GetSelectedCharmID() const = 0;
    /// A booster is selected at most once.
    virtual void AddItemSelection(std::shared_ptr<ItemData> item) = 0;
    virtual void RemoveItemSelection(const std::shared_ptr<ItemData>& item) = 0;
    /// Takes the booster off the selection, so that it is not spent, and gives it free.
    virtual void AddFreeItem(std::shared_ptr<ItemData> item) = 0;
    virtual void SetHadVideoOption(bool offered) = 0;
};

} // namespace varelon
