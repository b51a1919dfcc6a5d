/*
 * A touch plays the shared button sound and passes trackNum to the pane, skipping whichever of the
 * two is unset.
 */
#include "menus/TrackSelectButton.h"

#include "foundation/ButtonWithSound.h"
#include "menus/TrackSelectPane.h"

namespace menus {

void TrackSelectButton::OnTouchDown() {
    if (ButtonWithSound::soundPlayer) {
        ButtonWithSound::soundPlayer(SoundType::Button);
    }
    if (control) {
        control->SelectTrack(trackNum);
    }
}

}  // namespace menus
