#pragma once
#include "App/AppOptions.h"

namespace App {

// In the browser: starts the game in the page's canvas and hands its frames to the browser's
// animation frames, then returns at once; the game lives on with the page. A game that cannot
// start, or stops on an error, says why on the page, as the desktop game says on standard error.
int RunInBrowser(const AppOptions& options);

} // namespace App
