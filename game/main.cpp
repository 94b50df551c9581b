// Zemrik: a small arcade shooter. Runs from the folder that holds the program, so that Data/
// is found beside it.
#include "game/startup.h"

#include <SDL.h>
#include <unistd.h>

int main() {
    if (char* base = SDL_GetBasePath()) {
        if (chdir(base) != 0) {
            // Stay where we are; the data paths then resolve from the current folder.
        }
        SDL_free(base);
    }
    return zemrikMain();
}
