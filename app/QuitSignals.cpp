/*
 * Passes a signal from the handler to ordinary code through one flag: the handler stores the
 * number, Take polls and clears it.
 */
#include "app/QuitSignals.h"

#include <csignal>

#include <signal.h>

namespace app {
namespace {

volatile std::sig_atomic_t received = 0;

void NoteSignal(int signal) { received = signal; }

}  // namespace

void QuitSignals::Install() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = &NoteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets restartable system calls resume after the signal instead of failing with
    // EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int QuitSignals::Take() {
    const int signal = received;
    received = 0;
    return signal;
}

const char* QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        default: return "a signal";
    }
}

}  // namespace app
