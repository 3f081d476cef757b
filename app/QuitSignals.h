#pragma once
// SIGTERM and SIGINT for a headless run. The window's backend turns them into a close request;
// without a window nothing would, and the default action would end the process at once, losing
// the last save, the analytics flush and the log's last lines. Here the first signal is only noted
// (the handler does nothing else, as a handler must), and the app turns it into the same close
// request on its next frame. The handlers reset themselves, so a second signal ends the process
// the usual way.
namespace app {

class QuitSignals {
public:
    QuitSignals() = delete;
    static void Install();
    // The signal received since Install (and clears it), or 0.
    static int Take();
    static const char* Name(int signal);
};

}  // namespace app
