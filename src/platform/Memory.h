#pragma once

// Memory handed back to the system: a tray program lives all day, and what it freed while hidden
// should not stay counted against it.

// Large blocks (pictures, back buffers) get pages of their own that go back to the system as
// soon as they are freed, rather than staying in the heap for later use. Call once at start.
void ReturnLargeBlocksWhenFreed();

// Hands free heap pages back to the system, after much was freed at once.
void ReturnFreedMemory();
