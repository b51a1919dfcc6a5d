#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Material.h"
#include "setup/CarInfo.h"
#include "vehicle/CarResourcePack.h"

namespace engine {
class GameObject;
class PhysicMaterial;
class Shader;
class Texture;
class Transform;
}  // namespace engine

namespace vehicle {

class Car;

// Turns race entries into dressed, driven cars: owns every model's asset and skins and the
// materials the cars are dressed with. One per race scene, under the race controller.
class CarResourceManager : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Cars/Prefabs/CarResourceManager";
    static constexpr const char* kDefaultShaderName = "Mobile/Diffuse";

    CarResourcePack blaze;
    CarResourcePack bullet;
    CarResourcePack r18;
    CarResourcePack sunstorm;
    CarResourcePack tsunami;
    CarResourcePack vice;
    CarResourcePack fordFiesta;
    CarResourcePack porsche911Gt3;
    CarResourcePack bmw328iE36;
    CarResourcePack astonMartinV12VantageGt3;
    CarResourcePack dodgeViper;
    CarResourcePack nissanSkyline;
    CarResourcePack fordMustangGT;
    CarResourcePack chevroletChevelleSS;
    CarResourcePack plymouthCuda;
    CarResourcePack audiR10_1;
    CarResourcePack audiR10_2;

    const engine::Shader* defaultCarShader = nullptr;
    std::shared_ptr<engine::Texture> canyonCubemap;
    engine::TemplatePtr basicSkidmarks;
    std::shared_ptr<engine::Material> baseBodyMat;
    std::shared_ptr<engine::Material> bmwBaseBody;
    std::shared_ptr<engine::Material> porscheBaseBody;
    std::shared_ptr<engine::Material> baseWheelMat;

    // Set by the race: the driver it gives an opponent's car (added to the car; the car's
    // controller follows it), and the track walls' surface for the cars' sparks.
    std::function<engine::Component*(engine::GameObject& car)> addDriver;
    std::shared_ptr<engine::PhysicMaterial> wallMaterial;

    // From its template under parent at local position zero, initialised; null without the
    // template.
    static CarResourceManager* Create(engine::Transform* parent);

    // Fills an empty defaultCarShader ("Mobile/Diffuse", or the default shader where the
    // renderer has no shader of that name).
    void Init();
    CarResourcePack& GetResourcePackForModel(setup::CarModel model);
    // Copies the model's asset into the scene, names it, dresses it and gives it its driver:
    // the player's input for playerCar, else the race's driver (addDriver).
    Car* SpawnCar(int carID, const setup::CarInfo& carInfo, bool playerCar);

private:
    std::shared_ptr<engine::Material> BodyMaterialFor(setup::CarModel model,
                                                      const std::shared_ptr<engine::Texture>& skin);
};

}  // namespace vehicle
