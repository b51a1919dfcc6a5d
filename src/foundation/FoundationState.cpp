#include "foundation/FoundationState.h"

#include "foundation/EscapeButtonHandler.h"
#include "foundation/EscapeButtonListener.h"
#include "foundation/PersistentAnchor.h"

void FoundationState::Reset() {
    EscapeButtonHandler::ResetState();
    EscapeButtonListener::ResetState();
    PersistentAnchor::Reset();
}
