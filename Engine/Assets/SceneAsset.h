#pragma once
#include "Engine/Core/FieldTraits.h"
#include "Engine/Core/SceneObject.h"
#include <memory>
#include <vector>

namespace Engine {

class Scene;

// A scene file (Assets/Scenes/<Name>.json), read and checked once. Its top-level objects live
// outside any scene; every load of the scene builds fresh copies of them.
class SceneAsset : public Asset {
    SKY_ASSET(SceneAsset, Asset)
public:
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<std::shared_ptr<Asset>> uses; // what the file names, kept alive with it

    // Copies every top-level object into `scene`, references between them remapped to the copies,
    // and adopts them together so that Awake runs on the complete scene.
    void Build(Scene& scene) const;
};

} // namespace Engine
