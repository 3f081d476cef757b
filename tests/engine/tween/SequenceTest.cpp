/*
 * Plays tween sequences one frame at a time and checks when their members start and end. Most
 * tests record callbacks as strings in a log shared through the fixture, then compare the whole
 * log with an expected list, so both the frame and the order within a frame count. The others
 * check completion counters, durations or node state. Expected frames are seconds times 60. The
 * log is relative to a start frame, which a test must set before it steps any frames.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

// Callbacks made here capture the fixture and append to its log, so they may run only while the
// fixture is alive.
struct SequenceTest : TweenFixture {
    std::vector<std::string> events;  // "<frame since start> <what>"
    long long start = 0;

    // The frame is worked out when the callback fires, not when it is made, while the label is
    // copied into the closure. One helper therefore serves callbacks at any point of the timeline.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(std::to_string(Since(start)) + " " + what); };
    }
    // A start is logged as the name with "+", a completion as the name with "-". A member that is
    // killed or loses its target leaves a "+" without its "-".
    Tween Watched(Tween tween, const std::string& name) {
        return tween.OnStart(Note(name + "+")).OnComplete(Note(name + "-"));
    }
};

}  // namespace

// Join starts with the member added last; Append waits for everything before it (the longer of
// the joined pair). Within a frame a member completes before the next one starts.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbackTimeline) {
    Node* b = NewNode("B");
    Node* c = NewNode("C");
    start = Time::frameCount();
    Sequence seq = Tweens::Sequence()
                       .Append(Watched(Tweens::LocalMoveX(node, 10, 0.5f), "A"))
                       .Join(Watched(Tweens::Scale(b, 2.f, 1.f), "B"))
                       .Append(Watched(Tweens::Fade(c, 0, 0.5f), "C"))
                       .AppendInterval(0.25f)
                       .AppendCallback(Note("callback"))
                       .OnStart(Note("seq+"))
                       .OnComplete(Note("seq-"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Frames(120);
    // A ends at 0.5 s (frame 30) and B at 1 s (60), so C runs from 60 to 90. The 0.25 s interval
    // then puts the callback at 105, and the sequence completes after it in the same frame.
    const std::vector<std::string> expected = {"1 seq+", "1 A+",  "1 B+",         "30 A-",   "60 B-",
                                               "60 C+",  "90 C-", "105 callback", "105 seq-"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(node->localPosition().x, 10.f);
    EXPECT_EQ(b->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(c->opacity(), 0.f);
    EXPECT_FALSE(seq.IsActive());
}

// The sequence's 0.5 s delay shifts everything by 30 frames. "out" adds its own 0.6 s, so it
// starts at 30 + 36 = 66 and ends at 96, outlasting "move" and setting the end of the sequence.
// Insert counts from the sequence's start after the delay: 30 + 15 = 45.
TEST_F(SequenceTest, DelayAndInsertPlaceMembersOnTheTimeline) {
    start = Time::frameCount();
    Tweens::Sequence()
        .Append(Watched(Tweens::LocalMoveY(node, 50, 1.f), "move"))
        .Join(Watched(Tweens::Fade(node, 1, 0.5f), "in"))
        .Join(Watched(Tweens::Fade(node, 0, 0.5f).SetDelay(0.6f), "out"))
        .Insert(0.25f, Watched(Tweens::Scale(node, 2.f, 0.25f), "grow"))
        .SetDelay(0.5f)
        .OnComplete(Note("seq-"));
    Frames(120);
    const std::vector<std::string> expected = {"30 move+", "30 in+",   "45 grow+", "60 in-", "60 grow-",
                                               "66 out+",  "90 move-", "96 out-",  "96 seq-"};
    EXPECT_EQ(events, expected);
}

// The inner sequence counts as one 0.5 s member, so the joined fade starts with it at frame 30 and
// "grow" waits for its end at 60. At frame 45 the inner sequence does all its work, "a-" then
// "b+", before the fade gets its turn.
TEST_F(SequenceTest, NestedSequencePlaysAsOneMember) {
    Node* other = NewNode("Other");
    start = Time::frameCount();
    Sequence inner = Tweens::Sequence()
                         .Append(Watched(Tweens::LocalMoveX(node, 10, 0.25f), "a"))
                         .Append(Watched(Tweens::LocalMoveX(node, 20, 0.25f), "b"))
                         .OnComplete(Note("inner-"));
    Tweens::Sequence()
        .AppendInterval(0.5f)
        .Append(inner)
        .Join(Watched(Tweens::Fade(other, 0, 0.25f), "fade"))
        .Append(Watched(Tweens::Scale(other, 2.f, 0.25f), "grow"))
        .OnComplete(Note("outer-"));
    Frames(80);
    const std::vector<std::string> expected = {"30 a+", "30 fade+",  "45 a-",    "45 b+",    "45 fade-",
                                               "60 b-", "60 inner-", "60 grow+", "75 grow-", "75 outer-"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(node->localPosition().x, 20.f);
}

// An endless loop count would leave the sequence without an end, so inside a sequence it is played
// as a single 1 s pass. The further 60 frames show that the rotation does not start again.
TEST_F(SequenceTest, EndlessMemberPlaysOnce) {
    int completes = 0;
    Tweens::Sequence()
        .Append(Tweens::Rotate(node, -180, 1.f, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(-1))
        .OnComplete([&] { ++completes; });
    Frames(60);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(node->localRotation(), -180.f);
    Frames(60);
    EXPECT_EQ(node->localRotation(), -180.f);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

// A looping sequence replays its members from their start values; its own callbacks run once.
TEST_F(SequenceTest, LoopingSequenceReplaysMembers) {
    start = Time::frameCount();
    Tweens::Sequence()
        .AppendInterval(0.25f)
        .Append(Watched(Tweens::LocalMoveX(node, 100, 0.25f).SetEase(Ease::Linear), "move"))
        .SetLoops(2)
        .OnStart(Note("seq+"))
        .OnComplete(Note("seq-"));
    Frames(31);
    // One loop lasts 0.5 s, or 30 frames, so frame 31 is already in the second loop's interval,
    // before the move restarts at 45.
    EXPECT_EQ(node->localPosition().x, 0.f);  // rewound for the second loop, waiting out the pause
    Frames(40);
    const std::vector<std::string> expected = {"1 seq+", "15 move+", "30 move-", "45 move+", "60 move-", "60 seq-"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(node->localPosition().x, 100.f);
}

// With no members the duration is zero, yet completion still comes from stepping a frame.
TEST_F(SequenceTest, EmptySequenceCompletesAtOnce) {
    int completes = 0;
    Tweens::Sequence().OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_EQ(completes, 1);
}

// Killing a sequence silences it and its members; a member whose target is destroyed drops out
// and the sequence plays on.
TEST_F(SequenceTest, KillAndDeadMembers) {
    Node* doomed = NewNode("Doomed");
    start = Time::frameCount();
    Sequence killed = Tweens::Sequence().Append(Watched(Tweens::Scale(node, 2.f, 1.f), "a")).OnComplete(Note("k-"));
    Tweens::Sequence()
        .Append(Watched(Tweens::Scale(doomed, 2.f, 0.5f), "dead"))
        .Join(Watched(Tweens::LocalMoveX(node, 20, 0.5f), "alive"))
        .OnComplete(Note("seq-"));
    Frames(10);
    // Members are found by their own target, even though a sequence drives them.
    EXPECT_TRUE(Tweens::IsTweening(node));
    killed.Kill();
    engine::Destroy(doomed);
    Frames(50);
    // Neither "a-" nor "k-" appears after the kill, and "dead-" is missing because its target went
    // away. "alive" still ends on time at frame 30.
    const std::vector<std::string> expected = {"1 a+", "1 dead+", "1 alive+", "30 alive-", "30 seq-"};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(Tweens::IsTweening(node));
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(SequenceTest, MembersMustBeFreshAndTimelinesFixedOnceStarted) {
    Tween running = Tweens::Scale(node, 2.f, 1.f);
    Frames(2);
    Sequence seq = Tweens::Sequence().Append(running);  // refused: it already runs on its own
    EXPECT_FLOAT_EQ(seq.Duration(), 0.f);
    // The sequence is still open here because no frame has been stepped since it was made.
    Tween a = Tweens::Fade(node, 0, 0.5f);
    seq.Append(a).Append(a);  // the second is refused: a tween joins one sequence once
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Frames(2);
    seq.AppendInterval(1.f);  // refused: the sequence has started
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    // The refused Append left the running tween alone: it was neither taken over nor killed.
    EXPECT_TRUE(running.IsActive());
}
