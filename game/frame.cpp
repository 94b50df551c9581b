// The title screen, one frame of play and the background under both.
#include "game/game.h"
#include "game/globals.h"
#include "game/goodguy.h"
#include "particles/particle.h"
#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/window.h"
#include "toolkit/graphic_pile.h"
#include "toolkit/render_state.h"

#include <cstdint>

namespace {

// Milliseconds from `earlier` to `later` on the wrapping 32-bit clock.
int elapsed(int later, int earlier) {
    return static_cast<int>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

} // namespace

// Paints the whole window; there is no other clearing.
int game::renderGround() {
    SetColor(0, 0, 0);
    DrawRect(0, 0, width, height);
    SetColor(0, 0, 80);
    DrawRect(0, 0, 300.0, height);
    return 0;
}

// The title picture over rising bubbles until Space is hit; Escape held ends the program.
int game::intro() {
    do {
        renderGround();
        handleBubbles();
        renderbubbles();
        SetColor(255, 255, 255);
        DrawImage(gfx->named("intro"), width / 2, height / 2);
        Flip(-1);
    } while (!(KeyHit(32) > 0 || KeyDown(27)));
    if (KeyDown(27)) End();
    return 0;
}

// One frame of play.
int game::run() {
    frame = frame + 1;
    frameStartTime = MilliSecs();
    if (elapsed(MilliSecs(), lastFrameSet) >= 1000) {
        lastFrameSet = MilliSecs();
        displayFPS = frame - lastFrame;
        lastFrame = frame;
    }

    // The formation sways one pixel per frame between 0 and the right-hand bound.
    if (dir == 0) {
        ox = ox + 1;
        if (ox >= width - 23 * ew - 13) dir = 1;
    } else {
        ox = ox - 1;
        if (ox <= 0) dir = 0;
    }

    // Everything moves before anything is drawn; drawing goes back to front.
    handleControls();
    handleMinions();
    handleBullets();
    handleBubbles();
    renderGround();
    renderbubbles();
    renderMinions();
    renderBullets();
    player->draw();
    handleParticles();
    makeFilled();

    SetColor(0, 255, 0);
    DrawRect(0, 0, player->health * (width / 5), 3.0);
    SetColor(255, 255, 255);
    const std::string s = IntToText(score);
    DrawText(s, width / 2 - TextWidth(s), height / 2 + 50);
    if (player->health < 1) DrawImage(gfx->named("gameover"), width / 2, height / 2);

    Flip(-1);

    if (player->health < 1) {
        WaitKey();
        newgame();
    }
    limitFPS(frameStartTime, 62);
    if (CountList(*minions) < 1) levelup();
    return 0;
}
