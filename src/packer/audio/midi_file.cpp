/*
 * Measures a MIDI tune and can write a copy of it that ends later. The constructor walks the
 * chunks with a bounds-checked reader, gathers the tempo changes of all tracks into one map, and
 * sums the time between them up to the end of the last bar. `WithTail` relies on the end tick and
 * last tempo found there.
 */
#include "packer/audio/midi_file.h"

#include "packer/pack_error.h"

#include <algorithm>
#include <map>

namespace varelon {
namespace {

// The header chunk has a 4-byte tag and a 4-byte length, then big-endian 16-bit fields: format in
// bytes 8 and 9, track count in 10 and 11. These offsets are the low bytes.
constexpr std::size_t kFormatOffset = 9;
constexpr std::size_t kTrackCountOffset = 11;
constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kSystemEvent = 0xF0;
constexpr std::uint8_t kSetTempo = 0x51;
constexpr std::uint8_t kEndOfTrack = 0x2F;
constexpr std::uint32_t kDefaultMicrosecondsPerBeat = 500'000;

/// abc2midi ends each track 25 or 26 ticks after its last bar; no note is as short as this many.
constexpr std::uint32_t kTickGrid = 30;

class MidiReader {
public:
    explicit MidiReader(ByteView bytes) : rest(bytes) {}

    bool AtEnd() const {
        return rest.empty();
    }

    ByteView Take(std::size_t count) {
        if (count > rest.size()) throw PackError("the MIDI file made from it is cut short");
        const ByteView taken = rest.first(count);
        rest = rest.subspan(count);
        return taken;
    }

    std::uint32_t Fixed(std::size_t byteCount) {
        std::uint32_t value = 0;
        for (const std::uint8_t byte : Take(byteCount)) {
            value = value << 8 | byte;
        }
        return value;
    }

    // Seven bits per byte, highest first; a set top bit means that another byte follows. 0x81 0x48
    // gives 1 * 128 + 72 = 200.
    std::uint32_t Variable() {
        std::uint32_t value = 0;
        std::uint32_t byte = 0;
        do {
            byte = Fixed(1);
            value = value << 7 | (byte & 0x7F);
        } while (byte & 0x80);
        return value;
    }

    // Skips the tag and returns a reader confined to the chunk's body, while this reader moves on
    // to the next chunk.
    MidiReader Chunk() {
        Take(4);
        return MidiReader(Take(Fixed(4)));
    }

private:
    ByteView rest;
};

/// Microseconds per beat, by the tick from which they hold.
using Tempos = std::map<std::uint32_t, std::uint32_t>;

/// Answers the tick at which the track ends. abc2midi gives every event its status byte.
std::uint32_t ReadTrack(MidiReader track, Tempos& tempos) {
    std::uint32_t tick = 0;
    while (!track.AtEnd()) {
        // Event times are stored as distances from the previous event, so they are summed.
        tick += track.Variable();
        const std::uint32_t status = track.Fixed(1);
        if (status == kMetaEvent) {
            const std::uint32_t kind = track.Fixed(1);
            MidiReader content(track.Take(track.Variable()));
            if (kind == kSetTempo) tempos[tick] = content.Fixed(3);
        } else if (status >= kSystemEvent) {
            track.Take(track.Variable());
        } else {
            // Program changes (0xC0) and channel pressure (0xD0) carry one data byte, the other
            // channel messages two. A wrong size would put every later event out of step.
            const bool isProgramOrPressure = status >= 0xC0 && status < 0xE0;
            track.Take(isProgramOrPressure ? 1 : 2);
        }
    }
    return tick;
}

} // namespace

MidiFile::MidiFile(Bytes content) : bytes(std::move(content)) {
    MidiReader file(bytes);
    MidiReader header = file.Chunk();
    header.Take(4);
    const double ticksPerBeat = header.Fixed(2);

    // The entry at tick 0 makes the loop below set a tempo before any time passes; a tempo event
    // at tick 0 replaces it.
    Tempos tempos{{0, kDefaultMicrosecondsPerBeat}};
    while (!file.AtEnd()) {
        endTick = std::max(endTick, ReadTrack(file.Chunk(), tempos));
    }
    // Drops the extra ticks after the last bar: 1945 becomes 1920.
    endTick -= endTick % kTickGrid;

    std::uint32_t reached = 0;
    for (const auto& [tick, microsecondsPerBeat] : tempos) {
        if (tick >= endTick) break;
        // Charges the stretch since the last change at the old tempo. With 480 ticks per beat and
        // 500,000 microseconds per beat, 960 ticks last 1 second.
        seconds += (tick - reached) * lastSecondsPerTick;
        reached = tick;
        lastSecondsPerTick = microsecondsPerBeat / 1e6 / ticksPerBeat;
    }
    seconds += (endTick - reached) * lastSecondsPerTick;
    if (seconds <= 0) throw PackError("the tune has no notes");
}

Bytes MidiFile::WithTail(double tailSeconds) const {
    // One more track, which does nothing but end late.
    const auto tick = endTick + static_cast<std::uint32_t>(tailSeconds / lastSecondsPerTick);
    Bytes longer = bytes;
    longer[kFormatOffset] = 1;
    ++longer[kTrackCountOffset];
    longer.insert(longer.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 7});
    // Always four bytes, leading zero groups included, so that with the 3-byte end event the chunk
    // length stays 7. Tick 1920 becomes 80 80 8F 00 in hex. Four groups hold ticks below 2^28.
    for (const int shift : {21, 14, 7, 0}) {
        longer.push_back((tick >> shift & 0x7F) | (shift > 0 ? 0x80 : 0));
    }
    longer.insert(longer.end(), {kMetaEvent, kEndOfTrack, 0});
    return longer;
}

} // namespace varelon
