#ifdef __EMSCRIPTEN__
#include "App/BrowserRunner.h"
#include "App/RunFailure.h"
#include "App/WindowedSession.h"
#include "Engine/Core/FramePacer.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Window.h"
#include <emscripten.h>

// The page's side of the game (App/Web/shell.html and storage.js); each is optional.
EM_JS(void, PageGameRunning, (), { Module.gameRunning = true; });
EM_JS(void, PageFirstFrame, (), {
    if (Module.firstFrame) Module.firstFrame();
});
EM_JS(void, PagePersistData, (), {
    if (Module.persistData) Module.persistData();
});
// The page hidden (another tab, the phone's home screen) or put away (pagehide) sends the game to
// the background at once, from the page's own event: a hidden page gets no animation frames in
// which the game could hear of it, and its sound would play on.
// clang-format off
EM_JS(void, PageWatchVisibility, (), {
    var tell = function (hidden) { Module._skysalvo_page_hidden(hidden ? 1 : 0); };
    document.addEventListener('visibilitychange', function () { tell(document.hidden); });
    addEventListener('pagehide', function () { tell(true); });
    addEventListener('pageshow', function () { tell(document.hidden); });
});
// clang-format on
EM_JS(void, PageFrameDrawn, (), { Module.framesDrawn = (Module.framesDrawn || 0) + 1; });
// The reason is on standard error, which the page keeps.
EM_JS(void, PageStopped, (), {
    if (Module.stopped) Module.stopped();
});

namespace App {

namespace {
struct BrowserGame;
BrowserGame* running = nullptr;

struct BrowserGame {
    Engine::Runtime runtime;
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<WindowedSession> session;
    Engine::FramePacer pacer;
    bool drawn = false;
};

// The rate a window holds too: the target while vertical sync is off, else every display frame.
int FrameRateCap(const Engine::Time& time) { return time.vSyncCount == 0 ? time.targetFrameRate : 0; }

void Step(void* data) {
    auto* game = static_cast<BrowserGame*>(data);
    // Animation frames come at the display's rate, 120 Hz and more on many phones.
    if (!game->pacer.Due(emscripten_get_now() / 1000.0, FrameRateCap(game->runtime.time))) return;
    try {
        game->session->Frame();
    } catch (...) {
        emscripten_cancel_main_loop();
        ReportRunFailure(std::current_exception());
        PageStopped();
        return;
    }
    if (!game->drawn) PageFirstFrame();
    game->drawn = true;
    PageFrameDrawn();
    // Files the frame wrote under the data directory go on to the browser's storage.
    PagePersistData();
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void skysalvo_page_hidden(int hidden) {
    if (running) running->runtime.SetBackground(hidden != 0);
}

int RunInBrowser(const AppOptions& options) {
    // Kept for the life of the page: the browser calls Step after main has returned.
    auto* game = new BrowserGame;
    game->runtime.MakeCurrent();
    game->runtime.log.AddSink(Engine::Log::TerminalSink(options.colours));
    try {
        WindowPlacement placement; // the page's layout sizes the canvas
        game->window = WindowedSession::OpenWindow(game->runtime, options, placement);
        if (game->window) game->session = std::make_unique<WindowedSession>(game->runtime, *game->window, options);
    } catch (...) {
        int code = ReportRunFailure(std::current_exception());
        PageStopped();
        return code;
    }
    if (!game->session) {
        PageStopped();
        return 1;
    }
    running = game;
    PageWatchVisibility();
    PageGameRunning();
    emscripten_set_main_loop_arg(Step, game, 0, false);
    return 0;
}

} // namespace App
#endif
