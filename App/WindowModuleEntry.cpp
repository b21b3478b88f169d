// The window module's entry point, which the program finds by name once it has loaded the module.
#include "App/WindowedRunner.h"

extern "C" __attribute__((visibility("default"))) int SkysalvoRunWindowed(const App::AppOptions* options) {
    return App::RunWindowed(*options);
}
