// Zemrik: a small arcade shooter.
#include "game/startup.h"

#include <SDL.h>
#include <unistd.h>

int main() {
    // SIGINT, SIGTERM and SIGHUP keep their default action and end the program at once, as
    // any Unix program; SDL would turn the first two into its Quit event, which the game
    // ignores like the window's close button. Set before anything starts SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Run from the folder that holds the program, so Data/ is found beside it wherever the
    // program was started from. Should that fail, paths resolve from the current folder.
    if (char* base = SDL_GetBasePath()) {
        [[maybe_unused]] const int changed = chdir(base);
        SDL_free(base);
    }
    return zemrikMain();
}
