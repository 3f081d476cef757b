/*
 * Lays out the banner once, hidden, as a backdrop with an edge line, badge, icon, two text lines
 * and a call to action. Showing and hiding only switch the strip's node, whose active flag is the
 * sole record of the state, so nothing is rebuilt or kept in step.
 */
#include "adnet/BannerStrip.h"

#include "adnet/AdArt.h"
#include "adnet/AdWidgets.h"
#include "engine/Node.h"
#include "engine/Viewport.h"
#include "engine/ui/Text.h"

namespace adnet {
namespace {

// For a strip from y -960 to -810 this gives a height of 150 and a centre of -885.
constexpr float HEIGHT = BannerStrip::TOP - BannerStrip::BOTTOM;
constexpr float CENTRE_Y = (BannerStrip::TOP + BannerStrip::BOTTOM) / 2;
constexpr float ICON = 118;

}  // namespace

BannerStrip* BannerStrip::Build(engine::Node& parent) {
    using namespace widgets;
    constexpr float W = engine::Viewport::CANVAS_WIDTH;
    engine::Node* strip = AddBackdrop(parent, NODE, {0, CENTRE_Y}, {W, HEIGHT}, engine::Color::Hex(0xf7f3e8));
    strip->SetActive(false);
    auto* banner = strip->AddComponent<BannerStrip>();

    // Centred 2 units below the top, so the 4-unit line ends flush with the strip's edge.
    AddImage(*strip, "BannerEdge", {0, HEIGHT / 2 - 2}, {W, 4}, nullptr, engine::Color::Hex(0xd9d2bf));
    AddAdBadge(*strip, {-W / 2 + 50, 0}, 40);
    AddImage(*strip, "BannerIcon", {-W / 2 + 170, 0}, {ICON, ICON},
             art::OrchardPicture(static_cast<int>(ICON), static_cast<int>(ICON)), engine::Color::White());
    const float textLeft = -W / 2 + 250;
    // 230 is half the box width, which puts the left edge of both text lines at textLeft.
    AddLabel(*strip, "BannerTitle", {textLeft + 230, 22}, {460, 56}, "Pocket Orchard",
             LabelStyle(46, true, engine::TextAlign::MiddleLeft), engine::Color::Hex(0x22304a));
    AddLabel(*strip, "BannerSubtitle", {textLeft + 230, -30}, {460, 44}, "A free puzzle garden",
             LabelStyle(34, false, engine::TextAlign::MiddleLeft), engine::Color::Hex(0x6b7690));
    // Has no listener; a tap on it stops at the backdrop.
    engine::Node* cta = AddImage(*strip, "BannerCallToAction", {W / 2 - 150, -4}, {210, 90},
                                 art::RoundedRect(210, 90, 45), engine::Color::Hex(0x3fae5a));
    AddLabel(*cta, "BannerCallToActionText", {0, 0}, {190, 80}, "Play",
             LabelStyle(46, true, engine::TextAlign::MiddleCenter), engine::Color::White());
    return banner;
}

void BannerStrip::SetShown(bool shown) { node()->SetActive(shown); }

// Reports the strip's own switch, whatever the state of its parents.
bool BannerStrip::isShown() const { return node()->activeSelf(); }

}  // namespace adnet
