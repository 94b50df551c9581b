// Zemrik: a small arcade shooter.
#include "game/startup.h"

#include <SDL.h>
#include <unistd.h>

int main() {
    // Run from the folder that holds the program, so Data/ is found beside it wherever the
    // program was started from. Should that fail, paths resolve from the current folder.
    if (char* base = SDL_GetBasePath()) {
        [[maybe_unused]] const int changed = chdir(base);
        SDL_free(base);
    }
    return zemrikMain();
}
