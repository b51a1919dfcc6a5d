#pragma once

#include <string>

#include "app/HeadlessRun.h"
#include "app/LaunchOptions.h"

namespace app {

// The career's commands on the player's data, without a race: --profile prints the whole
// career as one JSON object (profile, money, cups, every stage's record, what is locked and
// what it costs, statistics, options); --buy opens a season or a car through its lock rule,
// the money taken after the item opened (exit 4 and nothing changed when the money is short);
// --set-name changes the driver name. The data are loaded as at the game's start, so a
// missing, damaged or tampered record reads as its defaults.
class CareerCommands {
public:
    explicit CareerCommands(const LaunchOptions& options) : options_(options) {}
    HeadlessRun::Outcome Run();

    // The career as loaded now (Global::Init has run).
    static std::string ProfileJson();

private:
    HeadlessRun::Outcome Buy(const LaunchOptions::Purchase& purchase);
    HeadlessRun::Outcome SetName(const std::string& name);

    LaunchOptions options_;
};

}  // namespace app
