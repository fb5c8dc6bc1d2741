// The game's icon given to its window.
#include "platform/window/window_icon.h"

#include <SDL.h>

void SetWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(const_cast<uint32_t*>(WindowIconPixels),
                                               WindowIconSize, WindowIconSize, 32,
                                               WindowIconSize * 4, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  if (icon == nullptr) return;  // a window without its icon still plays
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
