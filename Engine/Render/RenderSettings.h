#pragma once
#include "Engine/Core/Component.h"
#include <glm/glm.hpp>

namespace Engine {

// The world around the islands as the scene authors it: one sun, the sky's light, a sea. The
// backend draws with the first live one in the scene (these defaults without one). The sky's
// own colours follow the main camera's background.
class RenderSettings : public Component {
    SKY_COMPONENT(RenderSettings, Component)
public:
    glm::vec3 sunDirection{-0.45f, -0.8f, 0.35f}; // the way light travels; need not be normalised
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
    glm::vec3 skyAmbient{0.55f, 0.66f, 0.82f};    // light from above
    glm::vec3 groundAmbient{0.30f, 0.36f, 0.42f}; // light bounced from the sea, below
    glm::vec3 seaNear{0.09f, 0.47f, 0.66f};
    glm::vec3 seaFar{0.30f, 0.68f, 0.84f};
    float seaLevel = -6.0f;     // world height of the sea plane
    float hazeDistance = 70.0f; // the sea lightens, then fades into the sky, over this distance
    float shadowStrength = 0.35f;

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("sunDirection", sunDirection);
        v("sunColor", sunColor);
        v("skyAmbient", skyAmbient);
        v("groundAmbient", groundAmbient);
        v("seaNear", seaNear);
        v("seaFar", seaFar);
        v("seaLevel", seaLevel);
        v("hazeDistance", hazeDistance);
        v("shadowStrength", shadowStrength);
    }
    void CheckFields(LoadContext& ctx) const override;
};

} // namespace Engine
