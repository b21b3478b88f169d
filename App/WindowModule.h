#pragma once
#include "App/AppOptions.h"

namespace App {

// The windowed game lives in a module of its own (SDL, OpenGL, fonts and sound with it), loaded
// when a window is to open: a headless run never loads those libraries.
class WindowModule {
public:
    // Loads the module beside the program (or where it is installed) and runs the windowed game;
    // exits 1 with a message when the module cannot be loaded.
    static int Run(const AppOptions& options);
};

} // namespace App
