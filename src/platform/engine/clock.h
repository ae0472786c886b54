#pragma once

#include "platform/library/date_time.h"

#include <cstdint>

/// The only source of time in the game. It moves once a frame, so a test can step it as fast as it likes.
namespace varelon::Clock {

/// The length of this frame in game time: real seconds times the time scale.
float Delta();
float UnscaledDelta();

/// Seconds of game time, and of real time, since the start of the run.
double GameTime();
double RealTime();

/// The number of this frame, from 1.
std::uint64_t Frame();

float TimeScale();
void SetTimeScale(float scale);

/// The device's clock; in virtual time a fixed date plus the real time. Any thread may ask.
DateTime UtcNow();

/// Moves UtcNow alone, as when the player sets the device's clock.
void ShiftUtc(Duration shift);

/// True when frames are stepped by a test or a tool, and not by the display.
bool IsVirtual();

// For the engine.
void UseVirtualTime();
void Advance(double realSeconds);

} // namespace varelon::Clock
