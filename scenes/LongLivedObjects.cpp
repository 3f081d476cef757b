#include "scenes/LongLivedObjects.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Viewport.h"
#include "engine/ui/Text.h"
#include "game/services/FCMManager.h"
#include "game/services/FireBaseInit.h"
#include "game/shell/CommonButton.h"
#include "game/shell/FPSHelper.h"
#include "game/shell/PopupManager.h"
#include "scenes/AdsBuilder.h"
#include "scenes/ButtonKit.h"
#include "scenes/SceneKit.h"
#include "scenes/art/Art.h"

namespace scenes {
namespace {

using art::Palette;
using engine::Node;

const ButtonStyle OK_STYLE{Palette::BUTTON_PRIMARY, Palette::BUTTON_PRIMARY_BORDER};
const ButtonStyle NO_STYLE{Palette::BUTTON_DANGER, Palette::BUTTON_DANGER_BORDER};

// A hidden popup: a dimmed backdrop over the whole canvas (it takes every touch) and a panel
// with a wrapped message. Returns the panel; `text` is set to the message label.
Node* Popup(Node* root, const std::string& name, engine::Text*& text) {
    Node* popup =
        AddRect(root, name, {engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT}, {}, Palette::OVERLAY);
    const engine::Vec2 panel = PopupLayout::PANEL;
    Node* frame = AddRect(popup, "Panel", panel, {}, engine::Color::White(),
                          art::RoundedRect(static_cast<int>(panel.x), static_cast<int>(panel.y), 48, Palette::PANEL,
                                           Palette::PANEL_BORDER, 6));
    Node* message = AddLabel(frame, "Text", "", PopupLayout::TEXT_FONT, PopupLayout::TEXT, Palette::TEXT_LIGHT, false,
                             PopupLayout::TEXT_BOX.x);
    message->SetSizeDelta(PopupLayout::TEXT_BOX);
    text = message->GetComponent<engine::Text>();
    text->style.wrap = true;
    popup->SetActive(false);
    return frame;
}

void AddPopupManager(engine::Scene& scene) {
    Node* root = scene.CreateRoot("PopupManager");
    root->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
    root->SetSortingOrder(PopupLayout::POPUP_SORTING_ORDER);
    auto* manager = root->AddComponent<tenfold::PopupManager>();
    // Ref captures: the handlers never outlive the manager's tree, but they stay safe if they did.
    const engine::Ref<tenfold::PopupManager> self(manager);

    engine::Text* notificationText = nullptr;
    Node* notification = Popup(root, "NotificationPopup", notificationText);
    AddTextButton(notification, "OkButton", "OK", PopupLayout::BUTTON, {0, PopupLayout::BUTTON_Y, 0}, OK_STYLE,
                  PopupLayout::BUTTON_FONT)
        ->onClick.AddListener([self] {
            if (self) self->HideNotification();
        });
    manager->notificationPopup = notification->parent();
    manager->notificationText = notificationText;

    engine::Text* confirmText = nullptr;
    Node* confirm = Popup(root, "ConfirmPopup", confirmText);
    AddTextButton(confirm, "NoButton", "No", PopupLayout::BUTTON,
                  {-PopupLayout::CONFIRM_BUTTON_X, PopupLayout::BUTTON_Y, 0}, NO_STYLE, PopupLayout::BUTTON_FONT)
        ->onClick.AddListener([self] {
            if (self) self->ConfirmPopupDeny();
        });
    AddTextButton(confirm, "YesButton", "Yes", PopupLayout::BUTTON,
                  {PopupLayout::CONFIRM_BUTTON_X, PopupLayout::BUTTON_Y, 0}, OK_STYLE, PopupLayout::BUTTON_FONT)
        ->onClick.AddListener([self] {
            if (self) self->ConfirmPopupOk();
        });
    manager->confirmPopup = confirm->parent();
    manager->confirmText = confirmText;
}

}  // namespace

void AddLongLivedObjects(engine::Scene& scene) {
    // Each moves itself to the persistent scene when it wakes; a later scene's copies remove
    // themselves, so the cloud check runs once per start. The resume overlay does the same.
    scene.CreateRoot("FireBaseInit")->AddComponent<tenfold::FireBaseInit>();
    scene.CreateRoot("FCMManager")->AddComponent<tenfold::FCMManager>();
    auto* fps = scene.CreateRoot("FPSHelper")->AddComponent<tenfold::FPSHelper>();
    fps->targetFrameRate =
        static_cast<int>(engine::Settings::GetInt("app.targetFrameRate", tenfold::FPSHelper::TARGET_FRAME_RATE));
    AddPopupManager(scene);
    BuildResumeOverlay(scene);
}

}  // namespace scenes
