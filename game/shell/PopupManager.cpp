/*
 * Shows and hides two popups that live in the persistent scene, reached through the static
 * instance that Awake sets. A confirmation is stored by ShowConfirmPopup and run by
 * ConfirmPopupOk. References the scene left unset are skipped, so a missing label or popup does
 * not stop the rest of a call.
 */
#include "game/shell/PopupManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"

namespace tenfold {

PopupManager* PopupManager::instance = nullptr;

namespace {

void Show(const engine::Ref<engine::Node>& popup, bool shown) {
    if (engine::Node* node = popup.get()) node->SetActive(shown);
}

void Fill(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

PopupManager::~PopupManager() {
    if (instance == this) instance = nullptr;
}

void PopupManager::Awake() {
    if (instance != nullptr && instance != this) {
        engine::Destroy(node());
        // Without this return the duplicate would go on to replace the survivor as instance.
        return;
    }
    instance = this;
    engine::Engine::Current().scenes().DontDestroyOnLoad(node());
}

void PopupManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PopupManager::ShowNotification(const std::string& text) {
    // Filled before the popup is activated, so the previous message does not show.
    Fill(notificationText, text);
    Show(notificationPopup, true);
}

void PopupManager::HideNotification() { Show(notificationPopup, false); }

void PopupManager::ShowConfirmPopup(const std::string& text, std::function<void()> eventConfirm) {
    // Replaced even when the new callback is empty; OK then just hides the popup instead of
    // running an older action.
    eventConfirmOK = std::move(eventConfirm);
    Fill(confirmText, text);
    Show(confirmPopup, true);
}

void PopupManager::ConfirmPopupOk() {
    if (eventConfirmOK) {
        // A copy: the callback may show the next confirmation, which replaces the stored one.
        const std::function<void()> confirm = eventConfirmOK;
        confirm();
    }
    HideConfirmPopup();
}

void PopupManager::ConfirmPopupDeny() { HideConfirmPopup(); }

void PopupManager::HideConfirmPopup() { Show(confirmPopup, false); }

}  // namespace tenfold
