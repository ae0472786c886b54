#pragma once

#include "content/assets/asset_data.h"
#include "platform/library/bytes.h"

namespace varelon {

/// A data asset whose record is the raw bytes that were packed beside it.
class BinaryData : public AssetData<Bytes> {
public:
    int BinarySize() const {
        return static_cast<int>(data.size());
    }

    void TakeBytes(Bytes bytes) override {
        data = std::move(bytes);
    }
};
BOOST_DESCRIBE_STRUCT(BinaryData, (AssetData<Bytes>), ())

} // namespace varelon
