/*
 * Clears static state held by several classes, through their own reset functions or by nulling the
 * member directly.
 */
#include "foundation/FoundationState.h"

#include "foundation/ButtonWithSound.h"
#include "foundation/Device.h"
#include "foundation/EscapeButtonHandler.h"
#include "foundation/EscapeButtonListener.h"
#include "foundation/PersistentAnchor.h"
#include "foundation/TouchLock.h"

void FoundationState::Reset() {
    EscapeButtonHandler::ResetState();
    EscapeButtonListener::ResetState();
    // Only the reference is dropped; the anchor object stays with its engine.
    PersistentAnchor::Reset();
    Device::Reset();
    TouchLock::instance = nullptr;
    ButtonWithSound::soundPlayer = nullptr;
}
