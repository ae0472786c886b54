/*
 * Turns keyframed values into text and puts that text into the gaps of a picture, for one moment
 * at a time. The constructor reads every named value into a track, a list of keys whose times
 * strictly rise, and the lookup in `ValueAt` leans on that order. `Fill` walks the picture once,
 * takes each gap's text from its track or else from the gap's own default, and finally refuses
 * tracks that no gap has used.
 */
#include "packer/pictures/clip_values.h"

#include "packer/pack_error.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace varelon {
namespace {

using Easing = double (*)(double);

// The first row doubles as the default, so "smooth" must stay on top. Each function maps progress
// 0 to 0, and all but "step" map 1 to 1. "back" overshoots on the way: at 0.5 it gives 1.0875.
constexpr std::pair<std::string_view, Easing> kEasings[] = {
    {"smooth", [](double t) { return t * t * (3 - 2 * t); }},
    {"linear", [](double t) { return t; }},
    {"in", [](double t) { return t * t; }},
    {"out", [](double t) { return t * (2 - t); }},
    {"back", [](double t) { return 1 + (t - 1) * (t - 1) * (2.7 * t - 1); }},
    {"step", [](double) { return 0.0; }},
};

// A null name passes the test on the very first row, which is how a key without an easing gets the
// default.
Easing ReadEasing(const JsonReader& name) {
    for (const auto& [known, easing] : kEasings) {
        if (name.Value().IsNull() || name.AsString() == known) return easing;
    }
    name.FailExpecting("smooth, linear, in, out, back or step");
}

const Json& ReadValue(const JsonReader& value) {
    if (!value.Value().IsNumber() && !value.Value().IsString()) value.FailExpecting("a number or a text");
    return value.Value();
}

} // namespace

ClipValues::ClipValues(const JsonReader& values) {
    if (values.Value().IsNull()) return;

    for (const auto& [name, _] : values.AsObject()) {
        tracks[name] = ReadTrack(values.Member(name));
    }
}

ClipValues::Track ClipValues::ReadTrack(const JsonReader& keys) {
    // A plain number or text becomes a single key at time 0. Its easing stays null, which is
    // harmless because `ValueAt` eases only into a key that has another before it. An empty list
    // also lands here, and `ReadValue` refuses it.
    if (keys.Value().Size() == 0) return {{0, ReadValue(keys)}};

    Track track;
    for (std::size_t i = 0; i < keys.AsArray().size(); ++i) {
        const JsonReader key = keys.Element(i);
        track.push_back({key.Element(0).AsDouble(), ReadValue(key.Element(1)), ReadEasing(key.Element(2))});
        // Strictly rising times keep the divisor in `ValueAt` above zero.
        if (i > 0 && track[i].time <= track[i - 1].time)
            key.Fail("a key must be later than the one before it");
    }
    return track;
}

std::string ClipValues::ValueAt(const Track& track, double seconds) {
    // Finds the first key later than `seconds`, so a key counts as reached at its exact time.
    // Before the first key its value already holds, and after the last key the last value stays.
    const auto next = std::ranges::upper_bound(track, seconds, {}, &Key::time);
    const Key& reached = next == track.begin() ? *next : *std::prev(next);
    // Texts cannot blend, so one holds until the next key is reached.
    if (reached.value.IsString()) return reached.value.AsString();

    double value = reached.value.AsDouble();
    if (next != track.begin() && next != track.end() && next->value.IsNumber()) {
        // The easing belongs to the key being approached. With 10 at 1 s and 20 at 3 s, 1.5 s
        // gives progress 0.25, which "smooth" turns into 0.15625, so the value is 11.5625.
        const double progress = (seconds - reached.time) / (next->time - reached.time);
        value = std::lerp(value, next->value.AsDouble(), next->easing(progress));
    }
    return fmt::format("{:g}", value);
}

std::string ClipValues::Fill(std::string_view picture, double seconds) const {
    std::string filled;
    std::set<std::string> used;
    // The view shrinks past each gap, so text that was filled in is not searched for gaps again.
    for (std::size_t open = picture.find("{{"); open != picture.npos; open = picture.find("{{")) {
        const std::size_t close = picture.find("}}", open);
        if (close == picture.npos) throw PackError("the picture opens a gap with {{{{ and never closes it");

        const std::string_view gap = picture.substr(open + 2, close - open - 2);
        const std::string name(gap.substr(0, gap.find('=')));
        const auto track = tracks.find(name);
        // The name equals the whole gap only if it has no "=", and thus no default. An empty
        // default, as in "x=", is accepted.
        if (track == tracks.end() && name == gap) {
            throw PackError("\"values\" lacks \"{}\", for which the picture has no default", name);
        }

        filled += picture.substr(0, open);
        filled += track == tracks.end() ? gap.substr(name.size() + 1) : ValueAt(track->second, seconds);
        used.insert(name);
        picture.remove_prefix(close + 2);
    }

    for (const auto& [name, _] : tracks) {
        if (!used.contains(name)) throw PackError("\"values.{}\": the picture has no gap of that name", name);
    }
    return filled.append(picture);
}

} // namespace varelon
