#include "app/TrackAtmosphere.h"

#include "engine/render/Image.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace app {
namespace {

using engine::Color;
using Track = setup::TrackInfo::Track;
using Backdrop = TrackAtmosphere::Backdrop;

constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

// Square of the ground in front of the camera that gets sun shadows, metres.
constexpr float kShadowSquareMetres = 70.0f;

// clang-format off
const TrackAtmosphere kMonza{
    Rgb(58, 118, 206), Rgb(182, 208, 232), Rgb(120, 138, 110), Rgb(255, 244, 220), 1.05f,
    {48.0f, -35.0f}, Rgb(150, 170, 200), Rgb(96, 92, 80), 180.0f, 1100.0f, Backdrop::Hills,
    Rgb(78, 104, 70), Rgb(120, 146, 150), 90.0f};
const TrackAtmosphere kCanyon{
    Rgb(70, 124, 196), Rgb(226, 200, 170), Rgb(150, 110, 80), Rgb(255, 226, 180), 1.1f,
    {40.0f, 60.0f}, Rgb(170, 150, 140), Rgb(120, 80, 56), 160.0f, 1000.0f, Backdrop::Mountains,
    Rgb(150, 92, 60), Rgb(186, 150, 130), 260.0f};
const TrackAtmosphere kCountry{
    Rgb(80, 136, 210), Rgb(196, 216, 226), Rgb(110, 130, 96), Rgb(255, 240, 214), 1.0f,
    {42.0f, 150.0f}, Rgb(150, 172, 196), Rgb(90, 96, 70), 150.0f, 900.0f, Backdrop::Hills,
    Rgb(70, 100, 62), Rgb(118, 146, 150), 110.0f};
const TrackAtmosphere kDesert{
    Rgb(70, 132, 210), Rgb(226, 212, 188), Rgb(200, 170, 120), Rgb(255, 240, 214), 0.85f,
    {52.0f, -120.0f}, Rgb(120, 118, 124), Rgb(112, 92, 70), 250.0f, 1600.0f, Backdrop::Dunes,
    Rgb(214, 170, 110), Rgb(226, 200, 162), 70.0f};
const TrackAtmosphere kTest{
    Rgb(96, 128, 170), Rgb(196, 204, 212), Rgb(120, 126, 118), Rgb(240, 240, 236), 0.95f,
    {55.0f, 20.0f}, Rgb(160, 166, 176), Rgb(100, 100, 96), 150.0f, 900.0f, Backdrop::Hills,
    Rgb(92, 110, 92), Rgb(140, 154, 160), 70.0f};
// clang-format on

// What shiny cars reflect: the ground, a bright band at the horizon, the sky above.
std::shared_ptr<engine::Texture> Surroundings(const TrackAtmosphere& a) {
    engine::Image image(2, 32);
    for (int y = 0; y < image.height(); ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(image.height() - 1);
        Color c;
        if (t < 0.47f) {
            c = Color::Lerp(a.ground * 0.5f, a.ground, t / 0.47f);
        } else if (t < 0.53f) {
            c = Color::Lerp(a.horizon, Color::White(), 0.5f);
        } else {
            c = Color::Lerp(a.horizon, a.zenith, (t - 0.53f) / 0.47f);
        }
        image.SetPixel(0, y, c);
        image.SetPixel(1, y, c);
    }
    auto texture = std::make_shared<engine::Texture>(std::move(image), "Surroundings");
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    return texture;
}

}  // namespace

const TrackAtmosphere& TrackAtmosphere::For(Track track) {
    switch (track) {
        case Track::Monza:
            return kMonza;
        case Track::Canyon:
            return kCanyon;
        case Track::Country:
            return kCountry;
        case Track::Desert:
            return kDesert;
        case Track::Test:
            return kTest;
    }
    return kMonza;
}

void TrackAtmosphere::Apply(const TrackAtmosphere& a) {
    using engine::RenderSettings;
    RenderSettings::skyGradient = true;
    RenderSettings::skyColor = a.zenith;
    RenderSettings::skyHorizonColor = a.horizon;
    RenderSettings::skyGroundColor = a.ground;
    RenderSettings::sunColor = a.sunColor;
    RenderSettings::ambientLight = a.ambientSky;
    RenderSettings::ambientGroundLight = a.ambientGround;
    RenderSettings::fog = true;
    RenderSettings::fogMode = engine::FogMode::Linear;
    RenderSettings::fogColor = a.horizon;
    RenderSettings::fogStartDistance = a.fogStartMetres;
    RenderSettings::fogEndDistance = a.fogEndMetres;
    RenderSettings::shadowDistance = kShadowSquareMetres;
    RenderSettings::shadowMapSize = 768;
    RenderSettings::shadowStrength = 0.65f;
    RenderSettings::smoothEdges = true;
    RenderSettings::environment = Surroundings(a);
}

}  // namespace app
