// The game's icon for its window: a letter tile of the board, drawn by the build.
#pragma once
#include <cstdint>

struct SDL_Window;

extern const int WindowIconSize;
extern const uint32_t WindowIconPixels[];  // WindowIconSize squared, RGB row by row

// Shows the icon in the window's title bar and task switcher.
void SetWindowIcon(SDL_Window* window);
