#include "engine/Context.h"

namespace engine {

Context::~Context() {
    if (log.file != nullptr) std::fclose(log.file);
}

std::recursive_mutex& Context::LogMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Context& Context::Process() {
    static Context process;
    // Only the first call finds no context in place; a scope can only start after that call.
    Context* none = nullptr;
    _current.compare_exchange_strong(none, &process, std::memory_order_acq_rel);
    return process;
}

ScopedContext::ScopedContext(const std::function<void(Context&)>& prepare) {
    if (prepare) prepare(_context);
    Context& outer = Context::Current();
    std::lock_guard<std::recursive_mutex> lock(Context::LogMutex());
    _context._outer = &outer;
    Context::_current.store(&_context, std::memory_order_release);
}

ScopedContext::~ScopedContext() {
    std::lock_guard<std::recursive_mutex> lock(Context::LogMutex());
    Context::_current.store(_context._outer, std::memory_order_release);
}

}  // namespace engine
