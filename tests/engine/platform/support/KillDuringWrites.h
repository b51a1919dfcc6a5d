#pragma once

#include <functional>

namespace engine::platformtest {

// Crash tests: a child process saves over and over and reports each save it saw confirmed;
// the parent kills it with SIGKILL at an arbitrary point of a save.

// Called by the writing child after a confirmed save; ends the child if the parent is gone.
void ReportSaved(int reportFd, int counter);

// Forks a child that runs writer(reportFd) (which saves forever, reporting each save), waits
// for `confirmations` reports, then kills the child and reaps it. Returns the counter of the
// last report the child wrote before it died (it may have saved on while the kill was on its
// way); a test failure when the child stopped before.
int RunThenKill(const std::function<void(int reportFd)>& writer, int confirmations);

}  // namespace engine::platformtest
