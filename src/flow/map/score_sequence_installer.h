#pragma once

#include "flow/map/map_intro_sequence.h"
#include "platform/engine/scene.h"

namespace varelon {

/// Binds the map's progress sequence. It lives for the whole run, since it hears the end of a level in the
/// board scene and plays it back on the map.
struct ScoreSequenceInstaller {
    void Install(Scene& scene) const {
        scene.BindComponent<MapIntroSequence>().As<IMapIntroSequence>().Eager();
    }
};

} // namespace varelon
