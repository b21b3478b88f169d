/*
 * Registers MeshFilter as a component type with the engine's registry.
 */
#include "Engine/Render/MeshFilter.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Engine {
SKY_REGISTER_COMPONENT(MeshFilter);
} // namespace Engine
