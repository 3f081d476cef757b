#pragma once
// The full-screen card of an interstitial or app-open ad: a backdrop that takes every touch, a
// panel with our own picture, clearly marked "Ad" / "Advertisement", and a close button that
// appears once the close delay (seconds of real time) has passed; a countdown stands in its
// place until then.
//
// Nodes (stable names; the bot and scenario scripts find them):
//   "AdCard"            the card (active while open)
//   "AdCloseButton"     the close button (active once it may be tapped)
//   "AdCloseCountdown"  "Close in N" until then
//   "AdKindLabel"       "Interstitial ad" or "App-open ad"
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace adnet {

class AdCardView : public engine::Component {
public:
    enum class Kind { Interstitial, AppOpen };
    static constexpr const char* NODE = "AdCard";
    static constexpr const char* CLOSE_BUTTON = "AdCloseButton";

    // Builds the card, closed, as the last child of `parent`.
    static AdCardView* Build(engine::Node& parent);

    // Shows the card; `onClosed` runs once, when the close button is tapped (the card is
    // already hidden then). Opening an open card is the caller's fault and is ignored.
    void Open(Kind kind, double closeDelaySeconds, std::function<void()> onClosed);
    bool isOpen() const { return _open; }

    void Update() override;

private:
    void Close();
    void ShowCloseButtonWhenDue();

    engine::Ref<engine::Node> _closeButton;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Text> _kindLabel;
    std::function<void()> _onClosed;
    double _openedAt = 0;  // Time::realtimeSinceStartup()
    double _closeDelay = 0;
    bool _open = false;
};

}  // namespace adnet
