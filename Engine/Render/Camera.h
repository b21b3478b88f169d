#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ray.h"
#include <glm/glm.hpp>

namespace Engine {

// A view of the scene over the whole screen. Camera space is the camera's own frame: x right, y up,
// +z forward (left-handed, like the world). ProjectionMatrix maps it to OpenGL clip space
// (depth -1 at the near plane, +1 at the far plane); seen through it, front faces (clockwise from
// outside) are clockwise on the screen, so the backend sets glFrontFace(GL_CW).
//
// Screen points are pixels from the bottom-left corner, y up; their z is the distance in front of
// the camera, along its forward axis. The screen size is the runtime's `screen`.
class Camera : public Component {
    SKY_COMPONENT(Camera, Component)
public:
    bool orthographic = true;
    float orthographicSize = 5; // half the view's height, in world units
    float fieldOfView = 60;     // perspective only: the vertical angle, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    glm::vec4 backgroundColor{0.49f, 0.75f, 0.93f, 1};
    int depth = 0; // several cameras draw in increasing depth; the main one is the lowest

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("backgroundColor", backgroundColor);
        v("depth", depth);
    }
    void CheckFields(LoadContext& ctx) const override;

    // The live camera of lowest depth in the current scene (the first found among equals), or null.
    static Camera* Main();

    glm::vec2 ScreenSize() const;
    float Aspect() const;         // width / height
    glm::mat4 ViewMatrix() const; // world to camera space; scale of the camera's object is ignored
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    // Starts on the near plane; heads along forward (orthographic) or away from the eye.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

private:
    // Half the view's width and height at `distance` in front of the camera.
    glm::vec2 HalfExtent(float distance) const;
};

} // namespace Engine
