// The idle hook of blocking waits. Every wait that blocks the GUI thread (the
// agent runner waiting for its agent) calls CallIdleHook at least every
// 100 ms; the programs set the hook to the wait window's pump, which repaints
// the wait view and nothing else. The default does nothing. GUI thread only.
#pragma once

#include <functional>
#include <utility>

namespace qb {

namespace detail {
inline std::function<void()>& IdleHookSlot() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace detail

// Replaces the hook; an empty function restores the default (nothing).
inline void SetIdleHook(std::function<void()> hook) { detail::IdleHookSlot() = std::move(hook); }

inline void CallIdleHook() {
    auto& hook = detail::IdleHookSlot();
    if (hook) hook();
}

}  // namespace qb
