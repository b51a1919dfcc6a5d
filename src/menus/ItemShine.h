#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/EventDelegate.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace menus {

// The highlights of a menu item, drawn by its renderer's material (the "UI/Shine" shader):
//
// - the light sweep: "_Progress" runs from 0 to 1.4 over shineTime, then rests at -0.4 (off
//   the item) for shineTime and runs again, unless `stop` asks for one sweep; it starts only
//   while parentObj is active;
// - the tap pulse: "_Amp" rises from 1 to 2 over selectShineTime and falls back over the same
//   time; a one-off pulse then raises afterShineEvent and drops the one-shot selections of the
//   item's SelectMode, a looping pulse starts again;
// - grey for locked items: "_Grayscale" 1 (SetColor), a 1 s fade to grey (SetGraySmooth), and
//   back to colour over the unlock's 0.35 s (SetColorSmooth).
//
// Every step is on the game clock, one value per frame.
class ItemShine : public engine::Component {
public:
    static constexpr float kSweepEnd = 1.4f;
    static constexpr float kSweepParked = -0.4f;
    static constexpr float kGrayFadeSeconds = 1.0f;
    static constexpr float kColorFadeSeconds = 0.35f;

    // Scene settings.
    float shineTime = 1.0f;
    bool stop = false;
    engine::Ref<engine::GameObject> parentObj;
    float selectShineTime = 0.15f;
    bool selectShineLooped = false;
    bool loopSelectShineOnCreation = false;

    // Raised when a one-off tap pulse ends.
    EventDelegate<> afterShineEvent;

    ItemShine();
    void Start() override;

    void StartShining();
    void StopShining();
    void SelectShineStart();
    void SelectShineStop();
    void AfterShine();
    // "_Grayscale" at once: 1 grey, 0 colour.
    void SetColor(float value);
    void SetGraySmooth();
    void SetColorSmooth();

    // The material the effects drive (the renderer's own copy); null without a renderer.
    engine::Material* EffectMaterial();

private:
    engine::Routine Sweep();
    engine::Routine SelectShineRise();
    engine::Routine SelectShineFall();
    engine::Routine GrayFade();
    engine::Routine ColorFade();
    void SetFloat(const char* name, float value);
};

}  // namespace menus
