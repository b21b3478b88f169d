#pragma once
#include "App/AppOptions.h"
#include <stdexcept>

namespace Engine {
class Runtime;
}

namespace App {

class GameSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Gives a runtime everything the game needs: frame systems, services and the scene list.
void SetUpGame(Engine::Runtime& runtime, const AppOptions& options);

} // namespace App
