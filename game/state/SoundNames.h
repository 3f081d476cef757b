#pragma once
// The names and volumes under which sounds are requested through the hub's PlaySound event.
// The sound player (game/shell/GameSoundManager) plays them; every requester uses these
// constants. They live beside the hub, not beside the player, so that any subsystem may name a
// sound without including another subsystem's component.
namespace tenfold::SoundNames {

inline constexpr float SOUND_VOLUMN = 1.0f;  // effects
inline constexpr float MUSIC_VOLUMN = 1.0f;  // music
inline constexpr const char* NORMAL_BG = "Background";
inline constexpr const char* NEW_BEST_BG = "BGNewBest";

}  // namespace tenfold::SoundNames
