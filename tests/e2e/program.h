// Runs the real zemrik program for end-to-end tests: a copy of the program and a Data/ folder in a
// temporary directory, started from another working directory on an X server of its own (Xvfb),
// driven by real key presses (xdotool) and watched through screenshots (ImageMagick).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/pixmap.h"

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

class Program {
  public:
    // Copies the program and the repository's Data/ into a fresh directory; `prepare` may then
    // change that Data/ folder before the program starts.
    explicit Program(const std::function<void(const std::filesystem::path& data)>& prepare = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the program on the test's X server, as from a terminal: the signals it may be sent
    // have their default action, whatever the test itself inherited.
    void start();
    // Starts it with no display named in its environment.
    void startWithoutDisplay();
    // Starts it with DISPLAY set to `display`, which may name no server at all.
    void startOnDisplay(const std::string& display);
    void signal(int number);

    // Waits until the screen shows `colour` at (x, y); false on timeout or when the program ends.
    bool waitForColour(int x, int y, Rgb colour, double seconds);

    // Real key presses. A tap suits keys whose presses the program counts (Space, P, Escape in
    // play): a press is counted however short it is. A key the program asks about as held
    // (Escape on the title, Left, Right) is seen only if it is down when a frame polls, and a
    // frame of a slow build on a busy machine can outlast any fixed hold; such a key is held
    // until the program shows that it saw it.
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void tap(const std::string& key, int holdMs = 60);
    // Holds `key` until the program ends or `seconds` pass, then lets it go; the exit status.
    std::optional<int> holdUntilExit(const std::string& key, double seconds);

    std::shared_ptr<TPixmap> screenshot();
    static Rgb at(const TPixmap& shot, int x, int y);

    // Exit status once the program has ended, or nothing if it still runs after `seconds`.
    std::optional<int> waitExit(double seconds);
    bool running();

    std::string out() const;
    std::string err() const;
    const std::filesystem::path& dir() const { return dir_; }

  private:
    void launch(const char* display);
    void run(const std::string& command);

    std::filesystem::path dir_;
    std::string display_;
    pid_t xvfb_ = -1;
    pid_t program_ = -1;
    std::optional<int> status_;
    int shots_ = 0;
};

void sleepMs(int ms);

// Colours the game paints: the field behind everything, and the health bar along the top.
constexpr Rgb kField{0, 0, 80};
constexpr Rgb kGreen{0, 255, 0};

// Whether each channel of `a` is within `tolerance` of `b`'s.
bool near(Rgb a, Rgb b, int tolerance);

// A picture as the screen shows it where the game draws it unscaled: its opaque pixels. The game
// centres its pictures on their place; those of even size then land on whole pixels, so
// filtering does not blur them, and one pixel off a picture shows less than half of itself.
class Sprite {
  public:
    explicit Sprite(const TPixmap& picture);
    // The picture of a file; a fatal test failure (an exception) when it cannot be loaded.
    static Sprite load(const std::filesystem::path& file);

    int pixels() const { return int(dots_.size()); }
    // How many of the opaque pixels the screen shows unchanged (each channel within 8) with the
    // picture centred on (x, y).
    int shownCentredOn(const TPixmap& shot, double x, double y) const;
    // The same as a share of the opaque pixels.
    double shareShownCentredOn(const TPixmap& shot, double x, double y) const;

  private:
    struct Dot {
        int x, y;
        Rgb colour;
    };
    int width_, height_;
    std::vector<Dot> dots_;
};

// Whether the screen shows `picture` drawn centred in the window: nearly all of its opaque pixels
// stand unchanged.
bool showsCentred(const TPixmap& shot, const TPixmap& picture);

// What the screen shows of the program's state in play. A frame that stands still is a wait:
// the game-over wait when its picture shows, the pause otherwise.
enum class Showing { Ended, Moving, Paused, GameOver };
Showing look(Program& p);

// Ends the program from whatever state play has left it in: in play, paused (with an Escape
// already pressed or not) or at a game-over wait. It looks at the screen, holds the keys that end
// that state until the screen shows another, and looks again, until the program ends or
// `seconds` pass; the exit status.
std::optional<int> endFromAnyState(Program& p, double seconds = 120);

// Starts the program and waits for its first title frame (a fatal test failure otherwise).
void startToTitle(Program& p);
// Leaves the title screen and waits until play shows the health bar.
void startToPlay(Program& p);
