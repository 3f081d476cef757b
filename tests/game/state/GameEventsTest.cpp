/*
 * Checks a process-wide event hub: which handlers a raise calls, in what order and with which
 * arguments, and how subscribing and unsubscribing change the list. Handlers append to a journal
 * vector local to the test, and the test compares the whole journal once Raise returns, which
 * works because handlers run inside the Raise call. The hub outlives the receivers, which are
 * locals too, so every test declares an EmptyHub before anything else.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/GameEvents.h"

namespace tenfold {
namespace {

// Receivers write what they heard into one shared journal, so order across receivers shows.
struct Listener {
    // Not owned: the vector belongs to the test body and must outlive every raise that reaches
    // this receiver.
    std::vector<std::string>* journal;
    std::string name;

    void OnLoaded() { journal->push_back(name); }
    void OnScore(std::int32_t score) { journal->push_back(name + ":" + std::to_string(score)); }
    void OnSound(const std::string& sound, float volume, bool loop) {
        // std::to_string prints six decimals, so 0.8f becomes "0.800000" and the first three
        // characters leave "0.8".
        journal->push_back(name + ":" + sound + ":" + std::to_string(volume).substr(0, 3) + (loop ? ":loop" : ""));
    }
    void Other() { journal->push_back(name + ".other"); }
};

// Adds nothing of its own; it only makes the receiver's type differ from the class that declares
// the handler.
struct DerivedListener : Listener {};

// The hub is process-wide: each test starts and ends with it empty.
struct EmptyHub {
    EmptyHub() { GameEvents::ClearAll(); }
    // The guard is declared first and so destroyed last: by now leftover bindings point at
    // receivers that are gone, and nothing may raise before they are dropped.
    ~EmptyHub() { GameEvents::ClearAll(); }
};

TEST(GameEvents, CallsInSubscriptionOrderWithArguments) {
    EmptyHub hub;
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    // b subscribes before a although it is declared after it, so the expected "b:7", "a:7" can
    // only come from subscription order.
    GameEvents::GetScore.Subscribe(&b, &Listener::OnScore);
    GameEvents::GetScore.Subscribe(&a, &Listener::OnScore);
    GameEvents::PlaySound.Subscribe(&a, &Listener::OnSound);

    GameEvents::GetScore.Raise(7);
    GameEvents::PlaySound.Raise("Move", 0.8f, false);
    GameEvents::OnGameDataLoaded.Raise();  // no subscribers: nothing happens

    EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "a:7", "a:Move:0.8"}));
}

TEST(GameEvents, BindingIsReceiverAndMethod) {
    EmptyHub hub;
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    GameEvent<>& event = GameEvents::OnGameDataLoaded;
    event.Subscribe(&a, &Listener::OnLoaded);
    event.Subscribe(&b, &Listener::OnLoaded);
    event.Subscribe(&a, &Listener::OnLoaded);  // twice: called twice
    event.Subscribe(&a, &Listener::Other);

    // b is subscribed, but with OnLoaded; both halves of the pair must match for a binding to go.
    event.Unsubscribe(&b, &Listener::Other);  // not present: no change
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "a.other"}));

    journal.clear();
    // Removing the earlier copy instead would leave "b", "a", "a.other".
    event.Unsubscribe(&a, &Listener::OnLoaded);  // removes the later copy
    event.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a.other"}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST(GameEvents, BaseClassMethodOfADerivedReceiver) {
    EmptyHub hub;
    std::vector<std::string> journal;
    DerivedListener d;
    d.journal = &journal;
    d.name = "d";
    GameEvents::OnNewBest.Subscribe(&d, &Listener::OnLoaded);
    GameEvents::OnNewBest.Raise();
    // Has to match the binding made through the same base class method, or the second raise would
    // add another "d".
    GameEvents::OnNewBest.Unsubscribe(&d, &Listener::OnLoaded);
    GameEvents::OnNewBest.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"d"}));
}

// A handler that changes the list of the event being raised: the raise in progress still calls
// exactly the bindings it started with, and the next raise sees the change.
struct SelfEditing {
    std::vector<std::string>* journal;
    Listener* late;

    void Handle() {
        journal->push_back("editor");
        GameEvents::OnCheckGameOver.Unsubscribe(this, &SelfEditing::Handle);
        GameEvents::OnCheckGameOver.Subscribe(late, &Listener::OnLoaded);
        // This binding has not had its turn yet in the running raise, so "late.other" is still
        // expected there and is missing only from the next one.
        GameEvents::OnCheckGameOver.Unsubscribe(late, &Listener::Other);
    }
};

TEST(GameEvents, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    EmptyHub hub;
    std::vector<std::string> journal;
    Listener late{&journal, "late"};
    SelfEditing editor{&journal, &late};
    GameEvents::OnCheckGameOver.Subscribe(&editor, &SelfEditing::Handle);
    GameEvents::OnCheckGameOver.Subscribe(&late, &Listener::Other);

    GameEvents::OnCheckGameOver.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"editor", "late.other"}));

    journal.clear();
    GameEvents::OnCheckGameOver.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
}

struct Relay {
    std::vector<std::string>* journal;
    void OnGameOver() {
        journal->push_back("gameover:begin");
        // The nested raise runs to its end before this handler goes on, which puts "revive"
        // between the two gameover entries.
        GameEvents::OnReviveEnd.Raise();
        journal->push_back("gameover:end");
    }
};

TEST(GameEvents, HandlerMayRaiseAnotherEventSynchronously) {
    EmptyHub hub;
    std::vector<std::string> journal;
    Relay relay{&journal};
    Listener revive{&journal, "revive"};
    GameEvents::GameOver.Subscribe(&relay, &Relay::OnGameOver);
    GameEvents::OnReviveEnd.Subscribe(&revive, &Listener::OnLoaded);
    GameEvents::GameOver.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"gameover:begin", "revive", "gameover:end"}));
}

TEST(GameEvents, ClearAllDropsEveryBinding) {
    EmptyHub hub;
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    GameEvents::OnGameDataLoaded.Subscribe(&a, &Listener::OnLoaded);
    GameEvents::OnNewBestSkin.Subscribe(&a, &Listener::OnLoaded);
    GameEvents::GetScore.Subscribe(&a, &Listener::OnScore);
    EXPECT_EQ(GameEvents::CountAll(), 3u);
    GameEvents::ClearAll();
    EXPECT_EQ(GameEvents::CountAll(), 0u);
    GameEvents::OnNewBestSkin.Raise();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace tenfold
