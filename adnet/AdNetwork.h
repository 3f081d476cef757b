#pragma once
// The ad mediation layer as the game sees it: one table of operations, shaped so that a phone
// build can put a real mediation SDK behind it. The desktop build has one implementation, the
// simulated network (adnet/SimulatedAdNetwork.h), which loads after a configured latency with a
// configured fill and shows its own full-screen cards and banner strip above every scene.
//
// Every callback is delivered on the main thread, never from inside the call that asked for it
// unless the operation says so. The installed network lives for the process; app/ installs one
// before the first scene starts (Install), tests install their own.
#include <functional>
#include <memory>
#include <string_view>

namespace adnet {

enum class AppState { Foreground, Background };
// The names the log uses ("Foreground", "Background").
std::string_view AppStateName(AppState state);

enum class BannerPosition { Bottom };
enum class BannerType { Ordinary };

class AdNetwork {
public:
    using Completion = std::function<void(bool)>;
    using Closed = std::function<void()>;  // may be empty
    using AppStateListener = std::function<void(AppState)>;

    virtual ~AdNetwork();

    // The installed network; a network that never fills until app/ or a test installs another.
    static AdNetwork& Current();
    // The same, shared: a holder that must outlive nothing keeps a weak_ptr and finds out whether
    // the network it subscribed to is still there.
    static std::shared_ptr<AdNetwork> CurrentShared();
    static void Install(std::shared_ptr<AdNetwork> network);

    // Safe to call more than once; afterwards the network loads every format by itself.
    virtual void Initialize() = 0;

    virtual bool IsInterstitialAvailable() const = 0;
    // `complete(true)` once an interstitial is loaded, false when loading failed.
    virtual void RequestInterstitial(Completion complete) = 0;
    // `closed` runs when the player closes the card (at once when nothing is loaded).
    virtual void ShowInterstitial(Closed closed) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    // `complete(true)` when a video is ready to show, false when loading failed. A network may
    // never answer (a configured stall); callers keep their own time-out.
    virtual void RequestRewardedVideo(Completion complete) = 0;
    // `complete(true)` when the player watched to the end and earned the reward, false otherwise.
    virtual void ShowRewardedVideo(Completion complete) = 0;

    virtual bool IsAppOpenAdAvailable() const = 0;
    virtual void RequestAppOpenAd() = 0;
    virtual void ShowAppOpenAd(Closed closed) = 0;

    // Shows (or refreshes) the banner strip at the bottom edge of the canvas.
    virtual void ShowBanner(BannerPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerOnScreen() const = 0;

    // true: store the persistent no-ads switch, hide the banner and refuse banners,
    // interstitials and app-open ads from then on; false: clear the switch. Rewarded videos are
    // never affected.
    virtual void RemoveAds(bool remove) = 0;

    // The app's foreground/background reports. The platform side calls NotifyAppState; the
    // game's listeners subscribe (main thread).
    int SubscribeAppState(AppStateListener listener);
    void UnsubscribeAppState(int id);
    void NotifyAppState(AppState state);

private:
    struct Listeners;
    std::shared_ptr<Listeners> _listeners;
};

}  // namespace adnet
