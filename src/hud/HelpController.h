#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace hud {

class HelpPedals;
class HelpSteering;
class UIControl;

// The tutorial race's three help cards: pedals, then steering, then the car reset.
//
// The race controller opens the pedals card (Init, then HelpPedalsStart) 7 s into the start
// sequence. A tap closes the showing card (CloseHelp): after the pedals card the steering card
// opens kSteeringDelaySeconds later, after the steering card the reset card
// kResetDelaySeconds later, after the reset card the race just runs on.
//
// While a card shows: the sound is muted through the options (both volumes 0, remembered and
// put back when the card closes), the pause panel is closed, the clock runs at timePauseScale
// of its speed (the scale before is remembered in oldTimeScale and put back), the dark
// underlay lies behind the card and the back button does nothing
// (EscapeButtonHandler::canShowPause). A card opened while one shows keeps the first
// remembered scale and volumes; a close with no card showing changes nothing. If the card's
// scene goes away while a card shows (the race left, the game closed), the volumes, the clock
// and the back button are put back all the same, so the player's settings never stay at 0.
class HelpController : public engine::Component {
public:
    static constexpr float timePauseScale = 1e-5f;
    static constexpr float kSteeringDelaySeconds = 3.0f;
    static constexpr float kResetDelaySeconds = 5.0f;
    // The clock scale a card put aside.
    static inline float oldTimeScale = 1.0f;

    // Scene settings.
    engine::Ref<engine::GameObject> helpPedalsObj;
    engine::Ref<engine::GameObject> helpSteeringObj;
    engine::Ref<engine::GameObject> helpResetObj;
    engine::Ref<HelpPedals> helpPedals;
    engine::Ref<HelpSteering> helpSteering;
    engine::Ref<engine::GameObject> underlay;
    engine::Ref<UIControl> uiControl;

    // The volumes a card put aside.
    float musicVolume = 0.0f;
    float soundVolume = 0.0f;

    HelpController();
    void OnDestroy() override;

    // Shows the underlay.
    void Init();
    void HelpPedalsStart();
    // Called by name.
    void HelpSteeringStart();
    void HelpReset();
    // The tap on the showing card.
    void CloseHelp();
    void CloseHelpPedals();
    void CloseHelpSteering();
    void CloseHelpReset();
    void StopSound();
    void RestartSound();

    // Whether a card is showing.
    bool CardShowing() const;

private:
    void OpenCard(engine::GameObject* card);
    void CloseCard(engine::GameObject* card);

    bool muted_ = false;
    bool clockHeld_ = false;
};

}  // namespace hud
