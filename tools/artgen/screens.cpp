// The title picture and the game-over picture.
#include "tools/artgen/pictures.h"

#include "tools/artgen/pixel_font.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/stroke_font.h"

#include <string>

namespace {

constexpr Rgba kInk{255, 255, 255};
constexpr Rgba kShadow{20, 0, 40};
constexpr Rgba kKeyLabel{255, 215, 70};

// A translucent dark panel with a thin bright border.
void drawPanel(Canvas& canvas, double x, double y, double w, double h, double r, double border,
               Rgba edge) {
    Shape inner = roundedRect(x + border, y + border, w - 2 * border, h - 2 * border, r - border);
    canvas.fill(subtract(roundedRect(x, y, w, h, r), inner), edge);
    canvas.fill(inner, Rgba{5, 0, 35, 0.78});
}

void drawCentredCaption(Canvas& canvas, const std::string& text, int y) {
    drawPixelText(canvas, text, (canvas.width() - pixelTextWidth(text, 2)) / 2, y, 2, kInk);
}

// A key cap with its label; returns the cap's width.
int drawKeyCap(Canvas& canvas, const std::string& label, int x, int y) {
    int w = pixelTextWidth(label, 2) + 12;
    canvas.fill(roundedRect(x, y, w, 22, 4), Rgba{175, 175, 240});
    canvas.fill(roundedRect(x + 1, y + 1, w - 2, 20, 3),
                vertical(y, Rgba{75, 75, 150}, y + 22, Rgba{35, 35, 95}));
    drawPixelText(canvas, label, x + 6, y + 4, 2, kKeyLabel);
    return w;
}

// One line of the controls list: the key caps end at `keysRight`, the action starts after.
void drawControl(Canvas& canvas, std::initializer_list<std::string> keys, const std::string& action,
                 int keysRight, int y) {
    int total = -4;
    for (const std::string& k : keys)
        total += pixelTextWidth(k, 2) + 12 + 4;
    int x = keysRight - total;
    for (const std::string& k : keys)
        x += drawKeyCap(canvas, k, x, y) + 4;
    drawPixelText(canvas, action, keysRight + 14, y + 4, 2, kInk);
}

// A title in vector letters: a dark copy set down and to the right gives it depth, the
// face is a gradient from `top` to `bottom` of the letters.
void drawTitle(Canvas& canvas, const std::string& text, double y, const StrokeStyle& style,
               Rgba top, Rgba bottom) {
    double height = 6 * style.unit;
    double x = (canvas.width() - strokeTextWidth(text, style) - style.slant * height) / 2;
    double depth = style.width * 0.35;
    canvas.fill(strokeText(text, x + depth, y + depth, style), Rgba{110, 25, 15});
    canvas.fill(strokeText(text, x, y, style),
                vertical(y - style.width / 2, top, y + height + style.width / 2, bottom));
}

} // namespace

Canvas makeIntro() {
    Canvas canvas(280, 340);

    Canvas title(280, 340);
    drawTitle(title, "ZEMRIK", 20, StrokeStyle{7, 6.5, 0.18, 1.6}, Rgba{255, 250, 175},
              Rgba{245, 95, 20});
    drawCentredCaption(title, "PRESS SPACE TO START", 142);
    title.outlineUnder(kShadow, 2);
    canvas.composite(title);

    canvas.setTransform(140 - 33, 80, 3);
    drawBanana(canvas);
    canvas.resetTransform();

    drawPanel(canvas, 30, 178, 220, 146, 10, 1.5, Rgba{110, 110, 210});
    int keysRight = 130;
    drawControl(canvas, {std::string(1, kArrowLeft), std::string(1, kArrowRight)}, "MOVE",
                keysRight, 192);
    drawControl(canvas, {"SPACE"}, "FIRE", keysRight, 224);
    drawControl(canvas, {"P"}, "PAUSE", keysRight, 256);
    drawControl(canvas, {"ESC"}, "QUIT", keysRight, 288);
    return canvas;
}

Canvas makeGameover() {
    // 92 pixels high, so that drawn centred at y 250 it ends at 296 and the score the game
    // writes at y 300 stays uncovered.
    Canvas canvas(260, 92);
    drawPanel(canvas, 2, 2, 256, 88, 10, 2, Rgba{255, 90, 60});

    Canvas text(260, 92);
    drawTitle(text, "GAME OVER", 15, StrokeStyle{4.7, 4.6, 0.15, 1.4}, Rgba{255, 235, 130},
              Rgba{230, 45, 30});
    drawCentredCaption(text, "PRESS ANY KEY", 62);
    text.outlineUnder(kShadow, 1.5);
    canvas.composite(text);
    return canvas;
}

const std::vector<Picture>& pictures() {
    auto banana = [] {
        Canvas canvas(22, 14);
        drawBanana(canvas);
        return canvas;
    };
    // Enemy drawings span the full 20 x 20; drawn at nine tenths they keep a clear pixel
    // all round, so no edge of the shape is cut off.
    auto enemy = [](void (*draw)(Canvas&)) {
        return [=] {
            Canvas canvas(20, 20);
            canvas.setTransform(1, 1, 0.9);
            draw(canvas);
            return canvas;
        };
    };
    static const std::vector<Picture> all = {
        {"ships/intro.png", makeIntro},
        {"ships/gameover.png", makeGameover},
        {"ships/banana.png", banana},
        {"ships/greenship.png", enemy(drawGreenship)},
        {"ships/eye.png", enemy(drawEye)},
        {"ships/pie.png", enemy(drawPie)},
        {"ships/purpleship.png", enemy(drawPurpleship)},
        {"ships/purpleship2.png", enemy(drawPurpleship2)},
        {"ships/redship.png", enemy(drawRedship)},
        {"p1.png", makeGlow},
    };
    return all;
}
