#pragma once

namespace varelon {

/// The board's input lock as `LockGridInput` sets it: each true locks once more, each false takes one lock
/// back, never below none. A dialog, the charm, the enemy and the store panel lock and unlock on their own,
/// so their locks overlap; everything that asks whether the board is locked counts them this way, and so
/// agrees with `GridInput`.
class GridInputLocks {
public:
    void Apply(bool locked) {
        if (locked) {
            ++count;
        } else if (count > 0) {
            --count;
        }
    }

    /// When the board ends or starts again (`BoardComplete`, which the board sends as it clears its own),
    /// since no sender then holds a lock any more.
    void Clear() {
        count = 0;
    }

    bool Locked() const {
        return count > 0;
    }

    int Count() const {
        return count;
    }

private:
    int count = 0;
};

} // namespace varelon
