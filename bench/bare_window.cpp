// The footprint bench's yardstick: a bare SDL2 window of the game's size that draws itself once
// and then waits in SDL_WaitEvent until it is closed. With "renderer" it lets SDL choose a
// renderer instead, as most SDL programs do.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  const bool renderer = argc > 1 && std::strcmp(argv[1], "renderer") == 0;
  if (!renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 960, 0);
  if (window == nullptr) return 1;
  if (renderer) {
    SDL_Renderer* drawing = SDL_CreateRenderer(window, -1, 0);
    SDL_SetRenderDrawColor(drawing, 85, 255, 255, 255);
    SDL_RenderClear(drawing);
    SDL_RenderPresent(drawing);
  } else {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 85, 255, 255));
    SDL_UpdateWindowSurface(window);
  }
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  SDL_Quit();
  return 0;
}
