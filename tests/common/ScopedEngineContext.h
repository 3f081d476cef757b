#pragma once
// A fresh engine context (engine/Context.h) for a test or a fixture: the paths, settings,
// preferences, clock, seed and log switches the test sets are dropped when it ends, and what was in
// place before is back untouched, so nothing needs saving or restoring by hand. Make it the first
// thing a test or fixture creates: engines, installed clocks and log captures made after it
// belong to the fresh context.
#include "engine/Context.h"

namespace testing_support {

class ScopedEngineContext {
public:
    // Muted: lines still reach log captures, but not the test's output.
    enum class Stderr { Shown, Muted };

    explicit ScopedEngineContext(Stderr stderrOutput = Stderr::Shown)
        : _scope([stderrOutput](engine::Context& fresh) { fresh.log.stderrEnabled = stderrOutput == Stderr::Shown; }) {}

    engine::Context& context() { return _scope.context(); }

private:
    engine::ScopedContext _scope;
};

// The usual choice: a fresh context whose log lines reach captures only.
inline constexpr ScopedEngineContext::Stderr QUIET = ScopedEngineContext::Stderr::Muted;

}  // namespace testing_support
