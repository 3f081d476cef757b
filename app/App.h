#pragma once
// The whole program behind main(): parses the command line, prepares the data folder, the log,
// settings and preferences, picks the backend (window or headless), registers the scenes, and
// runs the frame loop, a scenario script or a headless screenshot.
#include <string>
#include <vector>

namespace app {

// Returns the process exit code: 0 success, 1 runtime failure (script expectation, no video, no
// font), 2 bad command line or malformed script.
int RunApp(const std::vector<std::string>& args);

}  // namespace app
