/*
 * Turns a car choice into a car in the scene. SpawnCar picks the model's resource pack,
 * instantiates its drivable asset, dresses the meshes in body and wheel materials carrying the
 * chosen skin, and then hands the controls to the player or to an AI driver. Create runs Init
 * first, since the shader it settles on is what materials are made from when no base material is
 * set.
 */
#include "vehicle/CarResourceManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/vehiclephysics/CarController.h"
#include "engine/vehiclephysics/CarDynamics.h"
#include "foundation/CreationHelper.h"
#include "foundation/Device.h"
#include "setup/Global.h"
#include "vehicle/Car.h"
#include "vehicle/SparkController.h"
#include "vehicle/SteeringHelper.h"

namespace vehicle {

namespace {

using setup::CarModel;

// The original racers have their wheels and trim painted with the skin as well.
bool SkinsWholeCar(CarModel model) {
    // Relies on the enum order: the original racers come first and Vice is the last of them.
    return static_cast<int>(model) <= static_cast<int>(CarModel::Vice);
}

bool OnCanyon() {
    const auto& race = setup::Global::raceData;
    return race && race->trackInfo && race->trackInfo->track == setup::TrackInfo::Track::Canyon;
}

bool Contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

}  // namespace

CarResourceManager* CarResourceManager::Create(engine::Transform* parent) {
    auto* manager =
        CreationHelper::SpawnLocal<CarResourceManager>(kTemplatePath, parent, glm::vec3(0.0f));
    if (manager != nullptr) {
        manager->Init();
    }
    return manager;
}

void CarResourceManager::Init() {
    // A shader that is already set wins; next comes the one found by name, and the engine's
    // default is the last resort.
    if (defaultCarShader == nullptr) {
        defaultCarShader = engine::Shader::Find(kDefaultShaderName);
    }
    if (defaultCarShader == nullptr) {
        defaultCarShader = engine::Shader::Default();
    }
}

CarResourcePack& CarResourceManager::GetResourcePackForModel(setup::CarModel model) {
    // The pack is returned by reference, so changes made through it reach the manager's own copy.
    // A value that matches no case falls through to the Bullet's pack.
    switch (model) {
        case CarModel::Bullet:
            return bullet;
        case CarModel::Tsunami:
            return tsunami;
        case CarModel::Blaze:
            return blaze;
        case CarModel::R18:
            return r18;
        case CarModel::Sunstorm:
            return sunstorm;
        case CarModel::Vice:
            return vice;
        case CarModel::FordFiesta:
            return fordFiesta;
        case CarModel::Porsche911GT3:
            return porsche911Gt3;
        case CarModel::BMW328iE36:
            return bmw328iE36;
        case CarModel::AstonMartinV12VantageGT3:
            return astonMartinV12VantageGt3;
        case CarModel::DodgeViper:
            return dodgeViper;
        case CarModel::NissanSkyline:
            return nissanSkyline;
        case CarModel::FordMustangGT:
            return fordMustangGT;
        case CarModel::ChevroletChevelleSS:
            return chevroletChevelleSS;
        case CarModel::PlymouthCuda:
            return plymouthCuda;
        case CarModel::AudiR10_1:
            return audiR10_1;
        case CarModel::AudiR10_2:
            return audiR10_2;
    }
    return bullet;
}

std::shared_ptr<engine::Material> CarResourceManager::BodyMaterialFor(
    setup::CarModel model, const std::shared_ptr<engine::Texture>& skin) {
    if (model == CarModel::Porsche911GT3) {
        // One livery for every Porsche, so one material serves them all.
        return porscheBaseBody;
    }
    // Every BMW gets its own copy of the BMW body: sharing one would paint every BMW in the
    // race with the skin of the one spawned last.
    const auto& base = model == CarModel::BMW328iE36 && bmwBaseBody ? bmwBaseBody : baseBodyMat;
    // The copy keeps the skin on this one car; setting it on the base would repaint the others. A
    // BMW without its own base uses the common one.
    auto material = base ? std::make_shared<engine::Material>(*base)
                         : std::make_shared<engine::Material>(defaultCarShader, "CarBody");
    material->SetMainTexture(skin);
    return material;
}

Car* CarResourceManager::SpawnCar(int carID, const setup::CarInfo& carInfo, bool playerCar) {
    // A model outside the catalogue drives the Bullet.
    const auto modelIndex = static_cast<int>(carInfo.model);
    // The check is made on the integer value, so -1 or a number past AudiR10_2 becomes the Bullet
    // before a pack is chosen. The materials below use this corrected model too, not the one in
    // carInfo.
    const CarModel model = modelIndex >= static_cast<int>(CarModel::Bullet) &&
                                   modelIndex <= static_cast<int>(CarModel::AudiR10_2)
                               ? carInfo.model
                               : CarModel::Bullet;
    CarResourcePack& pack = GetResourcePackForModel(model);
    if (!pack.drivableAsset) {
        return nullptr;
    }
    engine::GameObject* root = pack.drivableAsset->Instantiate();
    Car* car = root->GetComponent<Car>();
    if (car == nullptr) {
        return nullptr;
    }
    car->Init(carID, carInfo.name);
    if (auto* sparks = root->GetComponent<SparkController>()) {
        sparks->wallMaterial = wallMaterial;
    }

    std::shared_ptr<engine::Texture> skin;
    // The sign is tested before the cast, because -1 as a size_t would be a huge number. With four
    // skins, 3 is the last valid index; 4 or -1 leaves the skin null and the car is still spawned.
    if (carInfo.skin >= 0 && static_cast<size_t>(carInfo.skin) < pack.skins.size()) {
        skin = pack.skins[static_cast<size_t>(carInfo.skin)];
    }
    std::shared_ptr<engine::Material> bodyMat = BodyMaterialFor(model, skin);
    // The body material can be null for a Porsche, hence the last test. The Mustang keeps the
    // reflection its material came with.
    if (OnCanyon() && model != CarModel::FordMustangGT && bodyMat) {
        bodyMat->SetTexture("_Cube", canyonCubemap);
    }
    // A fresh wheel material for each spawn, so that one car's skin does not show on another's
    // wheels.
    auto wheelMat = baseWheelMat ? std::make_shared<engine::Material>(*baseWheelMat)
                                 : std::make_shared<engine::Material>(defaultCarShader, "CarWheel");
    wheelMat->SetMainTexture(skin);

    const bool skinsWholeCar = SkinsWholeCar(model);
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        const std::string& name = renderer->gameObject().name();
        // This test has to come before the one for "Body": "BodyShadow" contains both words and
        // would otherwise be painted like the bodywork.
        if (Contains(name, "Shadow")) {
            continue;
        }
        if (Contains(name, "Body")) {
            // "BodyCabin" matches as well, so body and cabin share one material. What is left,
            // such as trim, wing and tyres, takes the wheel material on the original racers and
            // keeps the asset's own on the licensed models.
            renderer->SetSharedMaterial(bodyMat);
        } else if (skinsWholeCar) {
            renderer->SetSharedMaterial(wheelMat);
        }
    }

    auto* dynamics = root->GetComponent<engine::CarDynamics>();
    // Skid marks already set on the asset are kept; new ones are made only on hardware that can
    // afford them.
    if (dynamics != nullptr && !dynamics->skidmarks && Device::IsHardwareDecent() &&
        basicSkidmarks) {
        dynamics->skidmarks = basicSkidmarks->Instantiate(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }

    auto* controller = root->GetComponent<engine::CarController>();
    // The flag on the controller and the source of input are set together. A player's car gets the
    // steering helper and no AI driver.
    if (playerCar) {
        if (controller != nullptr) {
            controller->aiControlled = false;
        }
        root->AddComponent<SteeringHelper>();
    } else {
        // The driver comes from a callback, so this code needs no knowledge of the AI's type.
        // Without a callback the driver is null.
        engine::Component* driver = addDriver ? addDriver(*root) : nullptr;
        if (controller != nullptr) {
            controller->aiControlled = true;
            controller->aiDriver = driver;
        }
    }
    return car;
}

}  // namespace vehicle
