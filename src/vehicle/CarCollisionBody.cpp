/*
 * Builds the physics shape of a car as one object under its root. Build adds a box the size of the
 * lower body, then a convex mesh whose points HullFor works out from the body and cabin sizes. The
 * link back to the car is a plain pointer, so the car has to outlive this object.
 */
#include "vehicle/CarCollisionBody.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "vehicle/CarCatalogue.h"
#include "vehicle/CarCollider.h"

namespace vehicle {

namespace {
// The hull only needs its points; a fan over them keeps the mesh well-formed.
std::shared_ptr<engine::CollisionMesh> HullFor(glm::vec3 bodySize, glm::vec3 cabinSize,
                                               glm::vec3 cabinCentre) {
    auto hull = std::make_shared<engine::CollisionMesh>();
    const glm::vec3 half = bodySize * 0.5f;
    const glm::vec3 cabinHalf = cabinSize * 0.5f;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the x side and bit 1 the z end: for i = 2, a 2 x 1 x 4 body gives (-1,
        // -0.5, 2) and (-1, 0.5, 2).
        const float sx = (i & 1) ? 1.0f : -1.0f;
        const float sz = (i & 2) ? 1.0f : -1.0f;
        hull->vertices.push_back({sx * half.x, -half.y, sz * half.z});
        hull->vertices.push_back({sx * half.x, half.y, sz * half.z});
        // Only the cabin's top corners are needed, as the convex shape closes the sides down to
        // the body.
        hull->vertices.push_back(cabinCentre +
                                 glm::vec3(sx * cabinHalf.x, cabinHalf.y, sz * cabinHalf.z));
    }
    // Twelve points make ten triangles around vertex 0, the last being 0, 10, 11.
    for (uint32_t i = 1; i + 1 < hull->vertices.size(); ++i) {
        hull->indices.insert(hull->indices.end(), {0, i, i + 1});
    }
    return hull;
}
}  // namespace

engine::GameObject* CarCollisionBody::Build(engine::GameObject& root, const CarModelData& data,
                                            Car& car, glm::vec3 cabinSize, glm::vec3 cabinCentre) {
    auto* collision = engine::GameObject::Create("Collision", &root.transform());
    collision->SetLayer(CarCatalogue::kCarLayer);
    collision->AddComponent<engine::BoxCollider>()->SetSize(data.bodySize);
    auto* hull = collision->AddComponent<engine::MeshCollider>();
    hull->SetConvex(true);
    hull->SetSharedMesh(HullFor(data.bodySize, cabinSize, cabinCentre));
    collision->AddComponent<CarCollider>()->car = &car;
    return collision;
}

}  // namespace vehicle
