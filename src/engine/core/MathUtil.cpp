#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

namespace {

// Below this cos(pitch) the rotation is treated as lying on a pole. Well above the rounding
// noise of a float quaternion built at exactly +-90, well below any visible error.
constexpr double kPoleCosPitch = 1e-5;

float WrapDegrees(double radians) {
    const double degrees = radians * (180.0 / 3.14159265358979323846);
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    // A value just below 360 can round up to it; 0 is the same angle.
    return result >= 360.0f ? 0.0f : result;
}

// Shortest turn taking +Z onto the unit vector to.
glm::quat FromForward(glm::vec3 to) {
    const float d = to.z;
    if (d < -1.0f + kEpsilon) {
        // Opposite: any half turn works; about up keeps the horizon level.
        return glm::quat(0.0f, 0.0f, 1.0f, 0.0f);
    }
    // Half-way quaternion: (1 + cos, sin * axis) normalised; cross(+Z, to) = (-to.y, to.x, 0).
    return glm::normalize(glm::quat(1.0f + d, -to.y, to.x, 0.0f));
}

}  // namespace

float Clamp(float v, float lo, float hi) {
    if (v < lo) {
        return lo;
    }
    if (v > hi) {
        return hi;
    }
    return v;
}

int Clamp(int v, int lo, int hi) {
    if (v < lo) {
        return lo;
    }
    if (v > hi) {
        return hi;
    }
    return v;
}

float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
    // In double the floor cannot land on the wrong side of a multiple of a float length.
    const double len = length;
    const double r = static_cast<double>(t) - std::floor(static_cast<double>(t) / len) * len;
    const float result = static_cast<float>(r);
    return result >= length ? 0.0f : result;
}

float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, kEpsilon);
}

float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta) {
    const glm::vec3 diff = target - current;
    const float distance = glm::length(diff);
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) {
        return target;
    }
    return current + diff / distance * maxDistanceDelta;
}

glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength) {
    const float length = glm::length(v);
    if (length > maxLength) {
        return v / length * maxLength;
    }
    return v;
}

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 planeNormal) {
    const float normalLengthSq = glm::dot(planeNormal, planeNormal);
    if (normalLengthSq < kEpsilon * kEpsilon) {
        return v;
    }
    return v - planeNormal * (glm::dot(v, planeNormal) / normalLengthSq);
}

float Angle(glm::vec3 from, glm::vec3 to) {
    // atan2 keeps small and near-opposite angles precise where acos of the dot does not, and
    // gives 0 when either vector is zero (both arguments are then 0).
    const float crossLength = glm::length(glm::cross(from, to));
    return std::atan2(crossLength, glm::dot(from, to)) * kRad2Deg;
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

glm::quat Euler(glm::vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::quat Euler(float x, float y, float z) {
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

glm::vec3 EulerAngles(glm::quat q) {
    // R = Ry(yaw) * Rx(pitch) * Rz(roll) has
    //   row 1 = (cp sr, cp cr, -sp), column 2 = (sy cp, -sp, cy cp),
    // and with roll = 0, row 0 = (cy, ., .) and row 2 = (-sy, ., .).
    // Worked in double so the angles near the poles stay accurate.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q.w, q.x, q.y, q.z)));
    // glm matrices are column-major: m[column][row].
    const double cosPitch = std::hypot(m[0][1], m[1][1]);
    const double pitch = std::atan2(-m[2][1], cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > kPoleCosPitch) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const float axisLength = glm::length(axis);
    if (axisLength < kEpsilon) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(degrees * kDeg2Rad, axis / axisLength);
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength < kEpsilon) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = forward / forwardLength;
    const float upLength = glm::length(up);
    const glm::vec3 right = glm::cross(up, f);
    const float rightLength = glm::length(right);
    if (upLength < kEpsilon || rightLength < kEpsilon * upLength) {
        return FromForward(f);
    }
    // Columns are where +X, +Y and +Z go; right x up' = forward keeps it a proper rotation.
    const glm::vec3 r = right / rightLength;
    const glm::mat3 basis(r, glm::cross(f, r), f);
    return glm::normalize(glm::quat_cast(basis));
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
    // glm's slerp flips b when the dot is negative, which is the shorter path.
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(glm::quat a, glm::quat b) {
    // Angle of the relative rotation; the absolute w picks the shorter of q and -q.
    const glm::quat r = glm::conjugate(a) * b;
    const float sinHalf = glm::length(glm::vec3(r.x, r.y, r.z));
    return 2.0f * std::atan2(sinHalf, std::fabs(r.w)) * kRad2Deg;
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return Slerp(from, to, maxDegreesDelta / angle);
}

glm::vec3 Rotate(glm::quat q, glm::vec3 v) {
    return q * v;
}

}  // namespace engine::math
