#pragma once
// The scrolling axis of a scroll view and its grid.
enum class Direction { Vertical = 0, Horizontal = 1, None = 2 };
