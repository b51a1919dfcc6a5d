/*
 * The sound follows the scheduling and plays even without a live control.
 */
#include "foundation/ButtonWithSound.h"

void ButtonWithSound::OnTouchDown() {
    Button::OnTouchDown();
    if (soundPlayer) {
        soundPlayer(type);
    }
}
