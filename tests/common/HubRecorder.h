#pragma once
// Writes down the game's hub events (GameEvents) in the order they are raised, for every suite
// that watches a scene talk through the hub. A fixture names the events it watches; the recorder
// subscribes to them while it is enabled, like any scene component, so it hears an event before
// the components added after it do.
//
// Each event is one line in `events`: "GetScore(4)", "PlaySound(Move)", "GameOver",
// "OnHighScore(120)" or "OnHighScore(900,load)", "OnShowHand", and so on (the name, then the
// arguments that identify it). The arguments that tests compare as values are also kept in typed
// lists below.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace testing_support {

class HubRecorder : public engine::Component {
public:
    struct Sound {
        std::string name;
        float volume = 0;
        bool loop = false;
    };

    explicit HubRecorder(std::vector<std::string> watched) : _watched(std::move(watched)) {
        for (const std::string& name : _watched) {
            if (Find(name) == nullptr) ADD_FAILURE() << "HubRecorder cannot watch " << name;
        }
    }

    std::vector<std::string> events;                       // every watched event, in order
    std::vector<int> scores;                               // GetScore
    std::vector<std::string> sounds;                       // PlaySound names
    std::vector<Sound> played;                             // PlaySound with its volume and loop
    std::vector<std::pair<engine::Vec3, int>> lineScores;  // OnShowCompleteLineScore
    std::vector<int> keysRemoved;                          // OnRotateCompleteAndRemoveKeys
    std::vector<engine::Vec3> handPoints;                  // every position OnShowHand and OnPunchHand carried
    int gameOvers = 0;
    // The best in the live record when OnHighScore arrived (-1 before any, or with no record).
    std::int64_t bestInRecordAtOnHighScore = -1;
    // Sounds left out of `events`, `sounds` and `played` (e.g. the music a load picks).
    std::set<std::string> ignoredSounds;

    int Count(const std::string& line) const {
        return static_cast<int>(std::count(events.begin(), events.end(), line));
    }
    // The lines of the named events only, in order.
    std::vector<std::string> Of(std::initializer_list<std::string_view> names) const {
        std::vector<std::string> out;
        for (const std::string& line : events) {
            const std::string_view name = std::string_view(line).substr(0, line.find('('));
            if (std::find(names.begin(), names.end(), name) != names.end()) out.push_back(line);
        }
        return out;
    }
    void Clear() {
        events.clear();
        scores.clear();
        sounds.clear();
        played.clear();
        lineScores.clear();
        keysRemoved.clear();
        handPoints.clear();
        gameOvers = 0;
        bestInRecordAtOnHighScore = -1;
    }

    void OnEnable() override {
        for (const std::string& name : _watched) {
            if (const Binding* b = Find(name)) b->subscribe(*this);
        }
    }
    void OnDisable() override {
        for (const std::string& name : _watched) {
            if (const Binding* b = Find(name)) b->unsubscribe(*this);
        }
    }

private:
    using Events = tenfold::GameEvents;

    void GetScore(std::int32_t score) {
        scores.push_back(score);
        events.push_back("GetScore(" + std::to_string(score) + ")");
    }
    void PlaySound(const std::string& name, float volume, bool loop) {
        if (ignoredSounds.count(name) != 0) return;
        sounds.push_back(name);
        played.push_back({name, volume, loop});
        events.push_back("PlaySound(" + name + ")");
    }
    void GameOver() {
        ++gameOvers;
        events.push_back("GameOver");
    }
    void OnShowCompleteLineScore(engine::Vec3 position, std::int32_t score) {
        lineScores.emplace_back(position, score);
        events.push_back("OnShowCompleteLineScore(" + std::to_string(score) + ")");
    }
    void OnRotateCompleteAndRemoveKeys(std::int32_t n) {
        keysRemoved.push_back(n);
        events.push_back("OnRotateCompleteAndRemoveKeys(" + std::to_string(n) + ")");
    }
    void OnHighScore(std::int64_t best, bool isInitLoad) {
        events.push_back("OnHighScore(" + std::to_string(best) + (isInitLoad ? ",load)" : ")"));
        const auto& record = tenfold::GameManager::CurrentGameData;
        bestInRecordAtOnHighScore = record ? record->highScore : -1;
    }
    void OnNewBest() { events.push_back("OnNewBest"); }
    void OnNewBestSkin() { events.push_back("OnNewBestSkin"); }
    void OnGameDataLoaded() { events.push_back("OnGameDataLoaded"); }
    void OnShowHand(engine::Vec3 from, engine::Vec3 to) {
        handPoints.push_back(from);
        handPoints.push_back(to);
        events.push_back("OnShowHand");
    }
    void OnPunchHand(engine::Vec3 at) {
        handPoints.push_back(at);
        events.push_back("OnPunchHand");
    }
    void OnHideHand() { events.push_back("OnHideHand"); }
    void OnShowLetsStart() { events.push_back("OnShowLetsStart"); }

    struct Binding {
        std::string_view name;
        void (*subscribe)(HubRecorder&);
        void (*unsubscribe)(HubRecorder&);
    };
#define TENFOLD_HUB_BINDING(event)                                                  \
    Binding {                                                                       \
#event, [](HubRecorder& r) { Events::event.Subscribe(&r, &HubRecorder::event); }, \
            [](HubRecorder& r) { Events::event.Unsubscribe(&r, &HubRecorder::event); } \
    }
    static const Binding* Find(std::string_view name) {
        static const Binding BINDINGS[] = {
            TENFOLD_HUB_BINDING(GetScore),
            TENFOLD_HUB_BINDING(PlaySound),
            TENFOLD_HUB_BINDING(GameOver),
            TENFOLD_HUB_BINDING(OnShowCompleteLineScore),
            TENFOLD_HUB_BINDING(OnRotateCompleteAndRemoveKeys),
            TENFOLD_HUB_BINDING(OnHighScore),
            TENFOLD_HUB_BINDING(OnNewBest),
            TENFOLD_HUB_BINDING(OnNewBestSkin),
            TENFOLD_HUB_BINDING(OnGameDataLoaded),
            TENFOLD_HUB_BINDING(OnShowHand),
            TENFOLD_HUB_BINDING(OnPunchHand),
            TENFOLD_HUB_BINDING(OnHideHand),
            TENFOLD_HUB_BINDING(OnShowLetsStart),
        };
#undef TENFOLD_HUB_BINDING
        for (const Binding& b : BINDINGS) {
            if (b.name == name) return &b;
        }
        return nullptr;
    }

    std::vector<std::string> _watched;
};

}  // namespace testing_support
