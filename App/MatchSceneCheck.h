#pragma once
#include "Engine/Core/SceneObject.h"
#include <memory>
#include <vector>

namespace Engine {
class AssetReader;
}

namespace App {

// What the match scene must hold for a match to run, checked on the scene's data before any copy
// of it is built, so a broken scene stops at start-up instead of failing mid-match. It needs the
// rules and the panels alike, hence here. A problem is refused through the loader's own context, so
// it reads as a damaged value does: file, object path, field, what is wrong.
class MatchSceneCheck {
public:
    // `reader` is the scene file's; its `Fail` throws on the first problem.
    static void Check(const std::vector<std::unique_ptr<Engine::SceneObject>>& roots, Engine::AssetReader& reader);
};

} // namespace App
