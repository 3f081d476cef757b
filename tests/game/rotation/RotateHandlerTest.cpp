// The rotate button in a real headless game screen: rotate mode by tapping, charges used only by
// turned pieces that land, the last charge, the disabled button and charges coming back.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/rotation/RotateHandler.h"
#include "tests/game/rotation/RotationTestSupport.h"

namespace tenfold {
namespace {

using State = RotateHandler::State;

// Slots 0 to 2 are the tray and slot 3 is the hold slot, which is why the loops here run to 4.
struct RotateHandlerTest : testing::RotationFixture {
    bool AnyPieceInRotateMode() const {
        for (int i = 0; i < 4; ++i)
            if (InRotateMode(i)) return true;
        return false;
    }
    // Counts from the recorder's last Clear, or from the start of the scene if there was none.
    int ButtonSounds() const {
        return static_cast<int>(std::count(recorder->sounds.begin(), recorder->sounds.end(), "Button"));
    }
    // Every tap reaches the engine before a single frame runs.
    void TapsInOneFrame(int taps) {
        for (int i = 0; i < taps; ++i) {
            for (auto type : {engine::InputEventType::PointerDown, engine::InputEventType::PointerUp}) {
                engine::InputEvent e;
                e.type = type;
                e.screen = engine->viewport().CanvasToScreen(ButtonPoint());
                engine->InjectEvent(e);
            }
        }
        engine->Tick();
    }
};

TEST_F(RotateHandlerTest, TapsSwitchRotateModeAndLeavingItUndoesEveryTurnForFree) {
    Start({{}, {"Shape6.1", "Shape1", "Shape4", "Shape9.1"}}, 3);
    EXPECT_EQ(ButtonState(), State::Normal);
    EXPECT_EQ(Look(), "NormalImage");
    EXPECT_EQ(Count(), "3");

    TapButton();
    EXPECT_EQ(ButtonState(), State::Clicked);
    EXPECT_EQ(Look(), "ClickedImage");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(InRotateMode(i)) << "slot " << i;
    EXPECT_EQ(ButtonSounds(), 1);

    // One piece from the tray and the one in the hold slot, so that undoing the turns is checked
    // in both places.
    TurnTap(0);
    TurnTap(3);
    ASSERT_TRUE(Turned(0));
    ASSERT_TRUE(Turned(3));

    TapButton();
    EXPECT_EQ(ButtonState(), State::Normal);
    EXPECT_EQ(Look(), "NormalImage");
    EXPECT_FALSE(AnyPieceInRotateMode());
    EXPECT_EQ(NameOf(Slot(0)), "Shape6.1");
    EXPECT_EQ(NameOf(Slot(3)), "Shape9.1") << "the hold-slot piece goes back too";
    // The name shows that the shape is back, the angle that the picture is. Either could be
    // restored without the other.
    EXPECT_EQ(Slot(3).node()->localRotation(), 0);
    EXPECT_EQ(Count(), "3");
    EXPECT_EQ(ChargesInRecord(), 3);
    // No use of a charge was announced either: turning costs nothing until a turned piece lands.
    EXPECT_TRUE(recorder->keysRemoved.empty());
}

TEST_F(RotateHandlerTest, LeavingRotateModeDuringAQuarterTurnUndoesThatTurnToo) {
    Start({{}, {"Shape6.1", "Shape1", "Shape4", std::nullopt}}, 3);
    TapButton();
    // A plain tap, with no wait for the turn to end, so the next tap on the button catches the
    // piece in motion.
    Tap(Home(0));
    // A quarter turn ends at -90 degrees, so an angle above that means it has not finished.
    ASSERT_TRUE(Slot(0).node()->localRotation() > -90) << "the turn is still under way";
    Tap(ButtonPoint());
    // Long enough for the interrupted turn to have run out. If it were still alive, its end would
    // turn the piece after the reset and the checks below would see it.
    Seconds(0.4);
    EXPECT_EQ(ButtonState(), State::Normal);
    EXPECT_EQ(NameOf(Slot(0)), "Shape6.1");
    EXPECT_FALSE(Turned(0)) << "a turned piece outside rotate mode would cost a charge unasked";
    EXPECT_EQ(Slot(0).node()->localRotation(), 0);
}

TEST_F(RotateHandlerTest, OnlyATurnedPieceThatLandsUsesACharge) {
    Start({{}, {"Shape4", "Shape7.1", "Shape8.1", std::nullopt}}, 2);
    TapButton();

    DragTo(0, 0, 0);
    EXPECT_EQ(Count(), "2") << "never turned";

    // Four quarter turns bring Shape7.1 back to itself. What counts is whether the piece differs
    // from the one dealt, not how often it was tapped.
    for (int i = 0; i < 4; ++i) TurnTap(1);
    ASSERT_EQ(NameOf(Slot(1)), "Shape7.1");
    DragTo(1, 5, 0);
    EXPECT_EQ(Count(), "2") << "turned a full cycle back to its dealt shape";
    // The cells of the first two pieces. Shape8 adds its four below, which makes 13, so a drop
    // that did not land cannot pass for a free one.
    ASSERT_EQ(Occupied().size(), 9u);

    TurnTap(2);
    ASSERT_EQ(NameOf(Slot(2)), "Shape8.2");
    DragTo(2, 9, 5);
    EXPECT_EQ(Occupied().size(), 13u);
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(ChargesInRecord(), 1);
    // Read back from the file, since the live record alone would not show that the drop saved it.
    EXPECT_EQ(ReadSave().numberOfRotation, 1) << "the drop saves the used charge";
    EXPECT_EQ(ButtonState(), State::Clicked) << "a charge is left: rotate mode stays on";
}

TEST_F(RotateHandlerTest, TheLastChargeEndsRotateModeAndTheDisabledButtonIgnoresTaps) {
    Start({{}, {"Shape8.1", "Shape6.1", "Shape1", "Shape9.1"}}, 1);
    TapButton();
    TurnTap(0);
    // Slots 1 and 3 stay turned but are not dropped. The last charge must undo them, or they would
    // be left turned with no charge to pay for them.
    TurnTap(1);
    TurnTap(3);

    DragTo(0, 0, 0);
    // Shape8.1 turned once covers the four neighbouring cells 0 to 3. Were the piece reset before
    // it was placed, it would land in its dealt form and fill other cells.
    EXPECT_EQ(Occupied(), (std::vector<int>{0, 1, 2, 3})) << "lands turned, though the last charge resets the pieces";
    EXPECT_EQ(recorder->scores, (std::vector<int>{4}));
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(ButtonState(), State::Disable);
    EXPECT_EQ(Look(), "DisableImage");
    EXPECT_FALSE(AnyPieceInRotateMode());
    EXPECT_EQ(NameOf(Slot(1)), "Shape6.1");
    EXPECT_EQ(NameOf(Slot(3)), "Shape9.1");
    EXPECT_FALSE(Turned(1));
    EXPECT_FALSE(Turned(3));
    // Starts at 1, because the piece of slot 0 has just landed.
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(IconShown(i)) << "slot " << i;
        EXPECT_FALSE(IconSpinning(i)) << "slot " << i;
    }
    EXPECT_EQ(ReadSave().numberOfRotation, 0);

    // Drops the sound of the first tap, so that the count of 0 below speaks for the disabled
    // button alone.
    recorder->Clear();
    TapButton();
    TapButton();
    EXPECT_EQ(ButtonState(), State::Disable);
    EXPECT_EQ(Look(), "DisableImage");
    EXPECT_FALSE(AnyPieceInRotateMode());
    EXPECT_EQ(ButtonSounds(), 0);
    EXPECT_EQ(rotation.button->localScale(), engine::Vec3::One()) << "no press animation either";
    EXPECT_EQ(ChargesInRecord(), 0);
}

TEST_F(RotateHandlerTest, ManyTapsInOneFrameLeaveButtonPiecesAndIconsAgreeing) {
    Start({{}, {"Shape6.1", "Shape1", "Shape4", std::nullopt}}, 3);
    // Bursts applied one after another, from rotate mode off.
    struct Burst {
        int taps;
        State expected;
    };
    // An odd number of taps flips the mode and an even number keeps it. From off, 5 taps turn it
    // on, 4 leave it on, 3 turn it off and 2 leave it off. The order matters, as each burst starts
    // from the state the last one left.
    for (const Burst burst :
         {Burst{5, State::Clicked}, Burst{4, State::Clicked}, Burst{3, State::Normal}, Burst{2, State::Normal}}) {
        SCOPED_TRACE(::testing::Message() << burst.taps << " taps");
        TapsInOneFrame(burst.taps);
        // Lets the button's punch and any piece reset finish before sizes and icons are compared.
        Seconds(0.4);
        const bool on = burst.expected == State::Clicked;
        EXPECT_EQ(ButtonState(), burst.expected);
        EXPECT_EQ(Look(), on ? "ClickedImage" : "NormalImage");
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(InRotateMode(i), on) << "slot " << i;
            // Slot 3 is empty, so its icon stays hidden, although the slot is in rotate mode and
            // its icon spins like the others.
            EXPECT_EQ(IconShown(i), on && i < 3) << "slot " << i;
            EXPECT_EQ(IconSpinning(i), on) << "slot " << i;
        }
        // One tween for each of the four icons. A burst that started spins without stopping the
        // earlier ones would leave more than 4, or some still running once the mode is off.
        EXPECT_EQ(rotation.shapeRotateIcon->_rotateTweens.size(), on ? 4u : 0u) << "one spin per icon at most";
        EXPECT_EQ(rotation.button->localScale(), engine::Vec3::One()) << "overlapping punches would leave it off size";
    }
    EXPECT_EQ(Count(), "3");
}

TEST_F(RotateHandlerTest, ChargesComingBackEnableTheButtonWithoutEndingRotateMode) {
    Start({{}, {"Shape6.1", "Shape1", "Shape4", std::nullopt}}, 0);
    EXPECT_EQ(ButtonState(), State::Disable);
    EXPECT_EQ(Look(), "DisableImage");
    EXPECT_EQ(Count(), "0");

    // This changes the number in the record; the event after it makes the button read that number.
    // Both are needed, in this order.
    GameManager::OnAddRotation(2);
    GameEvents::OnRotateChange.Raise();
    EXPECT_EQ(ButtonState(), State::Normal);
    EXPECT_EQ(Look(), "NormalImage");
    EXPECT_EQ(Count(), "2");

    TapButton();
    TurnTap(0);
    ASSERT_TRUE(Turned(0));
    // More charges arrive while rotate mode is on (a key case opened mid-turn, say).
    GameManager::OnAddRotation(5);
    // 2 + 5 = 7: the turned piece has not landed, so it has cost nothing yet. The refresh may
    // change the number, but it must not set the button back to Normal while pieces are turned.
    GameEvents::OnRotateChange.Raise();
    EXPECT_EQ(Count(), "7");
    EXPECT_EQ(ButtonState(), State::Clicked);
    EXPECT_EQ(Look(), "ClickedImage");
    EXPECT_TRUE(InRotateMode(0));
    EXPECT_TRUE(Turned(0));
    TapButton();
    EXPECT_EQ(ButtonState(), State::Normal) << "one tap still leaves rotate mode";
    EXPECT_FALSE(Turned(0));
}

}  // namespace
}  // namespace tenfold
