#pragma once

#include "menus/Popup.h"

namespace menus {

// The rating window of the menus: "do you like the game?" with five stars and a "later". One
// to three stars are a low rating, four or five a high one, which also opens the review page
// (through the browser opener, which only takes a well-formed web address); "later", and the
// back button, put the question off. Every answer goes to the game's rater (StandardRater),
// which stores it and decides whether to ask again; the window then closes.
class PopupRater : public Popup {
public:
    static constexpr int kHighStars = 4;

    PopupRater();

    void Open();
    void Later();
    void Rate(int stars);
    void CancelAction() override { Later(); }
};

}  // namespace menus
