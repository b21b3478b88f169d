/*
 * Picks the main camera and converts points between world space and screen pixels. HalfExtent
 * gives the size of the view at a distance; both point conversions and the orthographic projection
 * build on it, so they agree on what is visible. ScreenSize feeds Aspect, which feeds HalfExtent.
 * No result is stored here, so each call works from the current fields.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

SKY_REGISTER_COMPONENT(Camera);

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->IsLive() && (!best || c->depth < best->depth)) best = c;
    return best;
}

glm::vec2 Camera::ScreenSize() const {
    Scene* scene = GetSceneObject().GetScene();
    const Screen& s = scene ? scene->GetRuntime().screen : Runtime::Current().screen;
    // Sides are raised to at least 1, so Aspect stays finite while the screen is 0 pixels high.
    return {float(std::max(s.width, 1)), float(std::max(s.height, 1))};
}

float Camera::Aspect() const {
    glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        glm::vec2 h = HalfExtent(0);
        return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec2 Camera::HalfExtent(float distance) const {
    // At 60 degrees and distance 10 this is 10 * tan(30 degrees), about 5.77. An orthographic view
    // ignores the distance, so ProjectionMatrix can pass 0.
    float halfHeight = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
    // Maps pixels to [-1, 1]: on a screen 800 wide, x = 600 gives 600 / 800 * 2 - 1 = 0.5.
    glm::vec2 ndc = glm::vec2(screenPoint) / ScreenSize() * 2.0f - 1.0f;
    glm::vec3 local(ndc * HalfExtent(screenPoint.z), screenPoint.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    const Transform& t = GetTransform();
    glm::vec3 local = glm::inverse(t.Rotation()) * (worldPoint - t.Position());
    glm::vec2 half = HalfExtent(local.z);
    // In perspective the view shrinks to nothing at the eye's own plane (local.z = 0); the
    // screen's centre stands in for a division by zero.
    if (half.x == 0 || half.y == 0) return {ScreenSize() * 0.5f, local.z};
    glm::vec2 ndc = glm::vec2(local) / half;
    return {(ndc + 1.0f) * 0.5f * ScreenSize(), local.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    glm::vec3 origin = ScreenToWorldPoint({screenPoint, nearClipPlane});
    const Transform& t = GetTransform();
    glm::vec3 direction = orthographic ? t.Forward() : glm::normalize(origin - t.Position());
    return {origin, direction};
}

void Camera::CheckFields(LoadContext& ctx) const {
    ctx.Require(orthographicSize > 0, "orthographicSize", "expected a size above 0");
    ctx.Require(fieldOfView > 0 && fieldOfView < 180, "fieldOfView", "expected an angle between 0 and 180 degrees");
    ctx.Require(orthographic || nearClipPlane > 0, "nearClipPlane", "a perspective camera needs a near plane above 0");
    ctx.Require(farClipPlane > nearClipPlane, "farClipPlane", "expected a far plane beyond the near plane");
}

} // namespace Engine
