#pragma once

#include <memory>

namespace engine {
class Mesh;
}

namespace vehicle {

struct CarModelData;

// The drawn shapes of a car, built from the catalogue's proportions and the model's body
// style: a lofted body with rounded shoulders, a bonnet and tail that slope as the style
// wants, lights and a grille on its ends; a cabin with raked screens; a rear wing; a front
// splitter and rear diffuser; tyres with a spoked rim on their outer face; and a soft contact
// shadow. Everything samples the car's skin (see CarSkins). The car's origin is the centre
// of its body box, +Z forward.
class CarBodyMesh {
public:
    enum class Style { Racer, Prototype, GrandTourer, Muscle, Hatch };

    static Style StyleOf(const CarModelData& data);

    static std::shared_ptr<engine::Mesh> Body(const CarModelData& data);
    static std::shared_ptr<engine::Mesh> Cabin(const CarModelData& data);
    static std::shared_ptr<engine::Mesh> Wing(const CarModelData& data);
    static std::shared_ptr<engine::Mesh> Trim(const CarModelData& data);
    // A wheel on its axle (X); the rim faces +X when outerRight, else -X.
    static std::shared_ptr<engine::Mesh> Wheel(float radius, float width, bool outerRight);
    // A flat patch lying on the ground `drop` metres under the car's origin.
    static std::shared_ptr<engine::Mesh> ContactShadow(const CarModelData& data, float drop);
};

}  // namespace vehicle
