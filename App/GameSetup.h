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
// The same in two steps: preferences, resources, random numbers and services first; then every
// scene read and checked, which touches nothing of the first step's but the assets and the log.
void SetUpServices(Engine::Runtime& runtime, const AppOptions& options);
void SetUpScenes(Engine::Runtime& runtime, const AppOptions& options);

} // namespace App
