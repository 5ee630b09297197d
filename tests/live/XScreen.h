#pragma once
// What the live tests do with the X server besides connecting: find a program's window by its
// title, send keys through XTest, and read back what the screen shows.

#include "qeledit/framework/draw/Surface.h"

#include <X11/Xlib.h>

#include <string>

// WM_NAME of W, "" when it has none.
std::string WindowName(Display* D, Window W);
// The first window titled Title in the tree below W (W included), 0 when none.
Window FindTitled(Display* D, Window W, const std::string& Title);

// One key down or up through XTest, synchronised.
void FakeKey(Display* D, KeySym Sym, bool Down);
void FakeTap(Display* D, KeySym Sym);
void FakeChord(Display* D, KeySym Modifier, KeySym Sym);

// The colour at (X, Y) of the screen as RRGGBB, 0xFFFFFFFF when it cannot be read.
unsigned long ScreenPixel(Display* D, int X, int Y);
// The pixels of W (the root window: the whole screen) into Into; false when they cannot be read.
bool CaptureWindow(Display* D, Window W, fw::Surface& Into);
