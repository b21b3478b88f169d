/*
 * Registers MeshRenderer as a component type with the engine's registry.
 */
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Engine {
SKY_REGISTER_COMPONENT(MeshRenderer);
} // namespace Engine
