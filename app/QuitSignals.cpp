#include <csignal>

#include "app/GameRunner.h"

namespace dw {
namespace {
volatile std::sig_atomic_t gQuit = 0;
extern "C" void OnQuitSignal(int) { gQuit = 1; }
}  // namespace

void InstallQuitSignals() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalled() { return gQuit != 0; }

}  // namespace dw
