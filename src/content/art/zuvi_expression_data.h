#pragma once

#include "content/assets/asset_data.h"
#include "content/assets/asset_link.h"

namespace varelon {

class Expression;

/// One face that tiles can make.
class ZuviExpressionData final : public AssetData<AssetLink<Expression>> {};
BOOST_DESCRIBE_STRUCT(ZuviExpressionData, (AssetData<AssetLink<Expression>>), ())

} // namespace varelon
