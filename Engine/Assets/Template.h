#pragma once
#include "Engine/Core/FieldTraits.h"
#include "Engine/Core/SceneObject.h"
#include <memory>

namespace Engine {

// A template file (Assets/Templates/<Name>.json): one object tree that lives outside any scene.
// Its components are never created; Instantiate copies it into the scene.
class Template : public Asset {
    SKY_ASSET(Template, Asset)
public:
    std::unique_ptr<SceneObject> root;
};

} // namespace Engine
