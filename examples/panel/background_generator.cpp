// panel_background: draws the background of the example panel's main
// window -- examples/panel/panel.cfg names it, file=panel_background.bmp --
// and writes it as a 24-bit .bmp, stretched by a panel system over the
// window's size_mm:
//   panel_background OUT.bmp
// A painted sheet under a glare shield, a recess behind each gauge the
// panel places, a screw in each corner. Like the gauge's artwork it is
// drawn from its geometry at build time and depends on nothing else.
#include <stdio.h>

#include "common/file_bytes.h"
#include "artwork/bitmap_file.h"
#include "artwork/painter.h"

namespace {

constexpr int WindowWidth = 1024, WindowHeight = 768;  // [Window00]'s size_mm

constexpr RgbColour Sheet{54, 60, 66}, Glareshield{24, 26, 29}, Rim{92, 100, 108}, Recess{30, 33, 37};
constexpr RgbColour ScrewHead = Grey(128), ScrewSlot = Grey(48);

// The glare shield across the top, its lower corners rounded.
constexpr Box GlareshieldEdge{0, -1, WindowWidth, 88};
constexpr double GlareshieldRadius = 44;

// The boxes panel.cfg places TIY in, in window units: x, y and width (the
// face is square). Each recess reaches this far beyond its gauge, with a
// lit rim around it.
struct Bay {
    double x, y, width;
};
constexpr Bay Bays[] = {{112, 300, 200}, {712, 350, 100}};
constexpr double RecessMargin = 10, RimWidth = 3;

constexpr double ScrewInset = 26, ScrewRadius = 8, SlotWidth = 2.5;
constexpr double ScrewTop = GlareshieldEdge.bottom + ScrewInset;

Box Grown(const Bay& bay, double by)
{
    return {bay.x - by, bay.y - by, bay.x + bay.width + by, bay.y + bay.width + by};
}

void DrawBays(Canvas& canvas)
{
    for (const Bay& bay : Bays) {
        const double radius = bay.width / 8 + RecessMargin;
        canvas.Fill(RoundedRect(Grown(bay, RecessMargin + RimWidth), radius + RimWidth), Rim);
        canvas.Fill(RoundedRect(Grown(bay, RecessMargin), radius), Recess);
    }
}

void DrawScrews(Canvas& canvas)
{
    const Point centres[] = {{ScrewInset, ScrewTop},
                             {WindowWidth - ScrewInset, ScrewTop},
                             {ScrewInset, WindowHeight - ScrewInset},
                             {WindowWidth - ScrewInset, WindowHeight - ScrewInset}};
    for (const Point& c : centres) {
        canvas.Fill(Disc(c, ScrewRadius), ScrewHead);
        const double reach = ScrewRadius - SlotWidth;
        canvas.Fill(Strokes({{{c.x - reach, c.y + reach}, {c.x + reach, c.y - reach}}}, SlotWidth), ScrewSlot);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: panel_background OUT.bmp\n");
        return 2;
    }
    Canvas canvas(WindowWidth, WindowHeight, Sheet);
    canvas.Fill(RoundedRect(GlareshieldEdge, {0, 0, GlareshieldRadius, GlareshieldRadius}), Glareshield);
    DrawBays(canvas);
    DrawScrews(canvas);
    std::string error;
    if (!WriteFileBytes(argv[1], EncodeBgr24(canvas.Resolve()), &error)) {
        fprintf(stderr, "panel_background: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
