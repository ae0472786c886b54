#pragma once

#include "platform/library/bytes.h"

namespace varelon {

/// A tune as abc2midi writes it.
class MidiFile {
public:
    /// Throws `PackError` when the bytes are no MIDI file.
    explicit MidiFile(Bytes bytes);

    /// The time to the end of the last bar, closing rests included.
    double Seconds() const {
        return seconds;
    }

    /// The file, lengthened by a silence in which the last notes can ring out.
    Bytes WithTail(double tailSeconds) const;

private:
    Bytes bytes;
    std::uint32_t endTick = 0;
    double lastSecondsPerTick = 0;
    double seconds = 0;
};

} // namespace varelon
