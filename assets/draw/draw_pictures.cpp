// Draws every picture of the window and writes them as PNG files.
//
// The pictures are committed; the build only compiles this program, it never
// runs it. To draw them again after changing the art, from the project root:
//
//   cmake --build build --target tarnovex_draw_pictures && QT_QPA_PLATFORM=offscreen
//   build/assets/tarnovex_draw_pictures assets/pictures
//
// The program's icon is written at every size of the desktop's icon theme
// (icon-16.png to icon-256.png) and as icon.svg.
//
// A second path argument also writes a mock-up of the whole window (the
// background with its buttons and stand-ins for the entry fields, lists and
// labels), and a third one the same window with the watchlist panel open; they
// are for looking at the art, not for the program.
//
// Small pictures are drawn pixel by pixel so that bevels and glyphs stay crisp;
// text and the large digits use fonts loaded from their files, so the result
// does not depend on the machine's font configuration.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include "state/pictures.h"
#include "ui/window_design.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

namespace design = tarnovex::design;

// The window's size and the places of its controls come from the window's design,
// so that the pictures fit the controls drawn over them.
constexpr int kWidth = design::kWindowWidth;
constexpr int kHeight = design::kFullHeight;
constexpr int kTitle = design::kTitleStripHeight;
constexpr design::Box kPanel = design::kWatchlistPanel.box;
constexpr design::Place kPanelOpen = design::kWatchlistOpenPlace;

QRect Rect(design::Box box) { return QRect(box.left, box.top, box.width, box.height); }

// The picture buttons that lie on the window's face, and the picture that each shows.
constexpr design::PictureButton kFaceButtons[] = {
    design::PictureButton::OnTop,
    design::PictureButton::About,
    design::PictureButton::Watchlist,
    design::PictureButton::RollUp,
    design::PictureButton::Minimise,
    design::PictureButton::Close,
    design::PictureButton::EntryBadge,
    design::PictureButton::OutputBadge,
    design::PictureButton::Direction,
    design::PictureButton::Clear,
};

const char* const kSansBoldFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
const char* const kSansBoldItalicFile = "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf";
const char* const kDejaVuBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One palette for the whole window: teal frame and strips, pale turquoise
// calculator, light grey buttons with near-black glyphs, red for "on".
namespace pal {
const QColor frameOuter(9, 27, 33);
const QColor frameInner(34, 70, 80);
const QColor titleTop(48, 110, 121);
const QColor titleBottom(19, 64, 75);
const QColor titleText(238, 248, 247);
const QColor red(214, 40, 34);
const QColor stripTop(88, 160, 167);
const QColor stripBottom(60, 132, 141);
const QColor stripText(250, 255, 255);
const QColor separatorDark(22, 64, 73);
const QColor separatorLight(150, 206, 206);
const QColor ground(205, 238, 234);
const QColor groundDigit(190, 229, 224);
const QColor plate(226, 247, 244);
const QColor plateEdge(172, 214, 210);

const QColor outline(24, 38, 44);
const QColor highlight(252, 253, 253);
const QColor faceTop(226, 230, 231);
const QColor faceBottom(206, 211, 213);
const QColor shadow(122, 134, 139);
const QColor pressedFace(196, 201, 204);
const QColor glyph(28, 32, 36);

const QColor disabledOutline(112, 124, 129);
const QColor disabledHighlight(240, 242, 242);
const QColor disabledFace(214, 217, 218);
const QColor disabledShadow(168, 175, 178);
const QColor disabledGlyph(146, 152, 156);
const QColor disabledEmboss(250, 251, 251);

const QColor badgeFrameOuter(0, 66, 74);
const QColor badgeFrameInner(18, 112, 120);
const QColor badgeField(196, 248, 250);
const QColor badgeFieldLight(232, 255, 255);

const QColor watchBlue(219, 242, 255);
const QColor watchYellow(247, 255, 200);
const QColor gridLine(150, 186, 196);
}  // namespace pal

enum class Look { Raised, Pressed, Disabled };

// The scale a picture is drawn at: one pixel of the design is `factor` device
// pixels. Every edge falls on the nearest device pixel, so that lines and faces
// stay sharp at every scale; at scale 1 the pictures are the design's own pixels.
struct Scale {
  double factor;
  // Added to a picture's name: none at scale 1, "@1.5x" and so on.
  const char* suffix;

  int at(double design) const { return static_cast<int>(std::lround(design * factor)); }
  // Each edge of a design rectangle rounded on its own, so that rectangles side
  // by side stay side by side.
  QRect rect(const QRect& r) const {
    const int left = at(r.left()), top = at(r.top());
    return QRect(left, top, at(r.left() + r.width()) - left, at(r.top() + r.height()) - top);
  }
  // How many device pixels thick a one-pixel line of a button or badge is: the
  // same all round, and at a half the thinner, which looks the sharper.
  int line() const { return std::max(1, static_cast<int>(factor + 0.49)); }
  bool unit() const { return factor == 1.0; }
};

// A glyph is a few rows of characters; '.' or ' ' is empty, every other
// character names a colour in the palette it is drawn with.
using Glyph = std::vector<std::string>;
using GlyphColours = std::map<char, QColor>;

// A part of a glyph as a shape on its pixel grid, where each pixel is a unit
// square, filled in the colour its character names.
struct Shape {
  char colour;
  QPainterPath path;
};

// A glyph is drawn from its pixels at scale 1. At the larger scales it is drawn
// from its outline, smooth, so that its slants and curves gain the detail the
// device pixels allow; a glyph without an outline has only straight edges, and
// each of its pixels becomes a block of whole device pixels.
struct GlyphArt {
  Glyph pixels;
  std::vector<Shape> outline = {};
};

int glyphWidth(const Glyph& g) {
  std::size_t w = 0;
  for (const auto& row : g) w = std::max(w, row.size());
  return static_cast<int>(w);
}

bool inside(const QImage& im, int x, int y) { return x >= 0 && y >= 0 && x < im.width() && y < im.height(); }

void put(QImage& im, int x, int y, const QColor& c) {
  if (inside(im, x, y)) im.setPixelColor(x, y, c);
}

QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

bool isDark(const QColor& c) { return c.lightness() < 150; }

// A disabled glyph loses its colour: dark parts become the greyed ink, light
// parts fade into the face, and the greyed ink gets a white emboss below right.
QColor disabledInk(const QColor& c) { return isDark(c) ? pal::disabledGlyph : mix(c, pal::disabledFace, 0.7); }

// Draws the glyph with its top-left corner on design pixel (x0, y0). A pressed
// glyph lies one pixel further right and down.
void drawGlyph(
    QImage& im, const GlyphArt& art, int x0, int y0, const GlyphColours& colours, Look look, const Scale& s) {
  if (look == Look::Pressed) {
    ++x0;
    ++y0;
  }
  const int emboss = s.at(1);
  auto ink = [&](char ch) { return look == Look::Disabled ? disabledInk(colours.at(ch)) : colours.at(ch); };
  if (s.unit() || art.outline.empty()) {
    const Glyph& g = art.pixels;
    auto block = [&](int x, int y, int shift, const QColor& c) {
      for (int py = s.at(y0 + y); py < s.at(y0 + y + 1); ++py)
        for (int px = s.at(x0 + x); px < s.at(x0 + x + 1); ++px) put(im, px + shift, py + shift, c);
    };
    auto each = [&](auto&& f) {
      for (int y = 0; y < static_cast<int>(g.size()); ++y)
        for (int x = 0; x < static_cast<int>(g[y].size()); ++x) {
          const char ch = g[y][static_cast<std::size_t>(x)];
          if (ch != '.' && ch != ' ') f(x, y, ch);
        }
    };
    if (look == Look::Disabled)
      each([&](int x, int y, char ch) {
        if (isDark(colours.at(ch))) block(x, y, emboss, pal::disabledEmboss);
      });
    each([&](int x, int y, char ch) { block(x, y, 0, ink(ch)); });
    return;
  }
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  auto fill = [&](const Shape& shape, int shift, const QColor& c) {
    p.save();
    p.translate(s.at(x0) + shift, s.at(y0) + shift);
    p.scale(s.factor, s.factor);
    p.fillPath(shape.path, c);
    p.restore();
  };
  if (look == Look::Disabled)
    for (const Shape& shape : art.outline)
      if (isDark(colours.at(shape.colour))) fill(shape, emboss, pal::disabledEmboss);
  for (const Shape& shape : art.outline) fill(shape, 0, ink(shape.colour));
}

// Centred in a picture of w x h design pixels.
void drawCentred(QImage& im,
                 int w,
                 int h,
                 const GlyphArt& art,
                 const GlyphColours& colours,
                 Look look,
                 const Scale& s,
                 int dx = 0,
                 int dy = 0) {
  const int x0 = (w - glyphWidth(art.pixels)) / 2 + dx;
  const int y0 = (h - static_cast<int>(art.pixels.size())) / 2 + dy;
  drawGlyph(im, art, x0, y0, colours, look, s);
}

// The shape is a rectangle with its corners cut along a diagonal `radius`
// pixels in. The outline is every shape pixel that touches the outside; the bevel
// is the ring just inside it, light where the outline lies above or left of it.
// At the larger scales both are s.line() device pixels thick and the cut runs
// through the middle of the design's corner step.
QImage buttonFace(int w, int h, Look look, int radius, const Scale& s) {
  const int dw = s.at(w), dh = s.at(h), t = s.line();
  QImage im(dw, dh, QImage::Format_ARGB32);
  im.fill(Qt::transparent);
  auto inShape = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= dw || y >= dh) return false;
    const double cx = std::min(x + 0.5, dw - x - 0.5) / s.factor;
    const double cy = std::min(y + 0.5, dh - y - 0.5) / s.factor;
    return cx + cy >= radius + 0.5;
  };
  auto isOutline = [&](int x, int y) {
    if (!inShape(x, y)) return false;
    for (int k = 1; k <= t; ++k)
      if (!inShape(x - k, y) || !inShape(x + k, y) || !inShape(x, y - k) || !inShape(x, y + k)) return true;
    return false;
  };
  auto outlineTowards = [&](int x, int y, int dx, int dy) {
    for (int k = 1; k <= t; ++k)
      if (isOutline(x + k * dx, y + k * dy)) return true;
    return false;
  };
  QColor outline = pal::outline, light = pal::highlight, dark = pal::shadow;
  if (look == Look::Pressed) {
    light = pal::shadow;
    dark = pal::pressedFace.lighter(104);
  } else if (look == Look::Disabled) {
    outline = pal::disabledOutline;
    light = pal::disabledHighlight;
    dark = pal::disabledShadow;
  }
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      if (!inShape(x, y)) continue;
      if (isOutline(x, y)) {
        put(im, x, y, outline);
        continue;
      }
      const bool lightSide = outlineTowards(x, y, -1, 0) || outlineTowards(x, y, 0, -1);
      const bool darkSide = outlineTowards(x, y, 1, 0) || outlineTowards(x, y, 0, 1);
      QColor face;
      if (look == Look::Raised) {
        // The design row this device row lies on.
        const double row = (y + 0.5) / s.factor - 0.5;
        face = mix(pal::faceTop, pal::faceBottom, h > 2 ? std::clamp((row - 1) / double(h - 3), 0.0, 1.0) : 0.0);
      } else if (look == Look::Pressed) {
        face = pal::pressedFace;
      } else {
        face = pal::disabledFace;
      }
      if (lightSide && darkSide)
        put(im, x, y, mix(light, dark, 0.5));
      else if (lightSide)
        put(im, x, y, light);
      else if (darkSide)
        put(im, x, y, dark);
      else
        put(im, x, y, face);
    }
  // A pressed button shows its shadow two pixels deep on the top edge, as the
  // face sinks under it.
  if (look == Look::Pressed)
    for (int y = s.at(2); y < s.at(3); ++y)
      for (int x = s.at(2); x < dw - s.at(2); ++x)
        if (!isOutline(x, y)) put(im, x, y, mix(pal::shadow, pal::pressedFace, 0.55));
  return im;
}

// ---------------------------------------------------------------- glyphs ----

QPainterPath rectShape(double x, double y, double w, double h) {
  QPainterPath path;
  path.addRect(x, y, w, h);
  return path;
}

QPainterPath polygonShape(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

QPainterPath ellipseShape(double cx, double cy, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(QPointF(cx, cy), rx, ry);
  return path;
}

// A line of the given width along the path, with flat ends.
QPainterPath strokeShape(const QPainterPath& centre, double width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(centre).simplified();
}

// A rectangle with its top corners rounded.
QPainterPath archShape(double x, double y, double w, double h, double r) {
  QPainterPath path;
  path.moveTo(x, y + h);
  path.lineTo(x, y + r);
  path.quadTo(x, y, x + r, y);
  path.lineTo(x + w - r, y);
  path.quadTo(x + w, y, x + w, y + r);
  path.lineTo(x + w, y + h);
  path.closeSubpath();
  return path;
}

const GlyphColours kInk = {{'#', pal::glyph}};

const GlyphArt kTriangleUpOverBars = {
    {
        "...##...",
        "..####..",
        ".######.",
        "########",
        "........",
        "########",
        "........",
        "########",
    },
    {{'#', polygonShape({{3, 0}, {5, 0}, {8, 3}, {8, 4}, {0, 4}, {0, 3}})},
     {'#', rectShape(0, 5, 8, 1)},
     {'#', rectShape(0, 7, 8, 1)}},
};

const GlyphArt kBarsOverTriangleDown = {
    {
        "########",
        "........",
        "########",
        "........",
        "########",
        ".######.",
        "..####..",
        "...##...",
    },
    {{'#', rectShape(0, 0, 8, 1)},
     {'#', rectShape(0, 2, 8, 1)},
     {'#', polygonShape({{0, 4}, {8, 4}, {8, 5}, {5, 8}, {3, 8}, {0, 5}})}},
};

const GlyphArt kLowBar = {{
    "########",
    "########",
}};

const GlyphArt kCross = {
    {
        "##....##",
        "###..###",
        ".######.",
        "..####..",
        ".######.",
        "###..###",
        "##....##",
    },
    {{'#', polygonShape({{0, 0}, {2.4, 0}, {8, 5.6}, {8, 7}, {5.6, 7}, {0, 1.4}})},
     {'#', polygonShape({{8, 0}, {8, 1.4}, {2.4, 7}, {0, 7}, {0, 5.6}, {5.6, 0}})}},
};

// The eye: outline o, white w, iris i, pupil p, glint g.
QPainterPath almond() {
  QPainterPath path;
  path.moveTo(0.5, 4.5);
  path.cubicTo(4, -0.83, 15, -0.83, 18.5, 4.5);
  path.cubicTo(15, 9.83, 4, 9.83, 0.5, 4.5);
  path.closeSubpath();
  return path;
}

const GlyphArt kEye = {
    {
        "......ooooooo......",
        "...ooowiiiiiwooo...",
        ".oowwwiiiiiiiwwwoo.",
        ".owwwwiigppiiwwwwo.",
        "owwwwwiipppiiwwwwwo",
        ".owwwwiipppiiwwwwo.",
        ".oowwwiiiiiiiwwwoo.",
        "...ooowiiiiiwooo...",
        "......ooooooo......",
    },
    {{'w', almond()},
     {'i', ellipseShape(9.5, 4.5, 3.5, 3.5).intersected(almond())},
     {'p', ellipseShape(10.25, 4.75, 1.45, 1.45)},
     {'g', ellipseShape(8.5, 3.5, 0.7, 0.7)},
     {'o', strokeShape(almond(), 1.0)}},
};

GlyphColours eyeColours(bool red) {
  if (red)
    return {{'o', QColor(150, 22, 20)},
            {'w', QColor(255, 248, 246)},
            {'i', QColor(214, 40, 34)},
            {'p', QColor(110, 10, 8)},
            {'g', QColor(255, 214, 208)}};
  return {{'o', QColor(52, 58, 62)},
          {'w', QColor(252, 253, 253)},
          {'i', QColor(112, 122, 128)},
          {'p', QColor(28, 32, 36)},
          {'g', QColor(236, 240, 242)}};
}

const GlyphArt kLetterI = {{
    "..##..",
    "..##..",
    "......",
    "####..",
    "..##..",
    "..##..",
    "..##..",
    "..##..",
    "######",
}};

const GlyphColours kInfoInk = {{'#', QColor(22, 70, 128)}};

// A small grid: dark header h, pale blue code cells b, pale yellow notes y,
// lines l.
const GlyphArt kTable = {{
    "lllllllllllll",
    "lhhhhhhhhhhhl",
    "lllllllllllll",
    "lbblbbblyyyyl",
    "lllllllllllll",
    "lbblbbblyyyyl",
    "lllllllllllll",
    "lbblbbblyyyyl",
    "lllllllllllll",
}};

const GlyphColours kTableColours = {
    {'l', QColor(40, 58, 66)}, {'h', QColor(40, 112, 124)}, {'b', QColor(190, 226, 250)}, {'y', QColor(240, 250, 170)}};

// An arrow running round, its head at the right pointing up.
QPainterPath roundTrip() {
  QPainterPath path;
  path.moveTo(6, 1);
  path.lineTo(4, 1);
  path.quadTo(2, 1, 2, 3);
  path.lineTo(2, 7);
  path.quadTo(2, 9, 4, 9);
  path.lineTo(8, 9);
  path.quadTo(10, 9, 10, 7);
  path.lineTo(10, 3);
  return path;
}

const GlyphArt kCirclingArrow = {
    {
        "...###...##..",
        "..####..####.",
        ".###...######",
        ".##......##..",
        ".##......##..",
        ".##......##..",
        ".##......##..",
        ".###....###..",
        "..########...",
        "...######....",
    },
    {{'#', strokeShape(roundTrip(), 2.0)}, {'#', polygonShape({{9, 0}, {11, 0}, {13, 2}, {13, 3}, {7, 3}, {7, 2}})}},
};

QPainterPath letterR() {
  QPainterPath bowl;
  bowl.moveTo(0, 0);
  bowl.lineTo(3.5, 0);
  bowl.quadTo(5, 0, 5, 1.5);
  bowl.lineTo(5, 2.5);
  bowl.quadTo(5, 4, 3.5, 4);
  bowl.lineTo(0, 4);
  bowl.closeSubpath();
  return bowl.subtracted(rectShape(2, 1, 1, 2)).united(rectShape(0, 0, 2, 7)).united(rectShape(3, 4, 2, 3));
}

QPainterPath letterA() {
  return archShape(6, 0, 5, 7, 1.5).subtracted(rectShape(8, 1, 1, 2)).subtracted(rectShape(8, 4, 1, 3));
}

const GlyphArt kRaz = {
    {
        "####...###..######",
        "##.##.##.##....##.",
        "##.##.##.##...##..",
        "####..#####..##...",
        "##.##.##.##.##....",
        "##.##.##.##.##....",
        "##.##.##.##.######",
    },
    {{'#', letterR()},
     {'#', letterA()},
     {'#', rectShape(12, 0, 6, 1)},
     {'#', polygonShape({{15, 1}, {17, 1}, {14, 4}, {14, 6}, {12, 6}, {12, 4}})},
     {'#', rectShape(12, 6, 6, 1)}},
};

const GlyphColours kRazInk = {{'#', QColor(168, 26, 22)}};

const GlyphArt kLetterF = {{
    "#######",
    "#######",
    "##.....",
    "##.....",
    "######.",
    "######.",
    "##.....",
    "##.....",
    "##.....",
    "##.....",
}};

QPainterPath euroRing() {
  return ellipseShape(5.5, 4.5, 4.5, 4.5)
      .subtracted(ellipseShape(5.9, 4.5, 2.9, 3.5))
      .subtracted(rectShape(6.8, 2.0, 4.0, 5.0));
}

const GlyphArt kEuro = {
    {
        "....#####",
        "..###...#",
        ".##......",
        "######...",
        ".##......",
        "######...",
        ".##......",
        "..###...#",
        "....#####",
    },
    {{'#', euroRing()}, {'#', rectShape(0, 3, 6, 1)}, {'#', rectShape(0, 5, 6, 1)}},
};

// ------------------------------------------------------------ pictures ----

QImage roundButton(int w,
                   int h,
                   const GlyphArt& g,
                   const GlyphColours& c,
                   Look look,
                   int radius,
                   const Scale& s,
                   int dx = 0,
                   int dy = 0) {
  QImage im = buttonFace(w, h, look, radius, s);
  drawCentred(im, w, h, g, c, look, s, dx, dy);
  return im;
}

QImage titleButton(const GlyphArt& g, Look look, const Scale& s, int dy = 0) {
  return roundButton(14, 14, g, kInk, look, 1, s, 0, dy);
}

// The badges have no transparency: their corners take the frame's dark teal
// softened, so they sit on any strip.
QImage badge(const GlyphArt& g, const Scale& s) {
  const int w = 23, h = 18, t = s.line();
  QImage im(s.at(w), s.at(h), QImage::Format_RGB32);
  const int dw = im.width(), dh = im.height();
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) {
      const int fromEdge = std::min({x, y, dw - 1 - x, dh - 1 - y});
      QColor c;
      if (fromEdge < t) {
        c = pal::badgeFrameOuter;
      } else if (fromEdge < 2 * t) {
        c = pal::badgeFrameInner;
      } else if (x < 3 * t || y < 3 * t) {
        c = pal::badgeFieldLight;
      } else {
        const double row = (y + 0.5) / s.factor - 0.5;
        c = mix(pal::badgeField, pal::badgeFieldLight, std::max(0.0, 0.5 - (row - 3) / 18.0));
      }
      im.setPixelColor(x, y, c);
    }
  for (int y = 0; y < t; ++y)
    for (int x = 0; x < t; ++x)
      for (const auto& [cx, cy] : {std::pair{x, y}, {dw - 1 - x, y}, {x, dh - 1 - y}, {dw - 1 - x, dh - 1 - y}})
        im.setPixelColor(cx, cy, mix(pal::badgeFrameOuter, pal::stripBottom, 0.5));
  drawCentred(im, w, h, g, {{'#', QColor(8, 12, 14)}}, Look::Raised, s);
  return im;
}

// The families of the font files loaded so far, each file loaded once.
QString familyOf(const char* path) {
  static std::map<std::string, QString> families;
  const auto known = families.find(path);
  if (known != families.end()) return known->second;
  const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
  if (id < 0) {
    std::fprintf(stderr, "cannot load font %s (install fonts-liberation and fonts-dejavu-core)\n", path);
    std::exit(1);
  }
  return families[path] = QFontDatabase::applicationFontFamilies(id).value(0);
}

QFont fontFromFile(const char* path, int pixelSize, bool italic = false) {
  QFont f(familyOf(path));
  f.setPixelSize(pixelSize);
  // The family name is shared with the regular face: ask for the style too,
  // or the regular face may be chosen.
  f.setBold(true);
  f.setItalic(italic);
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

struct Fonts {
  QFont title, caption, digits, heads, field, unit, label;
};

// The texts at the scale's pixel heights, each rounded to a whole device pixel,
// so that they are drawn hinted at the device's pixels.
Fonts loadFonts(const Scale& s) {
  Fonts f;
  f.title = fontFromFile(kSansBoldFile, s.at(15));
  f.title.setLetterSpacing(QFont::AbsoluteSpacing, 2.5 * s.factor);
  f.caption = fontFromFile(kSansBoldFile, s.at(14));
  f.digits = fontFromFile(kSansBoldFile, s.at(78));
  f.heads = fontFromFile(kSansBoldFile, s.at(13));
  f.field = fontFromFile(kDejaVuBoldFile, s.at(11));
  f.unit = fontFromFile(kSansBoldItalicFile, s.at(15), true);
  f.label = fontFromFile(kSansBoldFile, s.at(15));
  return f;
}

void textWithShadow(
    QPainter& p, const QPointF& at, const QString& text, const QColor& ink, const QColor& shade, const Scale& s) {
  p.setPen(shade);
  p.drawText(at + QPointF(s.at(1), s.at(1)), text);
  p.setPen(ink);
  p.drawText(at, text);
}

struct Pictures {
  std::map<std::string, QImage> byName;
  const QImage& operator[](const std::string& n) const { return byName.at(n); }
};

Pictures drawButtons(const Scale& sc) {
  Pictures pics;
  auto& m = pics.byName;
  const Look looks[] = {Look::Raised, Look::Pressed, Look::Disabled};
  const char* suffix[] = {"", "_down", "_disabled"};
  for (int i = 0; i < 3; ++i) {
    const Look l = looks[i];
    const std::string s = suffix[i];
    m["on_top" + s] = roundButton(32, 16, kEye, eyeColours(false), l, 2, sc);
    m["about" + s] = roundButton(32, 16, kLetterI, kInfoInk, l, 2, sc);
    m["watchlist_button" + s] = roundButton(21, 16, kTable, kTableColours, l, 2, sc);
    m["roll_up" + s] = titleButton(kTriangleUpOverBars, l, sc);
    m["minimise" + s] = titleButton(kLowBar, l, sc, 3);
    m["close" + s] = titleButton(kCross, l, sc);
    m["direction" + s] = roundButton(20, 16, kCirclingArrow, kInk, l, 2, sc);
    if (l != Look::Disabled) m["clear" + s] = roundButton(31, 17, kRaz, kRazInk, l, 2, sc);
  }
  m["R1"] = m["roll_up"];
  m["R2"] = m["roll_up_down"];
  m["R3"] = titleButton(kBarsOverTriangleDown, Look::Raised, sc);
  m["R4"] = titleButton(kBarsOverTriangleDown, Look::Pressed, sc);
  m["R5"] = m["on_top"];
  m["R6"] = m["on_top_down"];
  m["R7"] = roundButton(32, 16, kEye, eyeColours(true), Look::Raised, 2, sc);
  m["R8"] = roundButton(32, 16, kEye, eyeColours(true), Look::Pressed, 2, sc);
  m["R9"] = badge(kLetterF, sc);
  m["R10"] = badge(kEuro, sc);
  return pics;
}

void drawDigitGround(QPainter& p, const QRect& area, const Fonts& fonts, const Scale& s) {
  p.fillRect(s.rect(area), pal::ground);
  p.save();
  p.setClipRect(s.rect(area));
  p.setFont(fonts.digits);
  p.setPen(pal::groundDigit);
  const QString digits = QStringLiteral("4719350826");
  const int step = 47;
  int k = 0;
  for (int row = 0; row < 3; ++row) {
    const int baseline = area.top() + 62 + row * 62;
    const int shift = (row % 2) * 23 - 10;
    for (int x = area.left() + shift; x < area.right(); x += step, ++k)
      p.drawText(QPointF(s.at(x), s.at(baseline)), digits.mid((k * 3 + row) % digits.size(), 1));
  }
  p.restore();
}

QImage drawBackground(const Pictures& pics, const Fonts& fonts, const Scale& s) {
  QImage im(s.at(kWidth), s.at(kHeight), QImage::Format_RGB32);
  const int width = im.width();
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, false);

  // Title strip.
  QLinearGradient title(0, 0, 0, s.at(kTitle));
  title.setColorAt(0, pal::titleTop);
  title.setColorAt(1, pal::titleBottom);
  p.fillRect(s.rect(QRect(0, 0, kWidth, kTitle)), title);
  p.fillRect(s.rect(QRect(2, 1, kWidth - 4, 1)), pal::titleTop.lighter(135));

  // Converter strip.
  QLinearGradient strip(0, s.at(kTitle), 0, s.at(52));
  strip.setColorAt(0, pal::stripTop);
  strip.setColorAt(1, pal::stripBottom);
  p.fillRect(s.rect(QRect(0, kTitle, kWidth, 52 - kTitle)), strip);
  p.fillRect(s.rect(QRect(0, kTitle, kWidth, 1)), pal::separatorDark);
  p.fillRect(s.rect(QRect(0, kTitle + 1, kWidth, 1)), pal::stripTop.lighter(118));

  // Calculator ground, and a calm plate behind the captions and entry rows.
  p.fillRect(s.rect(QRect(0, 52, kWidth, 1)), pal::separatorDark);
  p.fillRect(s.rect(QRect(0, 53, kWidth, 1)), pal::separatorLight);
  drawDigitGround(p, QRect(0, 54, kWidth, kHeight - 54), fonts, s);
  const QRect plate(62, 82, 358, 103);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  if (!s.unit()) p.scale(s.factor, s.factor);
  QPainterPath plated;
  plated.addRoundedRect(QRectF(plate).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  p.fillPath(plated, pal::plate);
  p.setPen(QPen(pal::plateEdge, 1));
  p.drawPath(plated);
  p.restore();

  // Frame: two pixels round the sides and top, three at the bottom, so the
  // watchlist panel laid at left 2, top 24 fills the inside exactly.
  p.setPen(Qt::NoPen);
  p.fillRect(s.rect(QRect(0, 0, kWidth, 1)), pal::frameOuter);
  p.fillRect(s.rect(QRect(0, 0, 1, kHeight)), pal::frameOuter);
  p.fillRect(s.rect(QRect(kWidth - 1, 0, 1, kHeight)), pal::frameOuter);
  p.fillRect(s.rect(QRect(0, kHeight - 1, kWidth, 1)), pal::frameOuter);
  p.fillRect(s.rect(QRect(1, 1, 1, kHeight - 2)), pal::frameInner);
  p.fillRect(s.rect(QRect(kWidth - 2, 1, 1, kHeight - 2)), pal::frameInner);
  p.fillRect(s.rect(QRect(1, kHeight - 3, kWidth - 2, 2)), pal::frameInner);
  p.fillRect(s.rect(QRect(2, kHeight - 3, kWidth - 4, 1)), pal::frameInner.lighter(130));

  // Fine engraved lines either side of the name mark the strip that drags the
  // window. The name is measured in device pixels, in its font at this scale.
  p.setFont(fonts.title);
  const QFontMetrics fm(fonts.title);
  {
    const int half = (fm.horizontalAdvance(QStringLiteral("TARNOVEX")) + s.at(24)) / 2;
    for (int y : {8, 11, 14}) {
      for (const auto& [from, to] : {std::pair{s.at(design::kDragStripLeft + 4), width / 2 - half},
                                     {width / 2 + s.at(1) + half, s.at(design::kDragStripRight - 2)}}) {
        p.fillRect(QRect(from, s.at(y), to - from, s.at(y + 1) - s.at(y)), QColor(16, 50, 59));
        p.fillRect(QRect(from, s.at(y + 1), to - from, s.at(y + 2) - s.at(y + 1)), QColor(74, 134, 143));
      }
    }
  }

  // The name, centred on the window, its first letter in red.
  const QString rest = QStringLiteral("ARNOVEX");
  const QString first = QStringLiteral("T");
  const int wFirst = fm.horizontalAdvance(first);
  const int wAll = fm.horizontalAdvance(first + rest) - s.at(2);
  const int x0 = (width - wAll) / 2;
  const int base = s.at(17);
  textWithShadow(p, QPointF(x0, base), first, pal::red.lighter(112), QColor(4, 18, 22), s);
  textWithShadow(p, QPointF(x0 + wFirst, base), rest, pal::titleText, QColor(4, 18, 22), s);

  // Converter caption, the sunken beds of its two fields and the equals sign.
  p.setFont(fonts.caption);
  textWithShadow(
      p, QPointF(s.at(12), s.at(42)), QStringLiteral("Convertisseur"), pal::stripText, QColor(20, 70, 78), s);
  for (const QRect& field : {Rect(design::kConverterEntry.box), Rect(design::kConverterOutput.box)}) {
    const QRect bed = field.adjusted(-1, -1, 1, 1);
    p.fillRect(s.rect(QRect(bed.left(), bed.top(), bed.width(), 1)), QColor(30, 84, 92));
    p.fillRect(s.rect(QRect(bed.left(), bed.top(), 1, bed.height())), QColor(30, 84, 92));
    p.fillRect(s.rect(QRect(bed.left(), bed.bottom(), bed.width(), 1)), QColor(150, 210, 212));
    p.fillRect(s.rect(QRect(bed.right(), bed.top(), 1, bed.height())), QColor(150, 210, 212));
    p.fillRect(s.rect(field), Qt::white);
  }
  for (int y : {33, 38}) {
    p.fillRect(s.rect(QRect(293, y + 1, 10, 2)), QColor(20, 70, 78));
    p.fillRect(s.rect(QRect(292, y, 10, 2)), pal::stripText);
  }
  p.end();

  QPainter faces(&im);
  for (design::PictureButton role : kFaceButtons) {
    const design::ButtonDesign& button = design::DesignOf(role);
    faces.drawImage(s.at(button.control.box.left), s.at(button.control.box.top), pics[button.normal]);
  }
  return im;
}

QImage drawWatchlist(const Pictures& pics, const Fonts& fonts, const Scale& s) {
  // One row more than the panel shows.
  QImage im(s.at(kPanel.width), s.at(kPanel.height + 1), QImage::Format_RGB32);
  im.fill(pal::gridLine);
  QPainter p(&im);

  QLinearGradient head(0, 0, 0, s.at(21));
  head.setColorAt(0, pal::titleTop);
  head.setColorAt(1, pal::titleBottom);
  p.fillRect(s.rect(QRect(0, 0, kPanel.width, 21)), head);
  p.fillRect(s.rect(QRect(0, 21, kPanel.width, 1)), pal::separatorDark);

  struct Column {
    int x, w;
    QColor fill;
    const char* head;
  };
  const Column columns[] = {{design::kWatchColumns[0].left, design::kWatchColumns[0].width, pal::watchBlue, "Code"},
                            {design::kWatchColumns[1].left, design::kWatchColumns[1].width, pal::watchBlue, "Valeur"},
                            {design::kWatchColumns[2].left, design::kWatchColumns[2].width, pal::watchYellow, "Note"}};
  const auto& tops = design::kWatchRowTops;
  const int fieldHeight = design::kWatchFieldHeight;

  // Each column's colour runs the full height and width of the column, so the
  // frameless fields lie on their own colour and only the grid lines show.
  const int right = kPanel.width - 1, bottom = kPanel.height;
  // The lines between the columns lie midway between one column's fields and the next.
  const int columnEdges[] = {
      1, (columns[0].x + columns[0].w + columns[1].x) / 2, (columns[1].x + columns[1].w + columns[2].x) / 2, right};
  for (int i = 0; i < 3; ++i)
    p.fillRect(s.rect(QRect(columnEdges[i], 22, columnEdges[i + 1] - columnEdges[i], bottom - 22)), columns[i].fill);
  for (std::size_t i = 0; i + 1 < tops.size(); ++i) {
    const int y = (tops[i] + fieldHeight + tops[i + 1] - 1) / 2;
    p.fillRect(s.rect(QRect(1, y, right - 1, 1)), pal::gridLine);
  }
  for (int x : {columnEdges[1], columnEdges[2]}) p.fillRect(s.rect(QRect(x, 22, 1, bottom - 22)), pal::gridLine);
  p.fillRect(s.rect(QRect(0, 0, 1, bottom + 1)), pal::frameInner);
  p.fillRect(s.rect(QRect(right, 0, 1, bottom + 1)), pal::frameInner);
  p.fillRect(s.rect(QRect(0, bottom, right + 1, 1)), pal::frameInner);

  p.setFont(fonts.heads);
  for (const Column& c : columns)
    textWithShadow(
        p, QPointF(s.at(c.x + 3), s.at(15)), QString::fromLatin1(c.head), pal::titleText, QColor(4, 18, 22), s);

  const design::ButtonDesign& close = design::DesignOf(design::PictureButton::CloseWatchlist);
  p.drawImage(s.at(close.control.box.left), s.at(close.control.box.top), pics[close.normal]);
  return im;
}

// The program's icon, drawn on a 32-unit square: a teal tile, three rising bars
// in the calculator's and the watchlist's colours on a dark base line, and a red
// trend arrow across them. One description serves every PNG size and the SVG.
namespace icon {
const QRectF tile(1, 1, 30, 30);
const double tileRadius = 6;
const QRectF bars[] = {QRectF(6, 19, 5, 8), QRectF(13, 14, 5, 13), QRectF(20, 9, 5, 18)};
const QColor barColours[] = {pal::watchYellow, pal::watchBlue, pal::ground};
const QRectF base(6, 27, 20, 1);
const QColor barShade(0, 0, 0, 60);
const QPointF trend[] = {{5, 17}, {12, 11}, {17, 13}, {26, 5}};
const double trendWidth = 2.2;
const QPointF head[] = {{27.5, 3.5}, {21.5, 4.5}, {26.5, 9.5}};
QColor tileTop() { return pal::titleTop.lighter(115); }
}  // namespace icon

// The bars, their shade and the base line fall on whole pixels at every size,
// so the small icons stay crisp; the tile and the arrow are smooth.
QImage drawIcon(int size) {
  const double k = size / 32.0;
  auto snapped = [k](const QRectF& r) {
    const int left = static_cast<int>(std::lround(r.left() * k));
    const int top = static_cast<int>(std::lround(r.top() * k));
    const int right = static_cast<int>(std::lround(r.right() * k));
    const int bottom = static_cast<int>(std::lround(r.bottom() * k));
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
  };
  QImage im(size, size, QImage::Format_ARGB32);
  im.fill(Qt::transparent);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.save();
  p.scale(k, k);
  QPainterPath tile;
  tile.addRoundedRect(icon::tile, icon::tileRadius, icon::tileRadius);
  QLinearGradient g(0, icon::tile.top(), 0, icon::tile.bottom());
  g.setColorAt(0, icon::tileTop());
  g.setColorAt(1, pal::titleBottom);
  p.fillPath(tile, g);
  p.setPen(QPen(pal::frameOuter, 1));
  p.drawPath(tile);
  p.restore();

  p.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < 3; ++i) p.fillRect(snapped(icon::bars[i]), icon::barColours[i]);
  p.fillRect(snapped(icon::base), pal::frameOuter);
  for (const QRectF& bar : icon::bars) {
    const QRect r = snapped(bar);
    const int shade = std::max(1, static_cast<int>(std::lround(k)));
    p.fillRect(QRect(r.right() - shade + 1, r.top() + shade, shade, r.height() - shade), icon::barShade);
  }

  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(k, k);
  p.setPen(QPen(pal::red, icon::trendWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath trend;
  trend.moveTo(icon::trend[0]);
  for (int i = 1; i < 4; ++i) trend.lineTo(icon::trend[i]);
  p.drawPath(trend);
  p.setPen(Qt::NoPen);
  p.setBrush(pal::red);
  p.drawPolygon(icon::head, 3);
  return im;
}

QString svgColour(const QColor& c) { return c.name(QColor::HexRgb); }

QString svgNumber(double v) { return QString::number(v, 'g', 6); }

QString svgRect(const QRectF& r, const QString& fill, const QString& extra = {}) {
  return QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"%6/>\n")
      .arg(svgNumber(r.x()), svgNumber(r.y()), svgNumber(r.width()), svgNumber(r.height()), fill, extra);
}

QString svgPoints(const QPointF* points, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << svgNumber(points[i].x()) + QLatin1Char(',') + svgNumber(points[i].y());
  return list.join(QLatin1Char(' '));
}

// The same icon as scalable vector graphics, from the same description.
QByteArray drawIconSvg() {
  QString svg;
  svg += QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
      "viewBox=\"0 0 32 32\">\n");
  svg += QStringLiteral(
             "  <defs>\n"
             "    <linearGradient id=\"tile\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
             "y1=\"%1\" x2=\"0\" y2=\"%2\">\n"
             "      <stop offset=\"0\" stop-color=\"%3\"/>\n"
             "      <stop offset=\"1\" stop-color=\"%4\"/>\n"
             "    </linearGradient>\n"
             "  </defs>\n")
             .arg(svgNumber(icon::tile.top()),
                  svgNumber(icon::tile.bottom()),
                  svgColour(icon::tileTop()),
                  svgColour(pal::titleBottom));
  svg += svgRect(icon::tile,
                 QStringLiteral("url(#tile)"),
                 QStringLiteral(" rx=\"%1\" stroke=\"%2\" stroke-width=\"1\"")
                     .arg(svgNumber(icon::tileRadius), svgColour(pal::frameOuter)));
  for (int i = 0; i < 3; ++i) svg += svgRect(icon::bars[i], svgColour(icon::barColours[i]));
  svg += svgRect(icon::base, svgColour(pal::frameOuter));
  for (const QRectF& bar : icon::bars)
    svg += svgRect(QRectF(bar.right() - 1, bar.top() + 1, 1, bar.height() - 1),
                   QStringLiteral("#000000"),
                   QStringLiteral(" fill-opacity=\"%1\"").arg(svgNumber(icon::barShade.alphaF())));
  svg += QStringLiteral(
             "  <polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
             "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
             .arg(svgPoints(icon::trend, 4), svgColour(pal::red), svgNumber(icon::trendWidth));
  svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n").arg(svgPoints(icon::head, 3), svgColour(pal::red));
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}

// ------------------------------------------------------------- mock-ups ----

void mockField(QPainter& p, const QRect& r, const QString& text, const Fonts& f, bool sunken = false) {
  p.fillRect(r, Qt::white);
  p.setPen(QColor(122, 138, 144));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  if (sunken) {
    p.setPen(QColor(70, 80, 84));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
  }
  p.setFont(f.field);
  p.setPen(Qt::black);
  p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

void mockCombo(QPainter& p, const QRect& r, const QString& text, const Fonts& f) {
  mockField(p, r, text, f);
  const QRect arrow(r.right() - 16, r.top() + 1, 16, r.height() - 2);
  p.fillRect(arrow, QColor(221, 221, 221));
  p.setPen(Qt::black);
  const int cx = arrow.center().x(), cy = arrow.center().y();
  for (int i = 0; i < 4; ++i) p.drawLine(cx - 3 + i, cy - 1 + i, cx + 3 - i, cy - 1 + i);
}

QImage drawMock(const QImage& background, const Pictures& pics, const Fonts& f) {
  QImage im = background.copy();
  QPainter p(&im);
  for (design::PictureButton role : kFaceButtons) {
    const design::ButtonDesign& button = design::DesignOf(role);
    p.drawImage(button.control.box.left, button.control.box.top, pics[button.normal]);
  }
  mockField(p, Rect(design::kConverterEntry.box), QStringLiteral("1000"), f);
  mockField(p, Rect(design::kConverterOutput.box), QStringLiteral("152.45"), f);
  mockCombo(p,
            Rect(design::kMethodList.box),
            QString::fromUtf8("Calcul du nombre d'actions que l'on peut acheter pour un montant "
                              "donn\u00e9"),
            f);
  p.setFont(f.label);
  p.setPen(Qt::black);
  // Captions as wide as their longest text, and the word "en" a little wider.
  const auto caption = [](design::Box box) { return QRect(box.left, box.top, 140, box.height); };
  const auto unitWord = [](design::Box box) { return QRect(box.left, box.top, box.width + 10, box.height); };
  p.drawText(caption(design::kRow1Caption.box), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8("Quantit\u00e9"));
  p.drawText(caption(design::kRow2Caption.box), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Cours d'achat"));
  p.drawText(
      caption(design::kRow3Caption.box), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8("Profit d\u00e9sir\u00e9"));
  p.setFont(f.unit);
  p.drawText(unitWord(design::kRow2UnitWord.box), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("en"));
  p.drawText(unitWord(design::kRow3UnitWord.box), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("en"));
  mockField(p, Rect(design::kRow1Entry.box), QStringLiteral("30"), f);
  mockField(p, Rect(design::kRow2Entry.box), QStringLiteral("1000"), f);
  mockField(p, Rect(design::kRow3Entry.box), QStringLiteral("33"), f);
  mockCombo(p, Rect(design::kRow2Units.box), QStringLiteral("Francs"), f);
  mockCombo(p, Rect(design::kRow3Units.box), QStringLiteral("Francs"), f);
  const QRect calc = Rect(design::kCalculateButton.box);
  const design::Rgb face = design::kCalculateButtonFace;
  p.fillRect(calc, QColor(face.red, face.green, face.blue));
  p.setPen(Qt::white);
  p.drawLine(calc.topLeft(), calc.topRight());
  p.drawLine(calc.topLeft(), calc.bottomLeft());
  p.setPen(QColor(64, 64, 64));
  p.drawLine(calc.bottomLeft(), calc.bottomRight());
  p.drawLine(calc.topRight(), calc.bottomRight());
  p.setFont(f.field);
  p.setPen(Qt::black);
  p.drawText(calc, Qt::AlignCenter, QStringLiteral("Calculer"));
  mockField(p,
            Rect(design::kResult.box),
            QStringLiteral("Avec 1000 F vous pouvez acheter 30 actions pour 150.92 \u20ac (990 F)."),
            f,
            true);
  return im;
}

QImage drawWatchMock(const QImage& mock, const QImage& watch, const Fonts& f) {
  QImage im = mock.copy();
  QPainter p(&im);
  p.drawImage(QPoint(kPanelOpen.left, kPanelOpen.top), watch, QRect(0, 0, kPanel.width, kPanel.height));
  const char* rows[][3] = {{"12000", "ACCOR", "attendre le dividende"},
                           {"13110", "AIR LIQUIDE", ""},
                           {"12007", "BNP PARIBAS", "objectif 80"}};
  p.setFont(f.field);
  for (std::size_t k = 0; k < design::kWatchRowTops.size(); ++k) {
    const int y = kPanelOpen.top + design::kWatchRowTops[k];
    for (std::size_t c = 0; c < design::kWatchColumns.size(); ++c) {
      const design::WatchColumn& column = design::kWatchColumns[c];
      const QRect field(kPanelOpen.left + column.left, y, column.width, design::kWatchFieldHeight);
      p.fillRect(field, QColor(column.colour.red, column.colour.green, column.colour.blue));
      if (k < 3) {
        p.setPen(Qt::black);
        p.drawText(field.adjusted(1, 0, -1, 0), Qt::AlignVCenter, QString::fromLatin1(rows[k][c]));
      }
    }
  }
  return im;
}

bool save(const QImage& im, const QString& path) {
  if (!im.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <picture folder> [window mock-up.png] [watchlist mock-up.png]\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  // Pictures that several names share are written once; the resource file
  // gives them their other names.
  const char* files[] = {"R1",
                         "R2",
                         "R3",
                         "R4",
                         "R5",
                         "R6",
                         "R7",
                         "R8",
                         "R9",
                         "R10",
                         "on_top_disabled",
                         "about",
                         "about_down",
                         "about_disabled",
                         "watchlist_button",
                         "watchlist_button_down",
                         "watchlist_button_disabled",
                         "roll_up_disabled",
                         "minimise",
                         "minimise_down",
                         "minimise_disabled",
                         "close",
                         "close_down",
                         "close_disabled",
                         "direction",
                         "direction_down",
                         "direction_disabled",
                         "clear",
                         "clear_down"};
  bool ok = true;
  // Every picture at every scale the program may show it at.
  for (const tarnovex::PictureScale& scale : tarnovex::kPictureScales) {
    const Scale s{scale.factor, scale.suffix};
    const Fonts fonts = loadFonts(s);
    const Pictures pics = drawButtons(s);
    const QImage background = drawBackground(pics, fonts, s);
    const QImage watchlist = drawWatchlist(pics, fonts, s);
    auto fileName = [&](const char* name) {
      return out.filePath(QString::fromLatin1(name) + QLatin1String(s.suffix) + QStringLiteral(".png"));
    };
    for (const char* name : files) ok = save(pics[name], fileName(name)) && ok;
    ok = save(background, fileName("background")) && ok;
    ok = save(watchlist, fileName("watchlist")) && ok;

    if (s.unit() && argc >= 3) {
      const QImage mock = drawMock(background, pics, fonts);
      ok = save(mock, QString::fromLocal8Bit(argv[2])) && ok;
      if (argc >= 4) ok = save(drawWatchMock(mock, watchlist, fonts), QString::fromLocal8Bit(argv[3])) && ok;
    }
  }
  // The icon at the sizes of the desktop's icon theme, and as an SVG.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    ok = save(drawIcon(size), out.filePath(QStringLiteral("icon-%1.png").arg(size))) && ok;
  {
    QFile svg(out.filePath(QStringLiteral("icon.svg")));
    const QByteArray text = drawIconSvg();
    if (!svg.open(QIODevice::WriteOnly) || svg.write(text) != text.size() || !svg.flush()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
      ok = false;
    }
  }

  return ok ? 0 : 1;
}
