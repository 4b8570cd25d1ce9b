#pragma once
#include <QtGlobal>

// The server's lock that a program replacing the whole database holds alone. Every open asks for
// it shared and gives it back at once: an open while another program holds it is refused.
namespace ReplaceLock {

inline constexpr qint64 kKey = 0x4b6f7276616e69;

// Held by this program: its own opens pass meanwhile (the connection it goes on with).
void setHeldHere(bool held);
bool heldHere();

} // namespace ReplaceLock
