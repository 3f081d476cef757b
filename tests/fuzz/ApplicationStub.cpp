// The fuzz programs link the save code without the engine: this stands in for the data folder
// part of engine::Application, which the save code names but the reader never calls.
#include <string>
#include <utility>

#include "engine/Application.h"

namespace engine {
namespace {
std::string gDataPath = ".";
}
const std::string& Application::persistentDataPath() { return gDataPath; }
void Application::SetPersistentDataPath(std::string path) { gDataPath = std::move(path); }
}  // namespace engine
