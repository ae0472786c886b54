/*
 * Fills in break, projectile and transform requests and passes them to the message center with
 * immediate delivery. Each static helper builds a temporary request and ends in that request's own
 * `Send`, so the message and the way it is delivered are chosen in one place per type. Breaks and
 * projectile strikes share the `BreakTiles` message and differ by the type of their payload.
 */
#include "board/requests/tile_requests.h"

#include "core/messages/message_center.h"

namespace varelon {

void TileBreakMessage::Send() const {
    MessageCenter::QueueMessage<MessageID::BreakTiles>(*this, Delivery::Immediate);
}

// Leaves `positionMatchFunction` empty, so `MatchesPosition` answers false for every cell. The
// parameter of the caller's lambda picks between this overload and the next.
void TileBreakMessage::SendImmediate(TilePredicate select, TileType breakType, int xOrigin, int yOrigin,
                                     std::string sound) {
    TileBreakMessage{.matchFunction = std::move(select),
                     .breakType = breakType,
                     .origin = {xOrigin, yOrigin},
                     .SoundEffect = std::move(sound)}
        .Send();
}

void TileBreakMessage::SendImmediate(CellPredicate select, TileType breakType, int xOrigin, int yOrigin,
                                     std::string sound) {
    TileBreakMessage{.positionMatchFunction = std::move(select),
                     .breakType = breakType,
                     .origin = {xOrigin, yOrigin},
                     .SoundEffect = std::move(sound)}
        .Send();
}

void TilePoofMessage::Send() const {
    MessageCenter::QueueMessage<MessageID::BreakTiles>(*this, Delivery::Immediate);
}

void TilePoofMessage::SendImmediate(TilePredicate select, IPuzzleTile* source, std::string sound) {
    TilePoofMessage{.sourceTile = source, .matchFunction = std::move(select), .SoundEffect = std::move(sound)}
        .Send();
}

void TileTransformMessage::Send() const {
    MessageCenter::QueueMessage<MessageID::TransformTiles>(*this, Delivery::Immediate);
}

// `TileData` and `SoundGroup` are qualified because the struct has a field named `TileData`, which
// hides the type of that name in this scope.
void TileTransformMessage::SendImmediate(varelon::TileData data, TilePredicate select, IPuzzleTile* source,
                                         varelon::SoundGroup sound, bool force) {
    TileTransformMessage{.matchFunction = std::move(select),
                         .TileData = data,
                         .SoundEffect = std::move(sound),
                         .ForceTransformation = force,
                         .SourceTile = source}
        .Send();
}

} // namespace varelon
