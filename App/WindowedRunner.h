#pragma once
#include "App/AppOptions.h"

namespace App {

// Runs the game in a window until it is closed (or for --frames frames), on the wall clock.
// With --screenshot it renders the frames on the fixed clock (so results repeat) and writes the
// last one as a PNG; with no display it draws through SDL's offscreen driver.
int RunWindowed(const AppOptions& options);

} // namespace App
