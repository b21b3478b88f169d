#pragma once
#include "Engine/Render/RenderSettings.h"
#include <glm/glm.hpp>

namespace Platform {

// What the shaders are given of the world around the islands: the scene's RenderSettings (or
// their defaults) with the sky's colours from the main camera's background.
struct RenderLook {
    glm::vec3 sunDirection{0, -1, 0}; // the way light travels, normalised
    glm::vec3 sunColor{1};
    glm::vec3 skyAmbient{0};
    glm::vec3 groundAmbient{0};
    glm::vec3 skyTop{0};
    glm::vec3 skyHorizon{0};
    glm::vec3 seaNear{0};
    glm::vec3 seaFar{0};
    float seaLevel = 0;
    float hazeDistance = 1;
    float shadowStrength = 0;

    static RenderLook Of(const Engine::RenderSettings& settings, glm::vec3 background) {
        RenderLook look;
        look.sunDirection = glm::normalize(settings.sunDirection);
        look.sunColor = settings.sunColor;
        look.skyAmbient = settings.skyAmbient;
        look.groundAmbient = settings.groundAmbient;
        look.skyTop = background;
        look.skyHorizon = glm::mix(background, glm::vec3(1), 0.55f);
        look.seaNear = settings.seaNear;
        look.seaFar = settings.seaFar;
        look.seaLevel = settings.seaLevel;
        look.hazeDistance = settings.hazeDistance;
        look.shadowStrength = settings.shadowStrength;
        return look;
    }
};

} // namespace Platform
