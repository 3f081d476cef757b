#pragma once
// Combos: line-clearing drops that follow each other within THRESHOLD ms of wall-clock time.
// The board calls OnCompleteLine once per drop that clears at least one line, before it raises
// the points of the cleared lines. Only time breaks a combo; drops that clear nothing do not.
//
//   first clearing drop in this scene      "Eat1"
//   gap > THRESHOLD (5001 ms and more)     curCombo = 1, "Eat1"
//   gap <= THRESHOLD (5000 ms included)    curCombo += 1, bonus curCombo x 10 (GetScore), the
//                                          floating "+bonus", the banner with "Eat2" (2) or "Eat3"
//
// The banner (comboUI) has the children "Firework", "Combo1BG", "Combo2BG", "Combo3BG" and
// COMBO_TEXT, found by name at Start. Its life: hidden -> scale 0.01 to 1 over 1.2 s (`ease`;
// shown at the start, firework 0.2 s later) -> backgrounds and text fade out over 1.2 s -> hidden
// at its rest position. A new banner kills the running one first.
//
// The combo state lives only in this component: it starts afresh with every scene load.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Node;
class Routine;
class Text;
}  // namespace engine

namespace tenfold {

class ComboController : public engine::Component {
public:
    static inline std::int64_t THRESHOLD = 5000;  // ms
    static constexpr const char* COMBO_TEXT = "ComboText";

    static constexpr float BONUS_DROP = 300;  // units below the controller's local position
    static constexpr float BONUS_SCALE = 1.5f;
    static constexpr float BONUS_RISE = 50;       // units
    static constexpr float BONUS_SECONDS = 1.6f;  // rise; fade in and out take half each
    static constexpr float BANNER_SCALE_SECONDS = 1.2f;
    static constexpr float BANNER_FADE_SECONDS = 1.2f;
    static constexpr float FIREWORK_DELAY = 0.2f;  // s after the banner starts, game time

    // Set by the scene.
    engine::Prefab scoreText;
    engine::Ref<engine::Node> comboUI;
    engine::Ease ease = engine::Ease::OutBack;

    engine::Ref<engine::Node> _scoreText;
    engine::Ref<engine::Node> firework;
    engine::Ref<engine::Image> combo1BG, combo2BG, combo3BG;
    engine::Ref<engine::Text> text;

    std::int64_t milliseconds = 0;  // Unix ms of the last clearing drop; 0 = none yet
    std::int32_t curCombo = 1;

    void OnCompleteLine();
    void UpdateComboUI();
    void ShowScoreAnimation(std::int32_t score);
    void ShowCombo();
    void PlaySound();
    static engine::Node* GetChildWithName(const engine::Node* obj, std::string_view name);

    void Start() override;

private:
    engine::Routine ShowFirework();
    void SetBannerAlpha(float alpha);

    engine::Vec3 _startPosition{};
    engine::Tween _tween;
    engine::Sequence _s;
    engine::RoutineHandle _fireworkRoutine = 0;
};

}  // namespace tenfold
