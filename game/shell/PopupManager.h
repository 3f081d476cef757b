#pragma once
// The app-wide notification and confirmation popups, above every scene.
//
// Lifecycle: the first copy becomes `instance` when it wakes and moves its object to the
// persistent scene, where the scene builder's sorting order keeps it drawn above the active scene
// and hit first by touches; a copy made by a later scene destroys its own object and does nothing
// else. `instance` is null again once the survivor is destroyed.
//
// ConfirmPopupOk runs the stored callback, then hides the confirm popup; ConfirmPopupDeny only
// hides it. The callback stays stored until the next ShowConfirmPopup replaces it. The popups
// outlive scene loads and their callback with them: a caller whose component may be gone by the
// time OK is pressed captures a weak handle (engine::Ref), not a pointer.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace tenfold {

class PopupManager : public engine::Component {
public:
    static PopupManager* instance;

    // Set by the scene.
    engine::Ref<engine::Node> notificationPopup;
    engine::Ref<engine::Text> notificationText;
    engine::Ref<engine::Node> confirmPopup;
    engine::Ref<engine::Text> confirmText;
    std::function<void()> eventConfirmOK;

    ~PopupManager() override;

    void ShowNotification(const std::string& text);
    void HideNotification();
    void ShowConfirmPopup(const std::string& text, std::function<void()> eventConfirm);
    void ConfirmPopupOk();
    void ConfirmPopupDeny();
    void HideConfirmPopup();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tenfold
