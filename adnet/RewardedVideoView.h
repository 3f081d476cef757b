#pragma once
// The full-screen card of a rewarded video: a backdrop that takes every touch, a "video" (our own
// picture with a sun that crosses it as the video plays), a progress bar and a countdown, marked
// "Ad" / "Rewarded video". The close button is there from the start, so a player can always leave
// early; leaving early earns nothing. Playback counts real time and stands still while paused
// (the app is in the background).
//
// Nodes (stable names; the bot and scenario scripts find them):
//   "RewardedVideoCard"    the card (active while the video plays)
//   "RewardedCloseButton"  closes the video early (no reward)
//   "RewardedProgressBar"  bar whose Image fill shows the share watched
//   "RewardedCountdown"    "Reward in N s"
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace adnet {

class RewardedVideoView : public engine::Component {
public:
    static constexpr const char* NODE = "RewardedVideoCard";
    static constexpr const char* CLOSE_BUTTON = "RewardedCloseButton";

    static RewardedVideoView* Build(engine::Node& parent);

    // Plays a video of `seconds`; `onEnded(true)` once it has played to the end (the card closes
    // itself), `onEnded(false)` when the player closes it before. Runs once; the card is hidden
    // first. Opening an open card is ignored.
    void Open(double seconds, std::function<void(bool watched)> onEnded);
    bool isOpen() const { return _open; }
    void SetPaused(bool paused);
    // Seconds played so far (0 when closed).
    double watchedSeconds() const;

    void Update() override;

private:
    void Show(double watched);
    void End(bool watched);

    engine::Ref<engine::Image> _progressFill;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Node> _sun;
    std::function<void(bool)> _onEnded;
    double _seconds = 0;
    double _startedAt = 0;  // Time::realtimeSinceStartup() minus the paused time so far
    double _pausedAt = 0;
    bool _paused = false;
    bool _open = false;
};

}  // namespace adnet
