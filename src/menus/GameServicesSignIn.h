#pragma once

namespace menus {

// Stands in for the platform's game-services sign-in (leaderboards and achievements), which the
// desktop has none of: every sign-in attempt answers that the player stays signed out.
class GameServicesSignIn {
public:
    enum class Result { SignedIn, SignedOut };

    static Result SignIn() { return Result::SignedOut; }
};

}  // namespace menus
