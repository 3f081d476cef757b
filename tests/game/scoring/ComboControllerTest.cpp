// Combos by wall-clock gaps between line-clearing drops, the bonus, the sounds and the banner.
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/scoring/ComboController.h"
#include "tests/game/scoring/ScoringTestSupport.h"

namespace tenfold {
namespace {

using ComboControllerTest = testing::ScoringScene;

// A null node counts as hidden, so a part that was never made fails its check instead of crashing
// the test.
bool Shown(engine::Node* node) { return node != nullptr && node->activeInHierarchy(); }

TEST_F(ComboControllerTest, GapOfFiveSecondsContinuesTheComboAndOneMoreMillisecondBreaksIt) {
    struct Case {
        std::int64_t gapMs;
        std::int32_t combo;
        std::vector<std::int32_t> awards;
        const char* sound;
    };
    // The limit is inclusive: a gap of 5000 ms makes combo 2 and pays 20, while 5001 ms starts
    // again at combo 1, which pays nothing. Two clears in the same millisecond also count as a
    // combo.
    const Case cases[] = {
        {5000, 2, {20}, "Eat2"},
        {5001, 1, {}, "Eat1"},
        {0, 2, {20}, "Eat2"},
    };
    for (const Case& c : cases) {
        Start(Record(100000, 0, true));  // each case reloads the scene: a fresh combo state
        combo->OnCompleteLine();
        // No frame runs before this check: a first clear plays its sound inside the call, whereas
        // a combo's sound waits for the banner, hence the tick further down.
        EXPECT_EQ(hub->sounds.back(), "Eat1") << "the first clearing drop of the scene";
        hub->scores.clear();

        clock.Advance(c.gapMs);
        combo->OnCompleteLine();
        EXPECT_EQ(combo->curCombo, c.combo) << c.gapMs << " ms";
        EXPECT_EQ(hub->scores, c.awards) << c.gapMs << " ms";
        Frames(1);  // the banner's sound plays when its scale-in starts
        EXPECT_EQ(hub->sounds.back(), c.sound) << c.gapMs << " ms";
        // A broken combo stores its time as well, so the next gap is measured from the latest
        // clear. Ticks leave this clock alone; it moves by Advance.
        EXPECT_EQ(combo->milliseconds, clock.NowUnixMs());
    }
}

TEST_F(ComboControllerTest, ThreeQuickClearsPayTwentyThenThirtyWithRisingSounds) {
    Start(Record(100000, 0, true));
    // Each gap is 3000 ms, so the combo runs 1, 2, 3. The first clear pays nothing, the others 20
    // and 30, which makes the score 50.
    for (int i = 0; i < 3; ++i) {
        combo->OnCompleteLine();
        Frames(1);
        clock.Advance(3000);
    }
    std::vector<std::string> eats;
    for (const std::string& e : hub->sounds) {
        if (e.rfind("Eat", 0) == 0) eats.push_back(e);
    }
    EXPECT_EQ(eats, (std::vector<std::string>{"Eat1", "Eat2", "Eat3"}));
    EXPECT_EQ(hub->scores, (std::vector<std::int32_t>{20, 30}));
    EXPECT_EQ(Live().currentScore, 50);
    EXPECT_EQ(combo->text->text, "Combo 3");
    EXPECT_TRUE(Shown(combo->combo3BG->node()));
    EXPECT_FALSE(Shown(combo->combo2BG->node()));
    EXPECT_FALSE(Shown(combo->combo1BG->node()));

    // A drop that clears nothing (no call) does not reset it; only time does.
    clock.Advance(10'000);
    // The gap is 13 s, since the loop also moved the clock after its last clear.
    combo->OnCompleteLine();
    EXPECT_EQ(combo->curCombo, 1);
}

TEST_F(ComboControllerTest, BannerScalesInWithItsFireworkThenFadesAndHides) {
    Start(Record(100000, 0, true));
    engine::Node* banner = combo->comboUI.get();
    const engine::Vec3 rest = banner->localPosition();
    combo->OnCompleteLine();
    clock.Advance(1000);
    combo->OnCompleteLine();
    engine::Node* bonus = combo->_scoreText.get();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetComponentInChildren<engine::Text>()->text, "+20");
    EXPECT_EQ(bonus->localPosition(), combo->node()->localPosition() - engine::Vec3(0, 300, 0));
    EXPECT_FLOAT_EQ(bonus->localScale().x, 1.5f);

    Frames(1);
    EXPECT_TRUE(Shown(banner));
    EXPECT_LT(banner->localScale().x, 0.2f);
    EXPECT_FALSE(Shown(combo->firework.get()));

    // Counted from the banner's first frame, 1 + 15 ticks are about 0.27 s, past the firework's
    // start at 0.2 s.
    Seconds(0.25);
    EXPECT_TRUE(Shown(combo->firework.get())) << "0.2 s into the scale-in";
    Seconds(0.9);  // 1.15 s
    EXPECT_FLOAT_EQ(combo->text->color.a, 1.f) << "opaque while scaling in";
    Seconds(0.1);
    EXPECT_FLOAT_EQ(banner->localScale().x, 1.f);
    EXPECT_LT(combo->text->color.a, 1.f) << "fading after the scale-in";
    Seconds(0.5);
    EXPECT_FALSE(combo->_scoreText) << "the bonus text is gone after its 1.6 s";
    Seconds(0.7);
    EXPECT_FALSE(Shown(banner));
    EXPECT_EQ(banner->localPosition(), rest);
}

}  // namespace
}  // namespace tenfold
