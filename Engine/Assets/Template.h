#pragma once
#include "Engine/Core/FieldTraits.h"
#include "Engine/Core/SceneObject.h"
#include <memory>
#include <vector>

namespace Engine {

// A template file (Assets/Templates/<Name>.json): one object tree that lives outside any scene.
// Its components are never created; Instantiate copies it into the scene.
class Template : public Asset {
    SKY_ASSET(Template, Asset)
public:
    std::unique_ptr<SceneObject> root;
    std::vector<std::shared_ptr<Asset>> uses; // what the file names, kept alive with it
};

} // namespace Engine
