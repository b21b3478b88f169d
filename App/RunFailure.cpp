#include "App/RunFailure.h"
#include "App/GameSetup.h"
#include "Engine/Core/ComponentFault.h"
#include "Engine/Core/InputScript.h"
#include <cstdio>

namespace App {

int ReportRunFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Engine::InputScriptError& e) {
        std::fprintf(stderr, "skysalvo: %s\n", e.what());
        return 2;
    } catch (const GameSetupError& e) {
        std::fprintf(stderr, "skysalvo: %s\n", e.what());
        return 2;
    } catch (const Engine::ComponentFault& e) {
        // A fault of the game's code, already logged with where it came from.
        std::fprintf(stderr, "skysalvo: internal error: %s\n", e.what());
    } catch (const std::runtime_error& e) { // shaders, fonts, files
        std::fprintf(stderr, "skysalvo: %s\n", e.what());
    } catch (const std::exception& e) {
        // A fault of the program, not of its input: say so rather than abort.
        std::fprintf(stderr, "skysalvo: internal error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "skysalvo: internal error: an exception of unknown type\n");
    }
    return 1;
}

} // namespace App
