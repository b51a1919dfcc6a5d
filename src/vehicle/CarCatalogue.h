#pragma once

#include <array>
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/vehiclephysics/VehicleSpec.h"
#include "setup/CarModel.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace vehicle {

// The data every drivable car asset is built from: body proportions, running gear, paint
// schemes and the presentation settings that are keyed by the asset's name.
//
// Car types. A car's type keys its top speed and the AI speed tables, which exist only for
// the six original racers, so every licensed model drives as one of them. All of them have
// a top display speed of 300, which only the Tsunami type gives, so they all take it; they
// still differ in size, mass, power and grip:
//
//   model                      type      top speed  drive
//   Bullet                     Bullet    320        all
//   Tsunami                    Tsunami   300        all
//   Blaze                      Blaze     380        all
//   R18                        R18       400        all
//   Sunstorm                   Sunstorm  340        all
//   Vice                       Vice      360        all
//   FordFiesta                 Tsunami   300        front
//   Porsche911GT3              Tsunami   300        rear
//   BMW328iE36                 Tsunami   300        rear
//   AstonMartinV12VantageGT3   Tsunami   300        rear
//   DodgeViper                 Tsunami   300        rear
//   NissanSkyline              Tsunami   300        all
//   FordMustangGT              Tsunami   300        rear
//   ChevroletChevelleSS        Tsunami   300        rear
//   PlymouthCuda               Tsunami   300        rear
//   AudiR10_1                  Tsunami   300        rear
//   AudiR10_2                  Tsunami   300        rear
struct CarModelData {
    setup::CarModel model;
    // The asset's name; the car root carries it, and the blob shadow finds its scale by it.
    const char* assetName;
    setup::CarModel type;
    float shadowScale;
    float shadowOffset;
    // Width, height and length of the lower body; the cabin sits on top of it.
    glm::vec3 bodySize;
    // Cabin length as a share of the body's, its height, and how far back its centre sits.
    float cabinShare;
    float cabinHeight;
    float cabinSetBack;
    float wheelRadius;
    float mass;
    float maxTorque;
    engine::VehicleSpec::Drive drive;
    // A rear wing on the racers.
    bool wing;
    // The four paint schemes: base colour and stripe colour.
    std::array<engine::Color, 4> paint;
    std::array<engine::Color, 4> stripe;
};

class CarCatalogue {
public:
    static constexpr int kSkinCount = 4;
    // Physics layer of a car's collision body (a restarted car is moved to 28 for a while).
    static constexpr int kCarLayer = 30;
    // Layer of a ghost car (the replayed best lap): it collides with nothing.
    static constexpr int kGhostLayer = 29;
    // How much of a ghost shows.
    static constexpr float kGhostAlpha = 0.45f;
    // The wheel objects of a car and of its ghost, front left first.
    static constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

    // Every model, in CarModel order.
    static std::span<const CarModelData> All();
    // The model's data; a value outside the models gives the Bullet's.
    static const CarModelData& Get(setup::CarModel model);
    // "Cars/Prefabs/" + the asset name.
    static std::string AssetPath(const CarModelData& data);

    // The vehicle spec a model's asset is built with.
    static engine::VehicleSpec SpecFor(const CarModelData& data);
    // Fills root with a drivable car: physics, the input controller, the identity, the blob
    // shadow, the collision body ("Collision") and the mesh parts ("Body", "BodyCabin",
    // "BodyShadow", "Trim", "Wing", wheels "WheelFL" ... each with its "Tyre" mesh).
    static void BuildCar(engine::GameObject& root, const CarModelData& data);
    // "Cars/Prefabs/Ghosts/" + the asset name.
    static std::string GhostAssetPath(const CarModelData& data);
    // Fills root with the see-through look of a model and nothing else: the body, cabin, trim
    // and wing meshes of BuildCar in transparent materials (the first paint washed in ice
    // blue), and the
    // four wheels ("WheelFL" ...) with their tyres. No physics, no identity, no driver: it
    // collides with nothing and no race counts it, on the ghost layer.
    static void BuildGhost(engine::GameObject& root, const CarModelData& data);
    // Skin i of a model: its livery and parts in one small generated picture (CarSkins).
    static std::shared_ptr<engine::Texture> MakeSkin(const CarModelData& data, int skin);

    // Registers the car assets, their ghosts, "Cars/Prefabs/CarResourceManager",
    // "Cars/Prefabs/Skidmarks", "Common/Prefabs/NamePlate", "Common/Prefabs/Shadow" and
    // "Common/Prefabs/ShadowProjector" with the running engine.
    static void RegisterAssets();
};

}  // namespace vehicle
