/*
 * Reads a curve file into a CurveAsset and registers that reader for the "Curves" folder.
 */
#include "Engine/Animation/CurveAsset.h"
#include "Engine/Core/AssetTypeRegistry.h"
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

std::shared_ptr<Asset> ReadCurve(const nlohmann::json& file, LoadContext& ctx) {
    if (!file.is_object()) ctx.Fail("expected an object with \"keys\"");
    ctx.CheckKnownFields(file, {{"keys", "curve"}});
    auto asset = std::make_shared<CurveAsset>();
    auto it = file.find("keys");
    if (it == file.end()) ctx.Fail("missing \"keys\"");
    // Puts "keys" in front of the key index that AnimationCurve::Read pushes, so a message can
    // locate the fault.
    ctx.PushField("keys");
    asset->curve = AnimationCurve::Read(*it, ctx);
    ctx.PopField();
    return asset;
}

const AssetTypeRegistrar curveKind{"Curves", CurveAsset::StaticType(), ReadCurve};

} // namespace
} // namespace Engine
