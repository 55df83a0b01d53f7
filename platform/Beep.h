#pragma once
// The system beep, routed through a replaceable sound so that tests can count beeps.
#include <functional>

namespace platform {

// Sounds the beep and counts it.
void beep();

// Number of beeps since the program started.
int beepCount();

// Replaces the sound (a windowed program passes its toolkit's beep); an empty function
// restores the default, the terminal bell on standard error when that is a terminal.
void setBeepSound(std::function<void()> sound);

}  // namespace platform
