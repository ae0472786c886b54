#pragma once

namespace varelon {

/// The booster effects' classes, so that booster data can name them.
void RegisterBoosterAssets();

} // namespace varelon
