#pragma once

#include "platform/engine/bundles/asset.h"

#include <boost/describe/class.hpp>

namespace varelon {

class Scene;

/// An installer that is a data asset. It binds nothing: it sets the frame rate, touch and texture quality.
class QualitySettings final : public Asset {
public:
    void Install(Scene& scene) const;

    int targetFramerate = 60;
    int vSyncCount = 1;
    bool allowMultiTouch = false;
    /// With fewer megabytes of memory, every picture is used at half resolution.
    int memoryTextureLimit = 1280;
};
BOOST_DESCRIBE_STRUCT(QualitySettings, (), (targetFramerate, vSyncCount, allowMultiTouch, memoryTextureLimit))

} // namespace varelon
