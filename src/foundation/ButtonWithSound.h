#pragma once

#include <functional>

#include "foundation/Button.h"
#include "foundation/SoundType.h"

// A Button that also plays a menu sound when touched.
class ButtonWithSound : public Button {
public:
    // How buttons play their sound, shared by all of them. The menus' audio control installs
    // it when it starts and empties it when it goes; while it is empty (no audio control yet,
    // headless runs) buttons work silently.
    static inline std::function<void(SoundType)> soundPlayer;

    SoundType type = SoundType::Button;

    void OnTouchDown() override;
};
