#pragma once

#include <map>
#include <string>

#include "support/EngineTest.h"
#include "support/EnvGuard.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

// A headless engine with the services' state reset, a scratch preference store and
// configuration folder, a reachable network, and the loopback server. Project parameters
// come from scratch assets set with ShipParameters (or the game's own assets).
class ServicesTest : public EngineTest {
protected:
    ServicesTest();
    ~ServicesTest() override;

    // The shipped parameters: {"parameters": values} for the platform "Test".
    void ShipParameters(const std::map<std::string, std::string>& values);
    // The player's parameter file in the configuration folder.
    void UserParameters(const std::map<std::string, std::string>& values);
    // Runs paced frames until the condition holds (fails the test if it does not).
    bool RunUntilNetwork(const std::function<bool()>& condition);

    LoopbackServer& server = LoopbackServer::Shared();
    EnvGuard xdgConfig_{"XDG_CONFIG_HOME"};
    TempFolder folder_;
};
