#include "platform/window.h"

#include "platform/backends/backend.h"
#include "platform/backends/opengl.h"
#include "platform/backends/recording.h"
#include "platform/draw2d.h"
#include "platform/input.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

struct WindowState {
    std::unique_ptr<DrawBackend> backend = std::make_unique<OpenGLBackend>();
    bool recording = false;
    bool open = false;
    bool pacing = true;
    int width = 0, height = 0;
    Clock::duration period = std::chrono::microseconds(1000000 / 60);
    Clock::time_point nextFrame{};
    std::function<void(Clock::time_point)> waitHook; // tests: replaces the sleep
    std::function<void()> shownHook;                 // tests: told of each swap
};

WindowState& window() {
    static WindowState w;
    return w;
}

void switchBackend(bool recording) {
    WindowState& w = window();
    if (w.recording == recording) return;
    EndGraphics();
    w.recording = recording;
    if (recording)
        w.backend = std::make_unique<RecordingBackend>();
    else
        w.backend = std::make_unique<OpenGLBackend>();
}

// Sleeps until the frame is due.
void waitFor(WindowState& w, Clock::time_point due) {
    if (w.waitHook)
        w.waitHook(due);
    else
        std::this_thread::sleep_until(due);
}

// Shows the back buffer.
void show(WindowState& w) {
    w.backend->present();
    if (w.shownHook) w.shownHook();
}

} // namespace

DrawBackend& ActiveBackend() {
    return *window().backend;
}

int Graphics(int width, int height, int depth, int hertz, int flags) {
    WindowState& w = window();
    if (w.open) EndGraphics();
    if (width < 1 || height < 1) return 0;
    if (!w.backend->open(width, height, depth, hertz, flags)) return 0;
    w.open = true;
    // The drawing layer's blend mode and line width hold in the new context too.
    w.backend->applyBlend(GetBlend());
    w.backend->applyLineWidth(GetLineWidth());
    w.width = width;
    w.height = height;
    w.period = std::chrono::microseconds(1000000 / (hertz > 0 ? hertz : 60));
    w.nextFrame = Clock::now() + w.period;
    return 1;
}

void Flip(int sync) {
    WindowState& w = window();
    if (!w.open) return;
    if (sync != 0 && w.pacing && w.backend->paces()) {
        // The frame is rendered first, so that the swap after the sleep only shows it and
        // the moment it is shown does not move with how long it took to draw.
        w.backend->finish();
        // An absolute schedule: each frame is due one period after the last was due, so
        // small oversleeps do not add up. A late frame is shown at once; one late by more
        // than a period restarts the schedule.
        Clock::time_point now = Clock::now();
        if (now > w.nextFrame + w.period) w.nextFrame = now;
        waitFor(w, w.nextFrame);
        w.nextFrame += w.period;
    }
    show(w);
    PollInput();
}

void SetFlipPacing(bool on) {
    window().pacing = on;
}

void SetFlipHooks(std::function<void(Clock::time_point due)> wait, std::function<void()> shown) {
    window().waitHook = std::move(wait);
    window().shownHook = std::move(shown);
}

void HideMouse() {
    if (window().open) window().backend->hideMouse();
}

void EndGraphics() {
    WindowState& w = window();
    if (!w.open) return;
    w.backend->close();
    w.open = false;
    w.width = w.height = 0;
}

int GraphicsWidth() {
    return window().width;
}
int GraphicsHeight() {
    return window().height;
}

void UseRecordingBackend() {
    switchBackend(true);
}
void UseOpenGLBackend() {
    switchBackend(false);
}
bool UsingRecordingBackend() {
    return window().recording;
}
