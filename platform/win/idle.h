// The idle hook: code that blocks the GUI thread (waiting for an agent
// program, a pause between records) calls CallIdleHook at least every 100 ms.
// The programs point the hook at the wait window's pump, which repaints the
// wait view and nothing else. Code below the window layer knows only this
// hook, never the window itself.
#pragma once

#include <functional>

namespace qb {

// Replaces the hook; an empty function removes it. Returns the previous hook,
// so a caller can put it back.
std::function<void()> SetIdleHook(std::function<void()> hook);

// Calls the hook when one is set. A hook that itself ends up in a blocking
// wait does not run again from there (no re-entry on the same thread).
void CallIdleHook();

// True when a hook is set.
bool HasIdleHook();

}  // namespace qb
