#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sounds, generated in code at 48 kHz mono on first use and shared after that.
class SoundBank {
public:
    // The engine is two loops recorded at these revs; EngineLayers blends them by rpm.
    static constexpr float kEngineLowRpm = 1500.0f;
    static constexpr float kEngineHighRpm = 4500.0f;

    // Pitch and volume of each engine layer at some revs: each layer is pitched to the revs,
    // and the blend moves from the mellow low loop to the brighter high one with equal power.
    struct EngineLayerMix {
        float lowPitch;
        float lowVolume;
        float highPitch;
        float highVolume;
    };
    static EngineLayerMix EngineLayers(float rpm);

    // A seamless engine loop of about half a second at rpm: firing frequency rpm / 30
    // (a four-cylinder four-stroke) with its harmonics, brighter and noisier as revs rise.
    static AudioClipPtr EngineLoop(float rpm);
    static AudioClipPtr EngineLow();
    static AudioClipPtr EngineHigh();

    // The countdown: a short beep with each digit, a higher and longer one with "GO!".
    static constexpr float kBeepHz = 880.0f;
    static constexpr float kBeepSeconds = 0.15f;
    static constexpr float kGoHz = 1760.0f;
    static constexpr float kGoSeconds = 0.6f;
    static AudioClipPtr CountdownBeep();
    static AudioClipPtr CountdownGo();

    // A scrape against a wall: a hissing burst of high noise.
    static AudioClipPtr Spark();
    // A menu button.
    static AudioClipPtr ButtonClick();
    // Swapping the car in the garage: a rising whoosh.
    static AudioClipPtr CarSwap();
    // The menus' music: a seamless eight-second loop of plucked arpeggios over four chords.
    static AudioClipPtr MenuMusic();
};

}  // namespace engine
