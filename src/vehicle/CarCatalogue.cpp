/*
 * Holds the table of car models and turns each row into objects the game can spawn: a drivable
 * car, a see-through ghost and a set of skins. RegisterAssets files a builder for each under a
 * resource path, along with those for the resource manager, name plate, blob shadow, skidmarks and
 * shadow projector. BuildCar and BuildGhost both derive their measures through SpecFor and their
 * looks through AddBody, so the two stay the same shape; the car adds drive, collision and
 * control, the ghost only materials and fixed wheels. The order of the table matters, since Get
 * and BuildResourceManager both find models by position.
 */
#include "vehicle/CarCatalogue.h"

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/vehiclephysics/VehicleFactory.h"
#include "vehicle/Car.h"
#include "vehicle/CarBodyMesh.h"
#include "vehicle/CarCollisionBody.h"
#include "vehicle/CarNameDisplay.h"
#include "vehicle/CarResourceManager.h"
#include "vehicle/CarShadowProjector.h"
#include "vehicle/CarSkins.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/ShadowController.h"
#include "vehicle/SparkController.h"

namespace vehicle {

namespace {

using engine::Color;
using setup::CarModel;
using Drive = engine::VehicleSpec::Drive;

constexpr Color kWhite = Color::Rgb(240, 240, 236);
// Also the base of the ghost's tyre colour in BuildGhost, so a change here reaches beyond the
// paint schemes.
constexpr Color kBlack = Color::Rgb(24, 24, 28);
constexpr Color kSilver = Color::Rgb(176, 180, 186);
constexpr Color kRed = Color::Rgb(196, 28, 32);
constexpr Color kYellow = Color::Rgb(242, 196, 24);
constexpr Color kBlue = Color::Rgb(28, 72, 180);
constexpr Color kOrange = Color::Rgb(236, 112, 20);
constexpr Color kGreen = Color::Rgb(24, 128, 64);
constexpr Color kTeal = Color::Rgb(20, 150, 160);
constexpr Color kPurple = Color::Rgb(104, 40, 150);

// clang-format off
const CarModelData kModels[] = {
    {CarModel::Bullet, "CarBullet", CarModel::Bullet, 5.620168f, 0.53f,
     {1.90f, 0.55f, 4.40f}, 0.42f, 0.40f, 0.25f, 0.34f, 1150.0f, 430.0f, Drive::All, true,
     {kRed, kBlack, kWhite, kBlue}, {kWhite, kRed, kRed, kYellow}},
    {CarModel::Tsunami, "CarTsunami", CarModel::Tsunami, 5.620168f, 0.53f,
     {1.86f, 0.58f, 4.30f}, 0.45f, 0.42f, 0.20f, 0.34f, 1200.0f, 400.0f, Drive::All, true,
     {kBlue, kWhite, kYellow, kGreen}, {kWhite, kBlue, kBlack, kWhite}},
    {CarModel::Blaze, "CarBlaze", CarModel::Blaze, 5.515127f, 0.53f,
     {1.92f, 0.52f, 4.45f}, 0.38f, 0.38f, 0.30f, 0.35f, 1100.0f, 470.0f, Drive::All, true,
     {kOrange, kBlack, kRed, kSilver}, {kBlack, kOrange, kWhite, kRed}},
    {CarModel::R18, "CarR18", CarModel::R18, 6.902795f, 0.53f,
     {2.00f, 0.50f, 4.70f}, 0.34f, 0.36f, 0.15f, 0.36f, 1000.0f, 500.0f, Drive::All, true,
     {kSilver, kRed, kBlack, kTeal}, {kRed, kWhite, kSilver, kWhite}},
    {CarModel::Sunstorm, "CarSunstorm", CarModel::Sunstorm, 5.620168f, 0.53f,
     {1.88f, 0.56f, 4.35f}, 0.42f, 0.40f, 0.22f, 0.34f, 1150.0f, 440.0f, Drive::All, true,
     {kYellow, kPurple, kWhite, kBlack}, {kBlack, kYellow, kPurple, kYellow}},
    {CarModel::Vice, "CarVice", CarModel::Vice, 5.620168f, 0.53f,
     {1.90f, 0.54f, 4.40f}, 0.40f, 0.38f, 0.25f, 0.35f, 1120.0f, 460.0f, Drive::All, true,
     {kPurple, kTeal, kBlack, kWhite}, {kTeal, kPurple, kTeal, kBlack}},
    {CarModel::FordFiesta, "CarFordFiesta", CarModel::Tsunami, 5.620168f, 0.53f,
     {1.74f, 0.62f, 3.95f}, 0.55f, 0.50f, 0.10f, 0.31f, 1050.0f, 380.0f, Drive::Front, false,
     {kBlue, kRed, kWhite, kSilver}, {kWhite, kWhite, kBlue, kBlack}},
    {CarModel::Porsche911GT3, "CarPorsche911GT3", CarModel::Tsunami, 5.193834f, 0.5f,
     {1.82f, 0.56f, 4.30f}, 0.45f, 0.44f, 0.15f, 0.34f, 1250.0f, 400.0f, Drive::Rear, true,
     {kWhite, kRed, kYellow, kBlack}, {kRed, kWhite, kBlack, kYellow}},
    {CarModel::BMW328iE36, "CarBMW328iE36", CarModel::Tsunami, 4.979017f, 0.53f,
     {1.72f, 0.62f, 4.40f}, 0.48f, 0.46f, 0.12f, 0.32f, 1300.0f, 380.0f, Drive::Rear, false,
     {kSilver, kBlue, kBlack, kRed}, {kBlue, kWhite, kSilver, kWhite}},
    {CarModel::AstonMartinV12VantageGT3, "CarAstonMartinV12VantageGT3", CarModel::Tsunami,
     5.52245f, 0.53f, {1.90f, 0.56f, 4.50f}, 0.40f, 0.42f, 0.25f, 0.35f, 1250.0f, 420.0f,
     Drive::Rear, true,
     {kGreen, kSilver, kBlack, kOrange}, {kYellow, kGreen, kGreen, kBlack}},
    {CarModel::DodgeViper, "CarDodgeViper", CarModel::Tsunami, 5.226757f, 0.53f,
     {1.92f, 0.54f, 4.45f}, 0.36f, 0.40f, 0.40f, 0.35f, 1350.0f, 440.0f, Drive::Rear, false,
     {kRed, kBlue, kBlack, kWhite}, {kWhite, kWhite, kRed, kBlue}},
    {CarModel::NissanSkyline, "CarNissanSkylineR34", CarModel::Tsunami, 5.620168f, 0.53f,
     {1.78f, 0.60f, 4.50f}, 0.46f, 0.44f, 0.15f, 0.33f, 1300.0f, 410.0f, Drive::All, true,
     {kBlue, kSilver, kBlack, kWhite}, {kSilver, kBlue, kTeal, kBlue}},
    {CarModel::FordMustangGT, "CarFordMustangGT", CarModel::Tsunami, 5.620168f, 0.53f,
     {1.88f, 0.62f, 4.70f}, 0.42f, 0.44f, 0.30f, 0.34f, 1400.0f, 430.0f, Drive::Rear, false,
     {kYellow, kBlack, kRed, kBlue}, {kBlack, kWhite, kWhite, kWhite}},
    {CarModel::ChevroletChevelleSS, "CarChevroletChevelleSS", CarModel::Tsunami, 5.282958f,
     0.53f, {1.90f, 0.62f, 4.90f}, 0.42f, 0.44f, 0.25f, 0.34f, 1450.0f, 440.0f, Drive::Rear,
     false, {kBlack, kOrange, kSilver, kRed}, {kWhite, kBlack, kBlack, kWhite}},
    {CarModel::PlymouthCuda, "CarPlymouthCuda", CarModel::Tsunami, 5.484486f, 0.53f,
     {1.90f, 0.60f, 4.80f}, 0.40f, 0.44f, 0.25f, 0.34f, 1420.0f, 440.0f, Drive::Rear, false,
     {kPurple, kGreen, kOrange, kYellow}, {kBlack, kBlack, kBlack, kBlack}},
    {CarModel::AudiR10_1, "CarAudiR10_1", CarModel::Tsunami, 6.28723f, 0.53f,
     {2.00f, 0.50f, 4.65f}, 0.30f, 0.38f, 0.10f, 0.36f, 1000.0f, 420.0f, Drive::Rear, true,
     {kSilver, kRed, kBlack, kWhite}, {kRed, kSilver, kRed, kBlue}},
    {CarModel::AudiR10_2, "CarAudiR10_2", CarModel::Tsunami, 6.28723f, 0.53f,
     {2.00f, 0.50f, 4.65f}, 0.30f, 0.38f, 0.10f, 0.36f, 1000.0f, 420.0f, Drive::Rear, true,
     {kBlack, kWhite, kBlue, kYellow}, {kSilver, kBlack, kWhite, kBlack}},
};
// clang-format on

// Tyre width, m, and how far the drawn tyre sits outside the wheel's mount, so that it shows
// beside the body.
constexpr float kTyreWidth = 0.3f;
constexpr float kTyreOutset = 0.06f;

// Paint, glass and chrome shine: highlights and the surroundings reflected, as glossy as the
// skin's alpha says.
void Gloss(engine::Material& material) {
    material.SetFloat("_Specular", 1.0f);
}

// Each call makes a new material, so a texture or gloss set on one leaves the others alone.
std::shared_ptr<engine::Material> MakeMaterial(const char* shader, const char* name, Color c) {
    auto material = std::make_shared<engine::Material>(std::string_view(shader), name);
    material->SetColor(c);
    return material;
}

// The position is relative to the parent, which is how a tyre follows its wheel object. The
// material comes as a shared pointer, so callers can dress several parts in one material.
engine::MeshRenderer* AddPart(engine::GameObject& parent, const char* name,
                              std::shared_ptr<engine::Mesh> mesh, glm::vec3 localPosition,
                              std::shared_ptr<engine::Material> material) {
    auto* part = engine::GameObject::Create(name, &parent.transform());
    part->transform().SetLocalPosition(localPosition);
    auto* renderer = part->AddComponent<engine::MeshRenderer>(std::move(mesh));
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

// The materials of a car's visible parts.
struct BodyMaterials {
    // BuildCar and BuildGhost fill this struct by position, and all four fields have the same
    // type, so swapping two of them would compile and dress the wrong parts.
    std::shared_ptr<engine::Material> paint;
    std::shared_ptr<engine::Material> glass;
    // Used for the wing as well as the trim.
    std::shared_ptr<engine::Material> trim;
    std::shared_ptr<engine::Material> tyre;
};

// The cabin on top of the body.
struct CabinShape {
    // The car's origin is the middle of the body box, so the cabin's centre lies half the body's
    // height plus half its own above it. With a body 0.5 m high and a cabin of 0.4 m, the centre
    // is at 0.45 m and the cabin spans 0.25 m to 0.65 m, starting exactly at the body's top. A
    // positive set-back moves it towards the tail, as +Z is forward.
    explicit CabinShape(const CarModelData& data)
        : size{data.bodySize.x * 0.8f, data.cabinHeight, data.bodySize.z * data.cabinShare},
          centre{0.0f, (data.bodySize.y + data.cabinHeight) * 0.5f, -data.cabinSetBack} {}
    glm::vec3 size;
    glm::vec3 centre;
};

// Share of the suspension's rest length a standing car's wheels hang below their mounts.
constexpr float kSettledSuspension = 0.5f;

// The visible body: "Body", "BodyCabin", the soft contact "BodyShadow" when a material for it
// is given, "Trim", the racers' "Wing", then the four wheel objects from makeWheel, each with
// its tyre standing a little outside the mount so that it shows beside the body.
void AddBody(engine::GameObject& root, const CarModelData& data, const engine::VehicleSpec& spec,
             const BodyMaterials& materials, const std::shared_ptr<engine::Material>& bakedShadow,
             const std::function<engine::GameObject*(int wheel)>& makeWheel) {
    // The body, cabin, trim and wing meshes are modelled around the car's origin, so they all go
    // in at zero offset.
    AddPart(root, "Body", CarBodyMesh::Body(data), glm::vec3(0.0f), materials.paint);
    AddPart(root, "BodyCabin", CarBodyMesh::Cabin(data), glm::vec3(0.0f), materials.glass);
    // BuildGhost passes no shadow material, so a ghost gets no contact shadow.
    if (bakedShadow) {
        // Wheel height plus wheel radius is the depth of a tyre's underside with the wheel right
        // at its mount; the patch is placed 5 cm higher than that.
        AddPart(root, "BodyShadow",
                CarBodyMesh::ContactShadow(data, spec.wheelHeight + spec.wheelRadius - 0.05f),
                glm::vec3(0.0f), bakedShadow);
    }
    AddPart(root, "Trim", CarBodyMesh::Trim(data), glm::vec3(0.0f), materials.trim);
    if (data.wing) {
        AddPart(root, "Wing", CarBodyMesh::Wing(data), glm::vec3(0.0f), materials.trim);
    }
    static const char* const kTyreNames[4] = {"TyreFL", "TyreFR", "TyreRL", "TyreRR"};
    // Two meshes serve four wheels: the left pair has its rim facing -X, the right pair +X, so the
    // spokes look outwards on both sides.
    const auto left = CarBodyMesh::Wheel(spec.wheelRadius, kTyreWidth, false);
    const auto right = CarBodyMesh::Wheel(spec.wheelRadius, kTyreWidth, true);
    for (int i = 0; i < 4; ++i) {
        // Even indices are the left wheels, which fits the FL, FR, RL, RR order of the names;
        // makeWheel has to number its wheels the same way.
        const bool leftSide = i % 2 == 0;
        // The object from makeWheel is used at once as the tyre's parent, so makeWheel must not
        // return null. With a track of 1.65 m the mount is 0.825 m from the car's middle, and the
        // outset puts the tyre's origin at 0.885 m.
        AddPart(*makeWheel(i), kTyreNames[i], leftSide ? left : right,
                {leftSide ? -kTyreOutset : kTyreOutset, 0.0f, 0.0f}, materials.tyre);
    }
}

// Goes down the whole tree but leaves the given parent's own layer alone, so the caller sets that
// one itself.
void SetLayerBelow(engine::Transform& parent, int layer) {
    for (engine::Transform* child : parent.children()) {
        child->gameObject().SetLayer(layer);
        SetLayerBelow(*child, layer);
    }
}

void BuildResourceManager(engine::GameObject& root) {
    auto* manager = root.AddComponent<CarResourceManager>();
    // Entry i here belongs to row i of kModels, because the loop below fills both by the same
    // index.
    CarResourcePack* packs[] = {&manager->bullet,        &manager->tsunami,
                                &manager->blaze,         &manager->r18,
                                &manager->sunstorm,      &manager->vice,
                                &manager->fordFiesta,    &manager->porsche911Gt3,
                                &manager->bmw328iE36,    &manager->astonMartinV12VantageGt3,
                                &manager->dodgeViper,    &manager->nissanSkyline,
                                &manager->fordMustangGT, &manager->chevroletChevelleSS,
                                &manager->plymouthCuda,  &manager->audiR10_1,
                                &manager->audiR10_2};
    // This compares only the lengths. Two entries in the wrong order would still compile and give
    // a car another model's template and skins.
    static_assert(std::size(packs) == std::size(kModels));
    for (size_t i = 0; i < std::size(kModels); ++i) {
        // Looks up the template under the path RegisterAssets used, so the cars have to be
        // registered before a manager is built.
        packs[i]->drivableAsset =
            engine::Resources::LoadTemplate(CarCatalogue::AssetPath(kModels[i]));
        // Skins are appended in number order, so a skin's place in the list is the number MakeSkin
        // takes.
        for (int s = 0; s < CarCatalogue::kSkinCount; ++s) {
            packs[i]->skins.push_back(CarCatalogue::MakeSkin(kModels[i], s));
        }
    }
    // A sky-to-rock gradient stands in for the canyon's surroundings in the paint.
    engine::Image sky(8, 48);
    for (int y = 0; y < sky.height(); ++y) {
        // Dividing by the height less one lets the last row reach exactly 1: row 0 is pure rock
        // colour and row 47 of 48 is 47 / 47, pure sky. The image must therefore have more than
        // one row.
        const float t = static_cast<float>(y) / static_cast<float>(sky.height() - 1);
        const Color c = Color::Lerp(Color::Rgb(150, 82, 48), Color::Rgb(150, 196, 236), t);
        for (int x = 0; x < sky.width(); ++x) {
            sky.SetPixel(x, y, c);
        }
    }
    // The image is moved into the texture, so it must not be read after this line.
    manager->canyonCubemap = std::make_shared<engine::Texture>(std::move(sky), "CanyonCube");
    manager->basicSkidmarks = engine::Resources::LoadTemplate("Cars/Prefabs/Skidmarks");
    manager->baseBodyMat = MakeMaterial("Standard", "CarBody", Color::White());
    manager->bmwBaseBody = MakeMaterial("Standard", "BMWBody", Color::White());
    manager->porscheBaseBody = MakeMaterial("Standard", "PorscheBody", Color::White());
    Gloss(*manager->baseBodyMat);
    Gloss(*manager->bmwBaseBody);
    Gloss(*manager->porscheBaseBody);
    // Of the three body materials, only this one is given a texture here, the model's first skin;
    // the other two stay plain white.
    manager->porscheBaseBody->SetMainTexture(
        CarCatalogue::MakeSkin(CarCatalogue::Get(CarModel::Porsche911GT3), 0));
    manager->baseWheelMat = MakeMaterial("Standard", "CarWheel", Color::White());
    Gloss(*manager->baseWheelMat);
}

// The component is given pointers to the two children it works with, the text and the underlay, so
// it need not look them up by name.
void BuildNamePlate(engine::GameObject& root) {
    auto* plate = root.AddComponent<CarNameDisplay>();
    auto* text = engine::GameObject::Create("Text", &root.transform());
    plate->display = text->AddComponent<engine::TextMesh>();
    plate->display->anchor = engine::TextAnchor::MiddleCenter;
    plate->display->alignment = engine::TextAlignment::Center;
    plate->display->characterSize = 0.35f;
    auto* underlay = engine::GameObject::Create("Underlay", &root.transform());
    // A centimetre of depth keeps the plate and the text out of one plane, where they would
    // compete for the same pixels.
    underlay->transform().SetLocalPosition({0.0f, 0.0f, 0.01f});
    underlay->transform().SetLocalScale({0.6f, 0.4f, 1.0f});
    // A dark see-through plate under white text reads over sky, sand and asphalt alike.
    underlay->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Quad(1.0f, 1.0f), MakeMaterial("Unlit/Transparent", "NamePlateUnderlay",
                                                     Color::Rgb(16, 20, 28).WithAlpha(0.7f)));
    plate->underlay = &underlay->transform();
}

void BuildShadow(engine::GameObject& root) {
    // A unit quad laid flat; the car's shadow controller scales it to the car.
    auto* quad = engine::GameObject::Create("ShadowQuad", &root.transform());
    // A quarter turn about X lays the upright quad down, so its local y now runs along the car's
    // length. That is why the scale below has its larger value, 0.8, in y and the width, 0.36, in
    // x.
    quad->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    quad->transform().SetLocalScale({0.36f, 0.8f, 1.0f});
    auto blob = MakeMaterial("Unlit/Transparent", "BlobShadow", Color::White().WithAlpha(0.45f));
    blob->SetMainTexture(CarSkins::SoftShadow());
    quad->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(1.0f, 1.0f), blob);
}

void BuildSkidmarks(engine::GameObject& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->alignment = engine::LineAlignment::Ground;
    // Equal widths at both ends keep the mark from tapering.
    line->startWidth = 0.25f;
    line->endWidth = 0.25f;
    line->SetSharedMaterial(
        MakeMaterial("Unlit/Transparent", "Skidmarks", Color::Black().WithAlpha(0.6f)));
}

}  // namespace

// The span looks straight into the static table, so it stays valid for the whole run and nothing
// is copied.
std::span<const CarModelData> CarCatalogue::All() {
    return kModels;
}

// The model's enum value is used as the row number, so kModels must keep the enum's order and a
// new model needs its row in the matching place. Anything past the end falls back to the first
// row; a negative value does too, since the cast to size_t makes it huge.
const CarModelData& CarCatalogue::Get(setup::CarModel model) {
    const auto index = static_cast<size_t>(model);
    return index < std::size(kModels) ? kModels[index] : kModels[0];
}

// Used both to register a template and to load it, so the two paths can't drift apart.
std::string CarCatalogue::AssetPath(const CarModelData& data) {
    return std::string("Cars/Prefabs/") + data.assetName;
}

// Same asset name in a folder of its own, so a car and its ghost are registered side by side
// without clashing.
std::string CarCatalogue::GhostAssetPath(const CarModelData& data) {
    return std::string("Cars/Prefabs/Ghosts/") + data.assetName;
}

// Fields not set here, such as the wheel height and suspension length that AddBody and BuildGhost
// read, keep the defaults of VehicleSpec.
engine::VehicleSpec CarCatalogue::SpecFor(const CarModelData& data) {
    engine::VehicleSpec spec;
    spec.name = data.assetName;
    spec.mass = data.mass;
    spec.chassisSize = data.bodySize;
    // The axles are spread over 60% of the body's length: 4.40 m gives a wheelbase of 2.64 m.
    spec.wheelBase = data.bodySize.z * 0.6f;
    // Sets each wheel's mount 12.5 cm inside the body's side: a body 1.90 m wide gets a track of
    // 1.65 m.
    spec.trackWidth = data.bodySize.x - 0.25f;
    spec.wheelRadius = data.wheelRadius;
    spec.maxTorque = data.maxTorque;
    spec.drive = data.drive;
    return spec;
}

void CarCatalogue::BuildCar(engine::GameObject& root, const CarModelData& data) {
    const engine::VehicleSpec spec = SpecFor(data);
    root.SetLayer(kCarLayer);

    engine::VehicleFactory::Car parts;
    engine::VehicleFactory::AddDrive(root, spec, parts);

    // Has to exist before the collision body is built, as that step takes the Car.
    auto* car = root.AddComponent<Car>();
    car->type = data.type;
    root.AddComponent<MobileCarController>();
    root.AddComponent<ShadowController>();
    SparkController::AddTo(root, data.bodySize);

    // The asset's own materials; spawning re-dresses the parts by their names. Every part
    // samples the model's skin, so the parts keep their look whichever material they end up
    // with.
    const std::shared_ptr<engine::Texture> skin = CarSkins::Make(data, 0);
    auto paint = MakeMaterial("Standard", "Paint", Color::White());
    paint->SetMainTexture(skin);
    Gloss(*paint);
    auto trim = MakeMaterial("Standard", "CarParts", Color::White());
    trim->SetMainTexture(skin);
    Gloss(*trim);
    auto contact = MakeMaterial("Unlit/Transparent", "BodyShadow", Color::White().WithAlpha(0.5f));
    contact->SetMainTexture(CarSkins::SoftShadow());

    // Feeds only the collision body. The drawn cabin comes from CarBodyMesh, so a change to the
    // proportions in CabinShape has to be matched there or the two will differ.
    const CabinShape cabin(data);
    CarCollisionBody::Build(root, data, *car, cabin.size, cabin.centre);

    // Body and cabin share the paint material; trim, wing and tyres share the other. The lambda
    // holds references to locals, which is sound because AddBody calls it before returning and
    // doesn't keep it.
    AddBody(root, data, spec, {paint, paint, trim, trim}, contact, [&root, &spec](int wheel) {
        return engine::VehicleFactory::AddWheel(root, spec, wheel);
    });
    // Runs last so that it finds the renderers AddBody has just made. The choice goes by name: any
    // part with "Shadow" in its name, such as BodyShadow, casts none, so take care when naming new
    // parts.
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        renderer->castShadows = renderer->gameObject().name().find("Shadow") == std::string::npos;
    }
}

// Builds looks only: no drive, Car component, controller or collision body is added, so the wheels
// are plain objects put where a standing car would have them.
void CarCatalogue::BuildGhost(engine::GameObject& root, const CarModelData& data) {
    const engine::VehicleSpec spec = SpecFor(data);
    root.SetLayer(kGhostLayer);
    const auto seeThrough = [](const char* name, Color c) {
        return MakeMaterial("Unlit/Transparent", name, c.WithAlpha(kGhostAlpha));
    };
    // The car's paint washed in ice blue, so it reads as a ghost and not as a rival.
    const Color ice = Color::Rgb(150, 210, 255);
    // The third argument of each Lerp is the share of ice blue: 0.6 for the paint, so that the
    // model's first colour still shows through, and 0.3 for glass and tyres, which stay darker.
    // The order must follow the fields of BodyMaterials.
    const BodyMaterials materials{
        seeThrough("GhostPaint", Color::Lerp(data.paint[0], ice, 0.6f)),
        seeThrough("GhostGlass", Color::Lerp(Color::Rgb(40, 52, 64), ice, 0.3f)),
        seeThrough("GhostTrim", ice), seeThrough("GhostTyre", Color::Lerp(kBlack, ice, 0.3f))};
    AddBody(root, data, spec, materials, nullptr, [&root, &spec](int wheel) {
        // Where a real car's wheels hang when it stands: the mount, lowered by the settled
        // suspension.
        const bool front = wheel < 2;
        // Same numbering as in AddBody: 0 and 1 are the front pair, even numbers the left side.
        // With a track of 1.65 m and a wheelbase of 2.64 m, wheel 0 stands at x = -0.825 and z =
        // 1.32 plus the offset.
        const bool left = wheel % 2 == 0;
        auto* go = engine::GameObject::Create(CarCatalogue::kWheelNames[wheel], &root.transform());
        go->transform().SetLocalPosition(
            {(left ? -0.5f : 0.5f) * spec.trackWidth,
             -spec.wheelHeight - spec.suspensionRestLength * kSettledSuspension,
             (front ? 0.5f : -0.5f) * spec.wheelBase + spec.wheelBaseOffset});
        return go;
    });
    // Only reaches children that already exist, so it must follow AddBody; a part added later
    // would need its layer set separately.
    SetLayerBelow(root.transform(), kGhostLayer);
}

std::shared_ptr<engine::Texture> CarCatalogue::MakeSkin(const CarModelData& data, int skin) {
    return CarSkins::Make(data, skin);
}

// Must run before anything loads one of these paths.
void CarCatalogue::RegisterAssets() {
    // The builders keep a reference to the row and may run long after this loop. That works
    // because the row lives in the static table; looping over copies would leave the references
    // dangling.
    for (const CarModelData& data : kModels) {
        engine::Resources::RegisterTemplate(
            AssetPath(data),
            std::make_shared<engine::ObjectTemplate>(
                data.assetName, [&data](engine::GameObject& root) { BuildCar(root, data); }));
        engine::Resources::RegisterTemplate(
            GhostAssetPath(data),
            std::make_shared<engine::ObjectTemplate>(
                std::string(data.assetName) + "Ghost",
                [&data](engine::GameObject& root) { BuildGhost(root, data); }));
    }
    engine::Resources::RegisterTemplate(
        "Cars/Prefabs/Skidmarks",
        std::make_shared<engine::ObjectTemplate>("Skidmarks", BuildSkidmarks));
    engine::Resources::RegisterTemplate(
        CarResourceManager::kTemplatePath,
        std::make_shared<engine::ObjectTemplate>("CarResourceManager", BuildResourceManager));
    engine::Resources::RegisterTemplate(
        CarNameDisplay::kTemplatePath,
        std::make_shared<engine::ObjectTemplate>("NamePlate", BuildNamePlate));
    engine::Resources::RegisterTemplate(
        ShadowController::kTemplatePath,
        std::make_shared<engine::ObjectTemplate>("Shadow", BuildShadow));
    // This template is a bare object with a single component, so a lambda does the work of a named
    // builder.
    engine::Resources::RegisterTemplate(
        CarShadowProjector::kTemplatePath,
        std::make_shared<engine::ObjectTemplate>("ShadowProjector", [](engine::GameObject& root) {
            root.AddComponent<CarShadowProjector>();
        }));
}

}  // namespace vehicle
