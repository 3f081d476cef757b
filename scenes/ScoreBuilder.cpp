/*
 * Assembles the score part of the game screen: score and best-score labels, combo and new-best
 * effects, the new-best glow and the sound sources. Each builder hangs nodes under the given
 * parent, adds the game component that drives them and fills in that component's references. The
 * combo banner and the glow are built at once but hidden, while floating points and the new-best
 * banner are handed over as prefabs, functions that build a new copy per call. Siblings are
 * created back to front, so creation order decides what covers what.
 */
#include "scenes/ScoreBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scoring/ComboController.h"
#include "game/scoring/FireworkBurst.h"
#include "game/scoring/HighScore.h"
#include "game/scoring/NewBestAnimation.h"
#include "game/scoring/NewBestSkinManager.h"
#include "game/scoring/Score.h"
#include "game/scoring/ShapeScoreAnimation.h"
#include "game/shell/GameSoundManager.h"
#include "scenes/SceneKit.h"
#include "scenes/SoundBank.h"
#include "scenes/SoundBankLoader.h"
#include "scenes/art/Art.h"

namespace scenes {
namespace {

using art::Palette;
using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

// The node of a picture that takes no touches.
engine::Node* Picture(engine::Node* parent, const std::string& name, engine::Vec2 size, engine::Vec3 position,
                      engine::SpritePtr sprite, engine::Color color = engine::Color::White()) {
    return AddPicture(parent, name, size, position, std::move(sprite), color)->node();
}

// Fill and border are paired by index, and ComboBanner reads three of each, so both arrays must
// keep at least three entries.
constexpr Color COMBO_RIBBONS[] = {Palette::BLUE, Palette::PURPLE, Palette::PINK};
constexpr Color COMBO_BORDERS[] = {Color::Hex(0x2a55c0), Color::Hex(0x6a2fb8), Color::Hex(0xc22f78)};
constexpr Vec3 SHADOW_OFFSET{3, -4, 0};
constexpr float RIM_WIDTH = 3;
constexpr Color COMBO_BONUS = Color::Hex(0x9ff3ff);  // a light cyan that reads over every block

// Score text is bold and shrinks to its box, so a long number or word gets smaller instead of
// needing a wider layout.
engine::Text* Label(Node* parent, const std::string& name, const std::string& text, float fontSize, Vec2 box,
                    Vec3 position, Color color, engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    engine::TextStyle style;
    style.fontSize = fontSize;
    style.bold = true;
    style.align = align;
    style.shrinkToFit = true;
    return AddTextBox(parent, name, text, box, position, color, style);
}

// Floating points: bold numbers with a dark rim and drop shadow, so they read over any block
// colour. Every label of the copy shows the same "+N".
engine::Prefab PointsTemplate(const char* name, float fontSize, Color color) {
    // The lambda keeps the name as a bare pointer and runs later, so the name must outlive the
    // prefab; the callers pass string literals.
    return [name, fontSize, color] {
        auto root = Node::Create(name);
        const Vec2 box{400, fontSize * 1.4f};
        root->SetSizeDelta(box);
        const Color rim = Palette::BACKGROUND_DEEP.WithAlpha(0.85f);
        // Order matters: the shadow goes first, then four copies of the text shifted 3 units along
        // the diagonals to form the rim, and the coloured number last, on top. The shadow offset
        // is doubled to (6, -8), so it shows beyond the rim.
        Label(root.get(), "Shadow", "+0", fontSize, box, SHADOW_OFFSET * 2, rim.WithAlpha(0.5f));
        for (Vec3 offset : {Vec3{-1, -1, 0}, Vec3{1, -1, 0}, Vec3{-1, 1, 0}, Vec3{1, 1, 0}}) {
            Label(root.get(), "Rim", "+0", fontSize, box, offset * RIM_WIDTH, rim);
        }
        Label(root.get(), "Points", "+0", fontSize, box, {}, color);
        return root;
    };
}

// Sparks of a burst: `count` sprites evenly round a circle, each at its end point.
Node* Burst(Node* parent, const std::string& name, int count, float radius, float px, engine::SpritePtr sprite,
            const Color* colors, int colorCount) {
    Node* burst = parent->CreateChild(name);
    for (int i = 0; i < count; ++i) {
        // The half step keeps sparks off the angle 0: with 10 of them the first sits at 18 degrees
        // and the next at 54.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // Odd sparks are pulled in and made smaller, giving two alternating rings: radius 320 and
        // size 150 become 230.4 and 105. An even count keeps the alternation unbroken where the
        // circle closes.
        const float r = radius * (i % 2 == 0 ? 1.f : 0.72f);
        const float size = px * (i % 2 == 0 ? 1.f : 0.7f);
        // Colours repeat when there are more sparks than colours, so colorCount must be above
        // zero; with 4 colours, spark 5 takes colour 1.
        Picture(burst, "Spark" + std::to_string(i), {size, size}, {std::cos(angle) * r, std::sin(angle) * r, 0}, sprite,
                colors[i % colorCount]);
    }
    burst->AddComponent<tenfold::FireworkBurst>();
    return burst;
}

// The combo banner: a firework behind one of three ribbons and the "Combo N" text.
Node* ComboBanner(Node* parent) {
    // The banner's parts share its centre, with the firework created first so that it stays behind
    // the ribbons and the text.
    Node* banner = parent->CreateChild("ComboUI");
    banner->SetLocalPosition(ScoreLayout::COMBO_BANNER);
    banner->SetSizeDelta(ScoreLayout::COMBO_RIBBON);
    const Color sparks[] = {Palette::GOLD_LIGHT, Palette::CYAN, Palette::PINK, Palette::LIME};
    Burst(banner, "Firework", 14, 320, 150, art::Glow(128, Color::White()), sparks, 4)->SetActive(false);
    const Vec2 ribbon = ScoreLayout::COMBO_RIBBON;
    // The ribbons lie exactly on top of each other under the names Combo1BG to Combo3BG. All start
    // hidden, so one has to be switched on for a background to show.
    for (int i = 0; i < 3; ++i) {
        Picture(banner, "Combo" + std::to_string(i + 1) + "BG", ribbon, {},
                art::RoundedRect(static_cast<int>(ribbon.x), static_cast<int>(ribbon.y), 56, COMBO_RIBBONS[i],
                                 COMBO_BORDERS[i], 8))
            ->SetActive(false);
    }
    // The node name comes from ComboController's own constant, which keeps the two in step; "Combo
    // 2" is just the starting text.
    Label(banner, tenfold::ComboController::COMBO_TEXT, "Combo 2", 84, {ribbon.x - 60, ribbon.y - 20}, {},
          Palette::TEXT_LIGHT);
    banner->SetActive(false);
    return banner;
}

// The new-best banner: a golden ribbon with the trophy, a halo, and a ring of stars that bursts
// half a second in.
engine::Prefab NewBestTemplate() {
    return [] {
        auto root = Node::Create("NewBest");
        root->SetSizeDelta(ScoreLayout::NEW_BEST_RIBBON);
        Picture(root.get(), "Halo", {900, 560}, {}, art::Glow(256, Palette::GOLD_LIGHT.WithAlpha(0.55f)));
        const Color stars[] = {Palette::GOLD_LIGHT, Palette::YELLOW, Color::White()};
        // The stars come after the halo and before the ribbon, so they emerge from behind it. They
        // start inactive, and their name is NewBestAnimation's constant, so renaming must happen
        // there.
        Burst(root.get(), tenfold::NewBestAnimation::FIREWORK_STAR, 10, ScoreLayout::FIREWORK_RADIUS, 72,
              art::Icon("star", 96), stars, 3)
            ->SetActive(false);
        const Vec2 ribbon = ScoreLayout::NEW_BEST_RIBBON;
        Picture(root.get(), "Ribbon", ribbon, {},
                art::RoundedRect(static_cast<int>(ribbon.x), static_cast<int>(ribbon.y), 70, Palette::GOLD,
                                 Palette::GOLD_DARK, 10));
        // The trophy's centre is 40 units above the ribbon's top edge; being 150 high, it overlaps
        // the ribbon by 35 and stands 115 clear of it.
        Picture(root.get(), "Trophy", {150, 150}, {0, ribbon.y / 2 + 40, 0}, art::Icon("trophy", 160));
        Label(root.get(), "Label", "NEW BEST!", 92, {ribbon.x - 70, ribbon.y - 30}, {0, -6, 0}, Palette::TEXT_DARK);
        return root;
    };
}

}  // namespace

// The component sits on the manager node, which stays active, and only the child glow is hidden,
// so showing the glow never depends on a disabled node.
Node* BuildNewBestSkin(Node* parent) {
    Node* manager = parent->CreateChild("NewBestSkinManager");
    Node* skin = Picture(manager, "NewBestSkin", ScoreLayout::NEW_BEST_SKIN_SIZE, ScoreLayout::NEW_BEST_SKIN,
                         art::Glow(256, Palette::GOLD.WithAlpha(0.5f)));
    skin->SetActive(false);
    manager->AddComponent<tenfold::NewBestSkinManager>()->newBestSkin = skin;
    return manager;
}

void BuildScoreLabels(Node* parent) {
    Node* score = parent->CreateChild("Score");
    score->SetLocalPosition(ScoreLayout::SCORE);
    auto* scoreComponent = score->AddComponent<tenfold::Score>();
    scoreComponent->scoreText = Label(score, "ScoreText", "0", ScoreLayout::SCORE_FONT,
                                      {900, ScoreLayout::SCORE_FONT * 1.3f}, {}, Palette::TEXT_LIGHT);

    const Vec2 pill = ScoreLayout::BEST_SCORE_PILL;
    Node* best = Picture(parent, "HighScore", pill, ScoreLayout::BEST_SCORE,
                         art::RoundedRect(static_cast<int>(pill.x), static_cast<int>(pill.y), 42, Palette::PANEL_DARK,
                                          Palette::PANEL_BORDER, 4));
    // The icon's centre is 46 units in from the pill's left edge. The text centre below then comes
    // to 46 / 2 - 8 = 15 for any pill width, and its box starts about where the 60-unit icon ends.
    const float iconX = -pill.x / 2 + 46;
    Picture(best, "Trophy", {60, 60}, {iconX, 0, 0}, art::Icon("trophy", 64));
    auto* bestComponent = best->AddComponent<tenfold::HighScore>();
    bestComponent->highScore =
        Label(best, "HighScoreText", "0", ScoreLayout::BEST_SCORE_FONT, {pill.x - 120, pill.y - 16},
              {(iconX + pill.x / 2) / 2 - 8, 0, 0}, Palette::GOLD_LIGHT);
}

// The banner is a child of the controller's node, so its position adds to COMBO_CONTROLLER; moving
// the controller moves the banner too. The controller is returned for the caller to connect
// further.
tenfold::ComboController* BuildScoreEffects(Node* parent) {
    Node* points = parent->CreateChild("ShapeScoreAnimation");
    points->AddComponent<tenfold::ShapeScoreAnimation>()->scoreText =
        PointsTemplate("LineScore", 76, Palette::GOLD_LIGHT);

    Node* comboNode = parent->CreateChild("ComboController");
    comboNode->SetLocalPosition(ScoreLayout::COMBO_CONTROLLER);
    auto* combo = comboNode->AddComponent<tenfold::ComboController>();
    combo->comboUI = ComboBanner(comboNode);
    combo->scoreText = PointsTemplate("ComboScore", 56, COMBO_BONUS);
    combo->ease = engine::Ease::OutElastic;

    Node* newBest = parent->CreateChild("NewBestAnimation");
    newBest->SetLocalPosition(ScoreLayout::NEW_BEST_BANNER);
    newBest->AddComponent<tenfold::NewBestAnimation>()->newBestObject = NewBestTemplate();
    return combo;
}

Node* BuildGameSoundManager(Node* parent) {
    // The scene does not wait for the sounds: while they are still being made the sources start
    // without clips and a loader hands them over when they are done.
    const SoundBank* bank = SoundBank::TryGet();
    Node* node = parent->CreateChild("GameSoundManager");
    auto* manager = node->AddComponent<tenfold::GameSoundManager>();
    // A loader exists exactly when the bank is not ready, which is what lets addSource use it
    // without a check in the branch that has no bank.
    SoundBankLoader* loader = bank == nullptr ? node->AddComponent<SoundBankLoader>() : nullptr;
    auto addSource = [&](std::string_view name, bool loop) {
        auto* source = node->CreateChild(std::string(name))->AddComponent<engine::AudioSource>();
        source->loop = loop;
        if (bank != nullptr) {
            source->clip = bank->Clip(name);
        } else {
            // The source is marked as waiting and listed with the loader, so both steps belong
            // together for each source without a clip.
            source->clipPending = true;
            loader->sources.emplace_back(source);
        }
        return engine::Ref<engine::AudioSource>(source);
    };
    // Sources are appended in the order of the SoundBank lists, so an index into either vector
    // matches the same index in its list. Effects play once and music loops.
    for (std::string_view name : SoundBank::EFFECTS) manager->SoundAudioSources.push_back(addSource(name, false));
    for (std::string_view name : SoundBank::MUSIC) manager->MusicAudioSources.push_back(addSource(name, true));
    return node;
}

}  // namespace scenes
