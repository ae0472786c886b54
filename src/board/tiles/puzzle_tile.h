#pragma once

#include "board/tiles/tile_data.h"
#include "core/math/int2.h"
#include "platform/library/handle.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace varelon {

class IPuzzleTile;
class ITileDecorator;
struct TileMatch;

/// What the board asks of the view that shows one tile. The board's view implements it; the rules bind a
/// view to a tile, hand it the tile's score, and give it back when the tile leaves the board.
class ITileGraphic {
public:
    virtual ~ITileGraphic() = default;

    /// The tile it shows, or none while it is pooled.
    virtual IPuzzleTile* Parent() const = 0;
    /// Shows this tile from now on. A new tile stays hidden until it is spawned.
    virtual void SetParent(IPuzzleTile& tile) = 0;
    /// The score that its break carries to the rest of the game.
    virtual void SetScoreValue(std::uint32_t score) = 0;
    /// Puts it above its cell, ready to drop in when the board is first filled.
    virtual void ResetToSpawnPosition() = 0;
    /// Ends what it plays, gives its tile back to the tile pool and itself to its own pool.
    virtual void Cleanup() = 0;
};

/// One live tile of the board: a plain coloured tile, a special, an obstacle, a drop item, or the empty tile
/// that marks a cell outside the board's shape. Tiles are pooled and live until the board scene ends; each
/// `Cleanup` gives the tile a new reuse stamp, so a `TileHandle` taken before then reads as empty.
///
/// The model changes at once; the bound graphic follows through the animation queue.
class IPuzzleTile : public Owner {
public:
    /// The board generation stamped on the tile when it was made or transformed.
    virtual std::uint32_t Generation() const = 0;
    virtual void SetGeneration(std::uint32_t generation) = 0;
    /// Column x and row y, counted from the bottom.
    virtual Int2 Position() const = 0;
    virtual TileColor Color() const = 0;
    virtual TileType SpecialType() const = 0;
    /// None when the tile carries no decorator.
    virtual ITileDecorator* Decorator() const = 0;
    virtual TileDecoratorType DecoratorType() const = 0;
    /// The decorators that this kind accepts.
    virtual TileDecoratorType ValidDecorators() const = 0;
    virtual ITileGraphic* TileGraphic() const = 0;
    /// The kind of break that the tile broke under: it picks score values, effects and sounds.
    virtual TileType SpecialBreakType() const = 0;
    /// 0 while the tile has not been scored.
    virtual std::uint32_t ScoreValue() const = 0;
    /// Layers left of an obstacle, or the life handed to a decorator.
    virtual std::uint8_t TileLife() const = 0;
    /// Stays in its cell: it neither falls nor is shuffled.
    virtual bool Static() const = 0;
    virtual bool IsBroken() const = 0;
    /// True only for the empty tile.
    virtual bool IsEmpty() const = 0;
    /// False once the tile's special effect has been used up or must not fire.
    virtual bool IsTileValid() const = 0;

    virtual void Init(const TileData& data) = 0;
    /// Puts a decorator on the tile, or takes it off with none.
    virtual void Decorate(ITileDecorator* decorator) = 0;
    virtual void SetTileGraphic(ITileGraphic* graphic) = 0;
    /// Resets the tile and gives it back to its pool.
    virtual void Cleanup() = 0;
    virtual void SetPosition(Int2 cell) = 0;
    /// Breaks the tile, or one layer of it, as part of a match or clear. True when something broke.
    virtual bool Break(const TileMatch& match) = 0;
    virtual bool CanSwap() const = 0;
    /// Called on the tile that the player moved, after the board exchanged the two.
    virtual void Swap(IPuzzleTile& target) = 0;
    /// Its special effect no longer fires.
    virtual void Invalidate() = 0;
    /// Keeps the best score of the tile, and copies it to the graphic; 0 resets it.
    virtual void SetTileScore(std::uint32_t score) = 0;
    virtual void SetSpecialBreakType(TileType type) = 0;
    virtual void SetBroken(bool broken) = 0;
    virtual TileData Clone() const = 0;

    /// Raised by every `Cleanup`.
    std::uint32_t ReuseStamp() const {
        return reuseStamp;
    }

    /// "[3, 1] : (Red, Basic, None)".
    virtual std::string ToString() const;

protected:
    void NextReuse() {
        ++reuseStamp;
    }

private:
    std::uint32_t reuseStamp = 0;
};

/// A jail or a lockbox: it holds its tile in place and takes the hits until its life is used up.
class ITileDecorator {
public:
    virtual ~ITileDecorator() = default;

    virtual TileDecoratorType Type() const = 0;
    virtual IPuzzleTile* Parent() const = 0;
    virtual std::uint8_t Life() const = 0;
    virtual bool Static() const = 0;
    virtual bool IsBroken() const = 0;
    /// Takes the tile's life as its own.
    virtual void SetParent(IPuzzleTile* parent) = 0;
    /// True when it took the hit. At the last hit it leaves its tile and goes back to its pool.
    virtual bool Break(const TileMatch& match) = 0;
    virtual bool CanSwap() const = 0;
};

/// A tile held across frames, as messages and animations hold them. It reads as empty once its tile has been
/// cleaned up, even when the pool has handed the same object out again; two handles are equal when they were
/// taken of the same tile in the same use, whether or not that use has ended.
class TileHandle {
public:
    TileHandle() = default;
    TileHandle(std::nullptr_t) {}
    TileHandle(IPuzzleTile& target) : tile(target), identity(&target), stamp(target.ReuseStamp()) {}
    TileHandle(IPuzzleTile* tile) : TileHandle(tile ? TileHandle(*tile) : TileHandle()) {}

    /// None when the tile is gone or in another use.
    IPuzzleTile* Get() const {
        IPuzzleTile* live = tile.Get();
        return live && live->ReuseStamp() == stamp ? live : nullptr;
    }

    explicit operator bool() const {
        return Get() != nullptr;
    }

    /// Throws when the handle is empty, so that a stale use is logged instead of acting on another tile.
    IPuzzleTile& operator*() const {
        if (IPuzzleTile* live = Get()) return *live;
        throw std::logic_error("A tile was used after it had left the board.");
    }

    IPuzzleTile* operator->() const {
        return &**this;
    }

    /// Whether this is that tile, in its present use.
    bool Is(const IPuzzleTile* other) const {
        return other && identity == other && stamp == other->ReuseStamp();
    }

    /// It was taken of a tile, which may have left the board since.
    bool IsSet() const {
        return identity != nullptr;
    }

    /// With `Stamp`, names the tile's use for as long as anyone cares, live or not.
    const void* Identity() const {
        return identity;
    }
    std::uint32_t Stamp() const {
        return stamp;
    }

    friend bool operator==(const TileHandle& a, const TileHandle& b) {
        return a.identity == b.identity && a.stamp == b.stamp;
    }

private:
    Handle<IPuzzleTile> tile;
    // Compared only, never followed: the handle above says whether the object is still there.
    const IPuzzleTile* identity = nullptr;
    std::uint32_t stamp = 0;
};

} // namespace varelon
