#include "Game/Fogs/CreateComponentCloud.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"

namespace Game {

SKY_REGISTER_COMPONENT(CreateComponentCloud);

namespace {
void Collect(Engine::Transform& t, std::vector<Engine::Transform*>& out) {
    out.push_back(&t);
    for (size_t i = 0; i < t.ChildCount(); ++i) Collect(*t.GetChild(i), out);
}
} // namespace

// The first item is this object itself. It cannot move under a wrapper that is its own child,
// and it holds the wrappers, so it stays as it is; every part below it is wrapped.
void CreateComponentCloud::Start() {
    allChildren.clear();
    Collect(GetTransform(), allChildren);
    if (!PCloud) return;
    Engine::Transform& self = GetTransform();
    for (size_t i = 1; i < allChildren.size(); ++i) {
        Engine::Transform& item = *allChildren[i];
        Engine::SceneObject* wrapper =
            Engine::Instantiate(*PCloud, self.Position(), self.Rotation(), &GetSceneObject());
        Engine::Transform& w = wrapper->GetTransform();
        w.SetLocalPosition(item.LocalPosition());
        w.SetLocalRotation(item.LocalRotation());
        w.SetLocalScale(item.LocalScale());
        item.SetParent(&w, true);
    }
}

} // namespace Game
