// The player's ship and the six enemy types. Enemies face down, toward the player.
#include "tools/artgen/pictures.h"

#include "tools/artgen/shapes.h"

#include <cmath>

// Coordinates fit a 22 x 14 picture. Each fill lies over the ones before it, so the dark outline
// goes first and every inset, highlight and cockpit layer after.
void drawBanana(Canvas& canvas) {
    // A crescent between two arcs that meet at the tips (1.6, 12.2) and (20.4, 12.2), 7
    // pixels thick at the crown, clear of the picture's border.
    auto crescent = [](double grow) {
        // grow widens the outer circle and shrinks the cut circle by the same amount, so grow -0.9
        // narrows the band by 0.9 on both edges. At grow 0 the crown runs from y 1.2 (10.716 -
        // 9.516) down to y 8.0 (20.619 - 12.619).
        return subtract(circle(11, 10.716, 9.516 + grow), circle(11, 20.619, 12.619 - grow));
    };
    // The outline is clipped at y 12.8 and the face at 12.2, so a 0.6-pixel dark rim remains under
    // the flattened tips.
    canvas.fill(intersect(crescent(0), rect(0, 0, 22, 12.8)), Rgba{150, 95, 0});
    canvas.fill(intersect(crescent(-0.9), rect(0, 0, 22, 12.2)),
                vertical(1, Rgba{255, 250, 160}, 11.5, Rgba{235, 160, 10}));
    // A gleam along the upper edge, away from the cockpit.
    canvas.fill(intersect(subtract(circle(11, 10.716, 8.4), circle(11, 11.8, 8.4)),
                          subtract(rect(3, 0, 16, 8), rect(8, 0, 6, 8))),
                Rgba{255, 255, 235, 0.85});
    // A glass cockpit at the crown.
    canvas.fill(ellipse(11, 4.2, 2.8, 2.2), Rgba{90, 50, 0});
    // The glass is inset 0.8 by 0.7 from the dark rim ellipse, which shows as a frame around it.
    canvas.fill(ellipse(11, 4.2, 2.0, 1.5),
                vertical(2.7, Rgba{215, 250, 255}, 5.7, Rgba{40, 130, 220}));
}

// Shapes fit a 20 x 20 picture. The wing polygons are mirrored about x = 10, so each listed x also
// appears at 20 - x.
void drawGreenship(Canvas& canvas) {
    // A beetle: long body, two swept wings, an amber canopy at the front.
    Shape wings = mirrored({{7, 5}, {1, 7.5}, {0.8, 14}, {3, 16.5}, {7, 12}}, 10);
    canvas.fill(wings, Rgba{10, 80, 35});
    // The inner wing polygon sits inside the dark one, leaving a dark edge around the gradient.
    canvas.fill(mirrored({{7, 6.2}, {2, 8.3}, {1.9, 13.6}, {3.2, 15}, {7, 11}}, 10),
                vertical(6, Rgba{60, 190, 80}, 15, Rgba{20, 120, 55}));
    // The body is drawn after the wings and hides their inner roots.
    canvas.fill(ellipse(10, 9.5, 4.6, 8.5), Rgba{10, 80, 35});
    canvas.fill(ellipse(10, 9.5, 3.7, 7.6),
                vertical(2, Rgba{150, 255, 130}, 17, Rgba{30, 150, 60}));
    // A 1-pixel strip from x 9.5 to 10.5, centred on the axis, and translucent, so the body
    // gradient shows through.
    canvas.fill(rect(9.5, 2, 1, 9), Rgba{20, 110, 45, 0.6});
    // The canopy sits low on the body, at its front, because enemies face down.
    canvas.fill(ellipse(10, 13.3, 2.1, 2.7), Rgba{80, 50, 0});
    canvas.fill(ellipse(10, 13.4, 1.5, 2.1),
                vertical(11.5, Rgba{255, 240, 150}, 15.5, Rgba{230, 140, 20}));
}

void drawEye(Canvas& canvas) {
    // An eyeball looking down at the player.
    canvas.fill(circle(10, 10, 9.2), Rgba{90, 20, 60});
    // The highlight centre (9, 8) lies up and left of the ball's centre, so the white falls off
    // toward the lower right.
    canvas.fill(circle(10, 10, 8.3), radial(9, 8, 10, Rgba{255, 255, 255}, Rgba{175, 170, 205}));
    // With y growing downward, angles from 200 to 340 have negative sines, so the veins lie in the
    // upper half, away from the lowered iris.
    for (double a : {200.0, 250.0, 300.0, 340.0}) {
        double r = a * 3.14159265 / 180;
        // Each vein runs inward from radius 8 to radius 5.2 along its angle.
        canvas.fill(capsule({10 + 8 * std::cos(r), 10 + 8 * std::sin(r)},
                            {10 + 5.2 * std::cos(r), 10 + 5.2 * std::sin(r)}, 0.7),
                    Rgba{220, 60, 70, 0.7});
    }
    // The iris centre sits 1.8 below the ball's centre, which makes the eye look down.
    canvas.fill(circle(10, 11.8, 4.6), Rgba{110, 20, 10});
    canvas.fill(circle(10, 11.8, 4), radial(10, 11.8, 4, Rgba{255, 170, 40}, Rgba{210, 40, 20}));
    canvas.fill(circle(10, 12.1, 1.9), Rgba{10, 0, 10});
    canvas.fill(circle(8.6, 10.5, 1.1), Rgba{255, 255, 255, 0.95});
}

void drawPie(Canvas& canvas) {
    // A lattice-topped cherry pie with one slice gone (top right).
    Shape cut = sector(10, 10, 12, -75, -15);
    canvas.fill(subtract(circle(10, 10, 9.3), cut), Rgba{100, 45, 10});
    canvas.fill(subtract(circle(10, 10, 8.5), cut),
                radial(8, 8, 10, Rgba{245, 190, 100}, Rgba{195, 115, 40}));
    // There are 18 crimps at 20-degree steps, starting at 10 degrees. Each is a short stroke from
    // radius 7.2 to 8.4, with the missing slice removed.
    for (int i = 0; i < 18; ++i) {
        double a = (i * 20 + 10) * 3.14159265 / 180;
        canvas.fill(subtract(capsule({10 + 7.2 * std::cos(a), 10 + 7.2 * std::sin(a)},
                                     {10 + 8.4 * std::cos(a), 10 + 8.4 * std::sin(a)}, 0.6),
                             cut),
                    Rgba{150, 75, 20, 0.8});
    }
    // The filling's gap spans -82 to -8, 7 degrees wider on each side than the cut. That leaves
    // room for the cut faces painted last.
    Shape filling = subtract(circle(10, 10, 6.6), sector(10, 10, 12, -82, -8));
    canvas.fill(filling, radial(10, 10, 7, Rgba{235, 45, 75}, Rgba{150, 10, 40}));
    std::vector<Shape> strips;
    // d takes the values -6, -2, 2 and 6, giving four vertical and four horizontal strips, each
    // 1.6 wide.
    for (double d = -6; d <= 6; d += 4) {
        strips.push_back(rect(10 + d - 0.8, 2, 1.6, 16));
        strips.push_back(rect(2, 10 + d - 0.8, 16, 1.6));
    }
    // The lattice is clipped to the filling, so it never covers the crust or the cut faces.
    canvas.fill(intersect(filling, unite(std::move(strips))), Rgba{245, 195, 105});
    // The cut faces show the filling in section.
    canvas.fill(subtract(intersect(sector(10, 10, 8.5, -82, -8), subtract(circle(10, 10, 9), cut)),
                         circle(10, 10, 1.2)),
                Rgba{170, 20, 50});
}

void drawPurpleship(Canvas& canvas) {
    // A saucer: wide disc, glass dome, a ring of lights.
    canvas.fill(ellipse(10, 8.6, 4.6, 4.6), Rgba{70, 20, 100});
    // The dome goes on before the disc, and the disc, reaching up to y 7.7, hides the dome's lower
    // half.
    canvas.fill(ellipse(10, 8.8, 3.8, 3.9),
                radial(8.8, 7.3, 5, Rgba{250, 235, 255}, Rgba{170, 120, 230}));
    canvas.fill(ellipse(10, 12, 9.8, 4.3), Rgba{70, 20, 100});
    canvas.fill(ellipse(10, 11.8, 9, 3.5),
                vertical(8.5, Rgba{220, 160, 255}, 15, Rgba{110, 40, 170}));
    // A one-pixel band from y 12.6 to 13.6, clipped to the disc's inner ellipse.
    canvas.fill(intersect(ellipse(10, 11.8, 9, 3.5), rect(0, 12.6, 20, 1)), Rgba{80, 20, 120, 0.8});
    // Lights rise 0.12 per pixel away from the centre to follow the disc's curve: x 3.5 sits at y
    // 13.12, x 10 at 13.9.
    for (double x : {3.5, 7.0, 10.0, 13.0, 16.5})
        canvas.fill(circle(x, 13.9 - std::abs(x - 10) * 0.12, 0.9), Rgba{255, 240, 120});
}

void drawPurpleship2(Canvas& canvas) {
    // A claw craft: a faceted core with two pincers reaching down.
    Shape claws = mirrored(
        {{7, 4}, {2.5, 2.5}, {0.5, 7}, {1, 13}, {3.5, 18.5}, {4.5, 13}, {3.5, 8.5}, {7, 9}}, 10);
    // The core drawn after the claws hides the claws' inner ends.
    canvas.fill(claws, Rgba{90, 10, 80});
    canvas.fill(mirrored({{6.5, 5},
                          {2.9, 3.7},
                          {1.5, 7.3},
                          {2, 12.7},
                          {3.5, 16.2},
                          {3.7, 13},
                          {2.7, 8.3},
                          {6.5, 8.2}},
                         10),
                vertical(3, Rgba{255, 140, 240}, 17, Rgba{170, 30, 150}));
    Shape core = polygon({{10, 1}, {15, 6}, {13.5, 13}, {10, 16}, {6.5, 13}, {5, 6}});
    canvas.fill(core, Rgba{90, 10, 80});
    canvas.fill(polygon({{10, 2.3}, {14, 6.2}, {12.8, 12.4}, {10, 14.8}, {7.2, 12.4}, {6, 6.2}}),
                vertical(2, Rgba{255, 170, 250}, 15, Rgba{190, 50, 180}));
    // A translucent upper facet over the top of the core's gradient.
    canvas.fill(polygon({{10, 2.3}, {14, 6.2}, {10, 8}, {6, 6.2}}), Rgba{255, 220, 255, 0.55});
    canvas.fill(circle(10, 10.3, 1.9), Rgba{60, 0, 50});
    canvas.fill(circle(10, 10.3, 1.3), Rgba{120, 255, 220});
}

void drawRedship(Canvas& canvas) {
    // An arrowhead fighter pointing down, engines glowing at its back.
    canvas.fill(ellipse(5.5, 2.8, 1.3, 1.6), Rgba{255, 200, 70});
    canvas.fill(ellipse(14.5, 2.8, 1.3, 1.6), Rgba{255, 200, 70});
    Shape hull = polygon({{0.6, 1.6}, {10, 6}, {19.4, 1.6}, {10.8, 18.6}, {9.2, 18.6}});
    canvas.fill(hull, Rgba{100, 0, 10});
    canvas.fill(polygon({{2.4, 3}, {10, 7.2}, {17.6, 3}, {10.3, 17}, {9.7, 17}}),
                vertical(3, Rgba{255, 110, 80}, 17, Rgba{170, 15, 20}));
    // A translucent shade over the right half of the inner hull, from the nose line to the right
    // wing tip.
    canvas.fill(polygon({{10, 7.2}, {17.6, 3}, {10.3, 17}}), Rgba{120, 0, 10, 0.35});
    // The cockpit rim is 0.5 wider than its glass and 0.6 taller, and sits 0.2 higher.
    canvas.fill(ellipse(10, 11, 1.6, 3), Rgba{60, 0, 10});
    canvas.fill(ellipse(10, 11.2, 1.1, 2.4),
                vertical(9, Rgba{220, 250, 255}, 13.5, Rgba{60, 150, 220}));
}
