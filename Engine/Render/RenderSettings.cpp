/*
 * Registers the RenderSettings component and rejects field values outside the accepted ranges.
 */
#include "Engine/Render/RenderSettings.h"
#include "Engine/Core/ComponentRegistry.h"
#include <glm/geometric.hpp>

namespace Engine {

SKY_REGISTER_COMPONENT(RenderSettings);

void RenderSettings::CheckFields(LoadContext& ctx) const {
    // A vector this close to zero gives no dependable direction when normalised.
    ctx.Require(glm::length(sunDirection) > 1e-4f, "sunDirection", "expected a direction, not zero");
    ctx.Require(hazeDistance > 0, "hazeDistance", "expected a distance above 0");
    ctx.Require(shadowStrength >= 0 && shadowStrength <= 1, "shadowStrength", "expected 0 to 1");
}

} // namespace Engine
