#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace varelon {

class MacaronData;

/// The count of one reward entry as macarons land on it: where it starts, where it is and where it ends,
/// against the macaron's steps. Every other reward has one step of no maximum.
class RewardEntryProgress {
public:
    static constexpr std::uint64_t kNoMaximum = std::numeric_limits<std::uint64_t>::max();

    /// What a landing asks of the entry's look.
    struct Landing {
        bool tallySound = false;
        bool craft = false;
    };

    /// A reward of a fixed quantity, which never fills.
    void SetUpBase(std::uint64_t quantity);
    /// `owned` macarons before the box and `added` by it. The target stops at the last step.
    void SetUpMacaron(const MacaronData& macaron, std::uint64_t owned, std::uint64_t added);

    /// Whether the entry still has macarons to receive.
    bool NeedsFill() const {
        return !skipped && currentQuantity < targetQuantity;
    }
    /// A count below the current one arrives late and only sounds. The craft plays once, at the first step
    /// reached, and never for a step of 0.
    Landing OnMacaronBulletHit(std::uint64_t count);
    /// Marks the fill to end at once, without tally sounds.
    void Skip() {
        skipped = true;
    }
    /// Ends the fill at its target, wherever the last landing left it: a landing can be lost to a skip, and
    /// an entry that owned more than the last step has no landing to wait for.
    Landing Finish();

    /// "x2" with no maximum, else progress within the current step: "3 / 5".
    std::string QuantityText() const;
    /// False only for a count of 0 with no maximum.
    bool ShowsQuantity() const;
    /// 0 with no maximum; a full bar at a step of nothing.
    float FillAmount() const;

    bool IsPlayingFillAnimation() const {
        return playing;
    }
    void SetPlaying(bool value) {
        playing = value;
    }
    bool IsSkipped() const {
        return skipped;
    }
    std::uint64_t StartQuantity() const {
        return startQuantity;
    }
    std::uint64_t CurrentQuantity() const {
        return currentQuantity;
    }
    std::uint64_t TargetQuantity() const {
        return targetQuantity;
    }

private:
    struct Step {
        std::uint64_t previous = 0;
        std::uint64_t maximum = 0;
    };
    /// The first step at or above the current count (the last when none is), and the step before it.
    Step GetCurrentMaxCount() const;

    std::uint64_t startQuantity = 0;
    std::uint64_t currentQuantity = 0;
    std::uint64_t targetQuantity = 0;
    std::vector<std::uint64_t> maxQuantities{kNoMaximum};
    bool skipped = false;
    bool playedCraftAnimation = false;
    bool playing = false;
};

} // namespace varelon
