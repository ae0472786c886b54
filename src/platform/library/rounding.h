#pragma once

namespace varelon {

// Both give the nearest int for a value outside its range, and 0 for what is not a number.

/// Halves go to the even neighbour: 8.5 gives 8 and 9.5 gives 10.
int RoundHalfToEven(double value);

/// 8.5 gives 9 and -8.5 gives -9.
int RoundHalfAwayFromZero(double value);

} // namespace varelon
