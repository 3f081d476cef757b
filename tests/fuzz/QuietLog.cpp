// Linked into every fuzz target: parsers log each problem they find, and a run feeds them millions
// of broken inputs, so the log stays off stderr (libFuzzer's own report is what matters).
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}
