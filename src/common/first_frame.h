#pragma once

#include <functional>

// The moment the program's first window has drawn its first frame: the window is mapped and
// exposed, and its first paint, with every control on it, has been flushed to the display. Work
// the first frame does not need waits for this moment, so the window appears as early as it can.
namespace FirstFrame {

// Starts watching for the first frame. When the environment variable ZENTROVA_FIRST_FRAME_FILE
// names a file, the moment is written to it as seconds on the monotonic clock (CLOCK_MONOTONIC),
// for the start-up benchmark. Needs a running QGuiApplication; later calls do nothing.
void watch();

// True once the first frame has been drawn.
bool drawn();

// Runs the work once, on the event loop just after the first frame has been drawn; at once when
// it already has been. Works queued before that moment run in the order they were queued.
void whenDrawn(std::function<void()> work);

} // namespace FirstFrame
