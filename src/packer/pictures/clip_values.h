#pragma once

#include "platform/library/json/json_reader.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// The keyframed values of a video clip, which fill the `{{name}}` and `{{name=default}}` gaps of its
/// picture.
class ClipValues {
public:
    /// Reads the clip's "values", which may be null.
    explicit ClipValues(const JsonReader& values);

    /// The picture at that time. Throws `PackError` for a gap without a value, or a value without a gap.
    std::string Fill(std::string_view picture, double seconds) const;

private:
    struct Key {
        double time = 0;
        Json value;
        double (*easing)(double) = nullptr;
    };
    using Track = std::vector<Key>;

    static Track ReadTrack(const JsonReader& keys);
    static std::string ValueAt(const Track& track, double seconds);

    std::map<std::string, Track> tracks;
};

} // namespace varelon
