// The one game object: the state of play, its levels and its frame.
#pragma once

#include <memory>

#include "platform/list.h"

class minion;
class bullet;
class bubble;
class goodguy;

class game {
  public:
    std::shared_ptr<List<minion>> minions; // formation order, divers keep their place
    std::shared_ptr<List<bullet>> bullets; // shots of both sides, oldest first
    std::shared_ptr<List<bubble>> bubbles;
    std::shared_ptr<goodguy> player;
    float difficulty = 0.0f; // the level number
    int frame = 0;           // frames of the current game
    int lastFrameSet = 0;    // clock at the last frames-per-second measurement
    int frameStartTime = 0;  // clock at the start of the current frame
    int displayFPS = 0;
    int lastFrame = 0; // frame at the last measurement
    int ew = 0;        // formation columns
    int eh = 0;        // formation rows
    int lastFire = 0;
    int score = 0;
    int pos = 0;    // player shots in flight, 0 to 2
    int divers = 0; // 1 while an enemy dives

    // A new game object, ready for its first game.
    static std::shared_ptr<game> Create();

    int init();
    int levelup();
    int newgame();
    int populate();

    int intro();
    int run();
    int renderGround();

    int handleBubbles();
    int renderbubbles();

    int handleControls();
    int handleMinions();
    int handleBullets();
    int kill(const std::shared_ptr<minion>& m);
    int renderMinions();
    int renderBullets();
};

// The one game object, set at start-up.
extern std::shared_ptr<game> zemrik;
