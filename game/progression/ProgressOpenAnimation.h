#pragma once
// What the chest and cup opening animations share: a big copy of the icon flies from its place on
// the level bar to centerPosition, opens, bursts key icons that fly to the key counter, and
// grants the keys through OnAddKey when the key flight ends.
//
// Timeline of one opening (game time, from the event):
//   0                 copy made under followObject at the start position, scale 0.01, closed look
//   fly-in            scale to 3 and move to centerPosition together; at the end "Reward2" plays
//   opening           the light turns half a turn; at its start the open look shows and the
//                     keys burst (their flight lasts 0.75 s, then OnAddKey(keys) is raised)
//   fade-out (1 s)    the light turns on and fades, the open look fades; then the copy goes
//
// Rewards are never lost and never granted twice:
//   - every opening owns its copy, its key icons and its reward, so an event that comes while
//     another opening still runs plays beside it and both grant;
//   - the reward is fixed when the event comes (base x the level it belongs to), so a level that
//     changes during the flight (a jump to the next level, the game's end resetting it to 1) does
//     not change what the chest or cup was worth;
//   - when the component is destroyed (a scene change, the app quitting) with a reward not yet
//     granted, that reward is added to the record at once through GameManager::OnAddKey, which
//     saves. The record already counts the score that opened the chest, so the next load passes
//     over it silently; granting now is the only moment left to pay it.
//
// Key icons shown are capped at MAX_KEY_ICONS; the grant is the whole reward.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace tenfold {

class ProgressOpenAnimation : public engine::Component {
public:
    static constexpr float START_SCALE = 0.01f;
    static constexpr float OPEN_SCALE = 3;
    static constexpr float FADE_SECONDS = 1;
    static constexpr int MAX_KEY_ICONS = 30;
    // One key icon: a burst up from centerPosition, then the flight to the key counter.
    static constexpr float KEY_BURST_DELAY = 0.025f;
    static constexpr float KEY_BURST_SECONDS = 0.3f;
    static constexpr engine::Vec3 KEY_BURST_RISE{0, 50, 0};
    static constexpr float KEY_BURST_SCALE = 3;
    static constexpr float KEY_FLIGHT_DELAY = 0.05f;
    static constexpr float KEY_FLIGHT_SECONDS = 0.7f;
    static constexpr float KEY_ARRIVAL_SCALE = 0.7f;

    // Set by the scene.
    engine::Ref<engine::Node> followObject;  // the copies are made under it
    engine::Vec3 centerPosition{};           // local, under followObject
    engine::Prefab key;
    engine::Ref<engine::Node> targetKeyObject;  // the key counter's icon

    // Openings whose copy is still on screen.
    std::size_t runningCount() const { return _openings.size(); }
    // Keys of openings not granted yet.
    std::int64_t pendingKeys() const;

    void OnDestroy() override;

protected:
    // The names and times that tell a chest from a cup.
    struct Look {
        std::string notOpen;
        std::string opened;
        float flyInSeconds = 1;
        float openSeconds = 1;
    };
    struct Opening {
        engine::Ref<engine::Node> object;
        engine::Ref<engine::Node> notOpen;
        engine::Ref<engine::Node> opened;
        engine::Ref<engine::Node> lightBack;
        std::vector<engine::Ref<engine::Node>> keyObjects;
        std::int32_t numberKey = 0;
        std::int32_t level = 0;  // the level the reward belongs to
        std::int64_t keys = 0;   // numberKey x level
        bool granted = false;
    };

    explicit ProgressOpenAnimation(Look look) : _look(std::move(look)) {}

    // Starts one opening of a copy of `icon` at `start` (local, under followObject).
    void Play(const engine::Prefab& icon, engine::Vec3 start, std::int32_t numberKey, std::int32_t level);
    // The opening step begins (the open look is shown, the keys burst).
    virtual void OnOpening(Opening& /*opening*/) {}
    // The copy of a finished opening has been destroyed.
    virtual void OnFinished() {}
    virtual const char* Name() const = 0;

private:
    void JustOpenChest(const std::shared_ptr<Opening>& opening);
    void ShowKeyAnimation(const std::shared_ptr<Opening>& opening);
    void Grant(Opening& opening);
    void Finish(const std::shared_ptr<Opening>& opening);

    Look _look;
    std::vector<std::shared_ptr<Opening>> _openings;
};

}  // namespace tenfold
