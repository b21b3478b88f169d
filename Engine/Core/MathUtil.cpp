#include "Engine/Core/MathUtil.h"
#include <cmath>

namespace Engine::MathUtil {

glm::quat FromEuler(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    glm::quat heading = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return heading * pitch * roll;
}

float Repeat360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

glm::vec3 ToEuler(const glm::quat& q) {
    // In double precision, so that pitches close to +-90 degrees still read back their roll.
    glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q.w, q.x, q.y, q.z)));
    // R = Ry * Rx * Rz. Column 2 is the turned forward axis: (sin h cos p, -sin p, cos h cos p);
    // row 1 is (cos p sin r, cos p cos r, -sin p).
    double cosPitch = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    double pitch = std::atan2(-m[2][1], cosPitch);
    double heading, roll;
    if (cosPitch > 1e-9) {
        heading = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down: heading and roll turn about the same axis; fold roll into heading.
        heading = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {Repeat360(float(glm::degrees(pitch))), Repeat360(float(glm::degrees(heading))),
            Repeat360(float(glm::degrees(roll)))};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along `up`: any right axis perpendicular to it will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

} // namespace Engine::MathUtil
