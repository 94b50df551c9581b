#include "game/game.h"

#include "game/bubble.h"
#include "game/bullet.h"
#include "game/goodguy.h"
#include "game/minion.h"
#include "platform/random.h"

std::shared_ptr<game> zemrik;

std::shared_ptr<game> game::Create() {
    auto g = std::make_shared<game>();
    g->init();
    return g;
}

// The first game: 4 rows at level 1; the formation is built later by start-up.
int game::init() {
    minions = CreateList<minion>();
    bullets = CreateList<bullet>();
    bubbles = CreateList<bubble>();
    player = goodguy::Create();
    player->health = 5;
    difficulty = 1.0f;
    lastFire = 0;
    ew = 7;
    eh = 4;
    frame = 0;
    displayFPS = 0;
    lastFrame = 0;
    pos = 0;
    divers = 0;
    return 0;
}

// Next level: one row more, one more of difficulty; the player, score and bubbles stay.
int game::levelup() {
    ClearList(*minions);
    ClearList(*bullets);
    difficulty = difficulty + 1.0f;
    ew = 7;
    eh = eh + 1;
    populate();
    pos = 0;
    divers = 0;
    return 0;
}

// A new game after a game over: 3 rows at level 1; the player keeps its place.
int game::newgame() {
    ClearList(*minions);
    ClearList(*bullets);
    difficulty = 1.0f;
    ew = 7;
    eh = 3;
    populate();
    player->health = 5;
    lastFire = 0;
    frame = 0;
    displayFPS = 0;
    lastFrame = 0;
    score = 0;
    pos = 0;
    divers = 0;
    return 0;
}

// A grid of eh rows by ew columns at a 23-pixel pitch, one random ship type per row.
int game::populate() {
    const int rows = eh;
    for (int r = 1; r <= rows; ++r) {
        const int t = Rand(6, 1);
        const int cols = ew;
        for (int c = 1; c <= cols; ++c)
            ListAddLast(*minions, minion::Create(23 * c, 23 * r, t));
    }
    return 0;
}
