#pragma once

#include "menus/Popup.h"

namespace menus {

// The game-services sign-in prompt of the title. Signing in asks the sign-in service; the
// player staying signed out shows the services-denied popup.
class PopupGPS : public Popup {
public:
    static inline PopupGPS* instance = nullptr;

    PopupGPS();
    void Init();
    void OnDestroy() override;
    // Show or hide the menu scene's prompt, if there is one.
    static void Show();
    static void Hide();
    void ContinueAction();
};

}  // namespace menus
