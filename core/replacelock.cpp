/*
 * Keeps one process-wide flag; neither function takes or releases the lock itself.
 */
#include "core/replacelock.h"

namespace ReplaceLock {

namespace {
bool g_held = false;
}

void setHeldHere(bool held) { g_held = held; }
bool heldHere() { return g_held; }

} // namespace ReplaceLock
