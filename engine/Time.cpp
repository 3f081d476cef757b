/*
 * Forwards to the time state of the current engine, so nothing is stored here and the values
 * follow whichever engine is current.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
double Time::time() { return Engine::Current().time().time; }
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
long long Time::frameCount() { return Engine::Current().time().frameCount; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// Clamped so game time cannot run backwards: -0.5 becomes 0, 2 stays 2.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }

}  // namespace engine
