/*
 * Registers the reader that turns a JSON file of the "Materials" kind into a Material, filling it
 * through the field list in Material::Fields.
 */
#include "Engine/Render/Material.h"
#include "Engine/Core/AssetTypeRegistry.h"
#include "Engine/Core/FieldVisitor.h"

namespace Engine {
namespace {

std::shared_ptr<Asset> ReadMaterial(const nlohmann::json& file, LoadContext& context) {
    auto material = std::make_shared<Material>();
    FieldTraits<Material>::Read(file, *material, context);
    return material;
}

const AssetTypeRegistrar materialKind{"Materials", Material::StaticType(), ReadMaterial};

} // namespace
} // namespace Engine
