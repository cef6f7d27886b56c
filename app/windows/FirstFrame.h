#pragma once

#include <functional>

class QWidget;

// The moment a window's first frame is painted, for work that must not delay it.
namespace FirstFrame {

// Runs `then` once, on the next turn of the event loop after `window` first painted itself
// (so after that frame has gone to the screen). Nothing runs if the window goes first.
void whenPainted(QWidget* window, std::function<void()> then);

} // namespace FirstFrame
