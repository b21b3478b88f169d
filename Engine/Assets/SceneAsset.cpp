#include "Engine/Assets/SceneAsset.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Instantiator.h"
#include "Engine/Core/Scene.h"

namespace Engine {

namespace {
void CopyFieldsAgain(const SceneObject& original, const RemapTable& remap) {
    for (auto& c : original.Components())
        Instantiator::CopyFields(*c, *static_cast<Component*>(remap.at(c.get())), remap);
    for (auto& child : original.Children()) CopyFieldsAgain(*child, remap);
}
} // namespace

void SceneAsset::Build(Scene& scene) const {
    RemapTable remap;
    std::vector<std::unique_ptr<SceneObject>> copies;
    copies.reserve(roots.size());
    for (auto& root : roots) copies.push_back(Instantiator::Copy(*root, remap));
    // A reference from one top-level object into a later one is only in the table now.
    if (roots.size() > 1)
        for (auto& root : roots) CopyFieldsAgain(*root, remap);
    scene.AdoptAll(std::move(copies));
}

} // namespace Engine
