#pragma once
#include "Engine/Core/SceneObject.h"
#include <memory>
#include <string>
#include <vector>

namespace Game {

// What the match scene must hold for a match to run, checked on the scene's data before any
// copy of it is built, so a broken scene stops with a message instead of failing mid-match.
class MatchSceneCheck {
public:
    // One line per problem; empty when the scene can be played.
    static std::vector<std::string> Problems(const std::vector<std::unique_ptr<Engine::SceneObject>>& roots);
};

} // namespace Game
