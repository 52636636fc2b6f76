/*
 * Keeps one process-wide hook behind a mutex and runs it on the calling thread, with a per-thread
 * flag that turns a nested call from inside the hook into a no-op.
 */
#include "platform/win/idle.h"

#include <mutex>
#include <utility>

namespace qb {
namespace {

std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

thread_local bool t_inHook = false;

}  // namespace

std::function<void()> SetIdleHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> guard(HookLock());
    std::function<void()> old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

bool HasIdleHook() {
    std::lock_guard<std::mutex> guard(HookLock());
    return static_cast<bool>(Hook());
}

void CallIdleHook() {
    if (t_inHook) return;
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> guard(HookLock());
        // Copied so that the mutex is free while the hook runs; a hook calling SetIdleHook would
        // otherwise deadlock.
        hook = Hook();
    }
    if (!hook) return;
    t_inHook = true;
    try {
        hook();
    } catch (...) {
        t_inHook = false;
        throw;
    }
    t_inHook = false;
}

}  // namespace qb
