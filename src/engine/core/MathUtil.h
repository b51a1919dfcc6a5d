#pragma once

// Scalar, vector and rotation helpers shared by the whole game.
//
// World frame: metres, Y up, +Z forward, +X right (left-handed). The numbers are plain GLM
// right-handed axis-angle math; read in this frame it means:
//   yaw   (about +Y) by +90 turns +Z into +X,
//   pitch (about +X) by +90 turns +Z into -Y (nose down),
//   roll  (about +Z) by +90 turns +X into +Y.
// Euler angles are degrees applied roll first, then pitch, then yaw: q = qY * qX * qZ.
// Angles read back from a rotation lie in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Tolerance for "is zero" tests on lengths and for Approximately on small values.
inline constexpr float kEpsilon = 1e-6f;

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);

// t is clamped to 0..1.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float v);

// t wrapped into [0, length) (also for negative t); length must be positive.
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);

// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Interpolates along the shorter arc; t clamped; the result is not wrapped (350 -> 10 at 0.5
// gives 360).
float LerpAngle(float a, float b, float t);
// Steps current towards target by at most maxDelta without overshooting.
float MoveTowards(float current, float target, float maxDelta);
// As MoveTowards, along the shorter arc between the two angles in degrees.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Hermite ease between from and to; t clamped.
float SmoothStep(float from, float to, float t);
// Equal within 1e-6 relative to the larger magnitude, or within kEpsilon near zero.
bool Approximately(float a, float b);
// 1 for f >= 0, else -1.
float Sign(float f);

// t is clamped to 0..1.
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistanceDelta);
// v shortened to maxLength if it is longer; maxLength must not be negative.
glm::vec3 ClampMagnitude(glm::vec3 v, float maxLength);
// v without its component along planeNormal (any length); v itself for a zero normal.
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 planeNormal);
// Unsigned angle in degrees, 0..180; 0 if either vector is zero.
float Angle(glm::vec3 from, glm::vec3 to);
// Angle(from, to) carrying the sign of dot(axis, cross(from, to)).
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

// Rotation from Euler angles in degrees: roll (z), then pitch (x), then yaw (y).
glm::quat Euler(glm::vec3 degrees);
glm::quat Euler(float x, float y, float z);
// Euler angles of q, each in [0, 360); pitch is read in -90..90 (stored as 0..90 or 270..360).
// At pitch +-90 yaw and roll turn about the same axis; roll is then reported as 0.
glm::vec3 EulerAngles(glm::quat q);
// Rotation by degrees about axis (any length); identity for a zero axis.
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// Rotation that maps +Z onto forward and +Y as close to up as possible. Identity for a zero
// forward. With forward parallel to up (or a zero up) it is the shortest turn from +Z onto
// forward.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = kUp);
// Spherical interpolation along the shorter path; t clamped.
glm::quat Slerp(glm::quat a, glm::quat b, float t);
// Angle in degrees (0..180) of the rotation that takes a to b.
float Angle(glm::quat a, glm::quat b);
// Turns from towards to by at most maxDegreesDelta; never overshoots, never turns away.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegreesDelta);
// q * v.
glm::vec3 Rotate(glm::quat q, glm::vec3 v);

}  // namespace engine::math
