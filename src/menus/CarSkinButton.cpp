/*
 * Acts on touch down, not on release: the sound plays even when no pane is linked, then the pane
 * changes the paint.
 */
#include "menus/CarSkinButton.h"

#include "foundation/ButtonWithSound.h"
#include "menus/CarSelectPane.h"

namespace menus {

void CarSkinButton::OnTouchDown() {
    if (ButtonWithSound::soundPlayer) {
        ButtonWithSound::soundPlayer(SoundType::Button);
    }
    if (control) {
        control->ChangeSkinAction(skinNum);
    }
}

}  // namespace menus
