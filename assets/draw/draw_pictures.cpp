// Draws every picture of the window and writes them as PNG files.
//
// The pictures are committed; the build only compiles this program, it never
// runs it. To draw them again after changing the art, from the project root:
//
//   cmake --build build --target tarnovex_draw_pictures && QT_QPA_PLATFORM=offscreen build/assets/tarnovex_draw_pictures assets/pictures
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
#include <QString>
#include <QStringList>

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
    design::PictureButton::OnTop,      design::PictureButton::About,       design::PictureButton::Watchlist,
    design::PictureButton::RollUp,     design::PictureButton::Minimise,    design::PictureButton::Close,
    design::PictureButton::EntryBadge, design::PictureButton::OutputBadge, design::PictureButton::Direction,
    design::PictureButton::Clear,
};

const char* const kSansBoldFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
const char* const kSansBoldItalicFile =
    "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf";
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

// A glyph is a few rows of characters; '.' or ' ' is empty, every other
// character names a colour in the palette handed to stamp().
using Glyph = std::vector<std::string>;
using GlyphColours = std::map<char, QColor>;

int glyphWidth(const Glyph& g) {
  std::size_t w = 0;
  for (const auto& row : g) w = std::max(w, row.size());
  return static_cast<int>(w);
}

bool inside(const QImage& im, int x, int y) {
  return x >= 0 && y >= 0 && x < im.width() && y < im.height();
}

void put(QImage& im, int x, int y, const QColor& c) {
  if (inside(im, x, y)) im.setPixelColor(x, y, c);
}

QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A disabled glyph loses its colour: dark parts become the greyed ink, light
// parts fade into the face, and the greyed ink gets a white emboss below right.
void stamp(QImage& im, const Glyph& g, int x0, int y0, const GlyphColours& colours, Look look) {
  auto colourOf = [&](char ch) { return colours.at(ch); };
  if (look == Look::Pressed) {
    ++x0;
    ++y0;
  }
  if (look == Look::Disabled) {
    for (int y = 0; y < static_cast<int>(g.size()); ++y)
      for (int x = 0; x < static_cast<int>(g[y].size()); ++x) {
        const char ch = g[y][static_cast<std::size_t>(x)];
        if (ch == '.' || ch == ' ') continue;
        if (colourOf(ch).lightness() < 150) put(im, x0 + x + 1, y0 + y + 1, pal::disabledEmboss);
      }
  }
  for (int y = 0; y < static_cast<int>(g.size()); ++y)
    for (int x = 0; x < static_cast<int>(g[y].size()); ++x) {
      const char ch = g[y][static_cast<std::size_t>(x)];
      if (ch == '.' || ch == ' ') continue;
      QColor c = colourOf(ch);
      if (look == Look::Disabled)
        c = c.lightness() < 150 ? pal::disabledGlyph : mix(c, pal::disabledFace, 0.7);
      put(im, x0 + x, y0 + y, c);
    }
}

void stampCentred(QImage& im, const Glyph& g, const GlyphColours& colours, Look look,
                  int dx = 0, int dy = 0) {
  const int x0 = (im.width() - glyphWidth(g)) / 2 + dx;
  const int y0 = (im.height() - static_cast<int>(g.size())) / 2 + dy;
  stamp(im, g, x0, y0, colours, look);
}

// The shape is a rectangle with its corners cut along a diagonal of `radius`
// pixels. The outline is every shape pixel that touches the outside; the bevel
// is the ring just inside it, light where the outline lies above or left of it.
QImage buttonFace(int w, int h, Look look, int radius) {
  QImage im(w, h, QImage::Format_ARGB32);
  im.fill(Qt::transparent);
  auto inShape = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    const int cx = std::min(x, w - 1 - x);
    const int cy = std::min(y, h - 1 - y);
    return cx + cy >= radius;
  };
  auto isOutline = [&](int x, int y) {
    return inShape(x, y) && (!inShape(x - 1, y) || !inShape(x + 1, y) || !inShape(x, y - 1) ||
                             !inShape(x, y + 1));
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
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!inShape(x, y)) continue;
      if (isOutline(x, y)) {
        put(im, x, y, outline);
        continue;
      }
      const bool lightSide = isOutline(x - 1, y) || isOutline(x, y - 1);
      const bool darkSide = isOutline(x + 1, y) || isOutline(x, y + 1);
      QColor face;
      if (look == Look::Raised)
        face = mix(pal::faceTop, pal::faceBottom, h > 2 ? double(y - 1) / double(h - 3) : 0.0);
      else if (look == Look::Pressed)
        face = pal::pressedFace;
      else
        face = pal::disabledFace;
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
    for (int x = 2; x < w - 2; ++x)
      if (!isOutline(x, 2)) put(im, x, 2, mix(pal::shadow, pal::pressedFace, 0.55));
  return im;
}

// ---------------------------------------------------------------- glyphs ----

const GlyphColours kInk = {{'#', pal::glyph}};

const Glyph kTriangleUpOverBars = {
    "...##...",
    "..####..",
    ".######.",
    "########",
    "........",
    "########",
    "........",
    "########",
};

const Glyph kBarsOverTriangleDown = {
    "########",
    "........",
    "########",
    "........",
    "########",
    ".######.",
    "..####..",
    "...##...",
};

const Glyph kLowBar = {
    "########",
    "########",
};

const Glyph kCross = {
    "##....##",
    "###..###",
    ".######.",
    "..####..",
    ".######.",
    "###..###",
    "##....##",
};

// The eye: outline o, white w, iris i, pupil p, glint g.
const Glyph kEye = {
    "......ooooooo......",
    "...ooowiiiiiwooo...",
    ".oowwwiiiiiiiwwwoo.",
    ".owwwwiigppiiwwwwo.",
    "owwwwwiipppiiwwwwwo",
    ".owwwwiipppiiwwwwo.",
    ".oowwwiiiiiiiwwwoo.",
    "...ooowiiiiiwooo...",
    "......ooooooo......",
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

const Glyph kLetterI = {
    "..##..",
    "..##..",
    "......",
    "####..",
    "..##..",
    "..##..",
    "..##..",
    "..##..",
    "######",
};

const GlyphColours kInfoInk = {{'#', QColor(22, 70, 128)}};

// A small grid: dark header h, pale blue code cells b, pale yellow notes y,
// lines l.
const Glyph kTable = {
    "lllllllllllll",
    "lhhhhhhhhhhhl",
    "lllllllllllll",
    "lbblbbblyyyyl",
    "lllllllllllll",
    "lbblbbblyyyyl",
    "lllllllllllll",
    "lbblbbblyyyyl",
    "lllllllllllll",
};

const GlyphColours kTableColours = {{'l', QColor(40, 58, 66)},
                                    {'h', QColor(40, 112, 124)},
                                    {'b', QColor(190, 226, 250)},
                                    {'y', QColor(240, 250, 170)}};

// An arrow running round, its head at the right pointing up.
const Glyph kCirclingArrow = {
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
};

const Glyph kRaz = {
    "####...###..######",
    "##.##.##.##....##.",
    "##.##.##.##...##..",
    "####..#####..##...",
    "##.##.##.##.##....",
    "##.##.##.##.##....",
    "##.##.##.##.######",
};

const GlyphColours kRazInk = {{'#', QColor(168, 26, 22)}};

const Glyph kLetterF = {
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
};

const Glyph kEuro = {
    "....#####",
    "..###...#",
    ".##......",
    "######...",
    ".##......",
    "######...",
    ".##......",
    "..###...#",
    "....#####",
};

// ------------------------------------------------------------ pictures ----

QImage roundButton(int w, int h, const Glyph& g, const GlyphColours& c, Look look, int radius,
                   int dx = 0, int dy = 0) {
  QImage im = buttonFace(w, h, look, radius);
  stampCentred(im, g, c, look, dx, dy);
  return im;
}

QImage titleButton(const Glyph& g, Look look, int dy = 0) {
  return roundButton(14, 14, g, kInk, look, 1, 0, dy);
}

// The badges have no transparency: their corners take the frame's dark teal
// softened, so they sit on any strip.
QImage badge(const Glyph& g) {
  QImage im(23, 18, QImage::Format_RGB32);
  const int w = im.width(), h = im.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const bool ring = x == 1 || y == 1 || x == w - 2 || y == h - 2;
      QColor c;
      if (edge)
        c = pal::badgeFrameOuter;
      else if (ring)
        c = pal::badgeFrameInner;
      else if (x == 2 || y == 2)
        c = pal::badgeFieldLight;
      else
        c = mix(pal::badgeField, pal::badgeFieldLight, std::max(0.0, 0.5 - double(y - 3) / 18.0));
      im.setPixelColor(x, y, c);
    }
  for (const auto& [cx, cy] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
    im.setPixelColor(cx, cy, mix(pal::badgeFrameOuter, pal::stripBottom, 0.5));
  stampCentred(im, g, {{'#', QColor(8, 12, 14)}}, Look::Raised, 0, 0);
  return im;
}

QFont fontFromFile(const char* path, int pixelSize, bool italic = false) {
  const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
  if (id < 0) {
    std::fprintf(stderr, "cannot load font %s (install fonts-liberation and fonts-dejavu-core)\n",
                 path);
    std::exit(1);
  }
  QFont f(QFontDatabase::applicationFontFamilies(id).value(0));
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

Fonts loadFonts() {
  Fonts f;
  f.title = fontFromFile(kSansBoldFile, 15);
  f.title.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
  f.caption = fontFromFile(kSansBoldFile, 14);
  f.digits = fontFromFile(kSansBoldFile, 78);
  f.heads = fontFromFile(kSansBoldFile, 13);
  f.field = fontFromFile(kDejaVuBoldFile, 11);
  f.unit = fontFromFile(kSansBoldItalicFile, 15, true);
  f.label = fontFromFile(kSansBoldFile, 15);
  return f;
}

void textWithShadow(QPainter& p, const QPointF& at, const QString& s, const QColor& ink,
                    const QColor& shade) {
  p.setPen(shade);
  p.drawText(at + QPointF(1, 1), s);
  p.setPen(ink);
  p.drawText(at, s);
}

struct Pictures {
  std::map<std::string, QImage> byName;
  const QImage& operator[](const std::string& n) const { return byName.at(n); }
};

Pictures drawButtons() {
  Pictures pics;
  auto& m = pics.byName;
  const Look looks[] = {Look::Raised, Look::Pressed, Look::Disabled};
  const char* suffix[] = {"", "_down", "_disabled"};
  for (int i = 0; i < 3; ++i) {
    const Look l = looks[i];
    const std::string s = suffix[i];
    m["on_top" + s] = roundButton(32, 16, kEye, eyeColours(false), l, 2);
    m["about" + s] = roundButton(32, 16, kLetterI, kInfoInk, l, 2);
    m["watchlist_button" + s] = roundButton(21, 16, kTable, kTableColours, l, 2, 0, 0);
    m["roll_up" + s] = titleButton(kTriangleUpOverBars, l);
    m["minimise" + s] = titleButton(kLowBar, l, 3);
    m["close" + s] = titleButton(kCross, l);
    m["direction" + s] = roundButton(20, 16, kCirclingArrow, kInk, l, 2);
    if (l != Look::Disabled) m["clear" + s] = roundButton(31, 17, kRaz, kRazInk, l, 2);
  }
  m["R1"] = m["roll_up"];
  m["R2"] = m["roll_up_down"];
  m["R3"] = titleButton(kBarsOverTriangleDown, Look::Raised);
  m["R4"] = titleButton(kBarsOverTriangleDown, Look::Pressed);
  m["R5"] = m["on_top"];
  m["R6"] = m["on_top_down"];
  m["R7"] = roundButton(32, 16, kEye, eyeColours(true), Look::Raised, 2);
  m["R8"] = roundButton(32, 16, kEye, eyeColours(true), Look::Pressed, 2);
  m["R9"] = badge(kLetterF);
  m["R10"] = badge(kEuro);
  return pics;
}

void drawDigitGround(QPainter& p, const QRect& area, const Fonts& fonts) {
  p.fillRect(area, pal::ground);
  p.save();
  p.setClipRect(area);
  p.setFont(fonts.digits);
  p.setPen(pal::groundDigit);
  const QString digits = QStringLiteral("4719350826");
  const int step = 47;
  int k = 0;
  for (int row = 0; row < 3; ++row) {
    const int baseline = area.top() + 62 + row * 62;
    const int shift = (row % 2) * 23 - 10;
    for (int x = area.left() + shift; x < area.right(); x += step, ++k)
      p.drawText(QPointF(x, baseline), digits.mid((k * 3 + row) % digits.size(), 1));
  }
  p.restore();
}

QImage drawBackground(const Pictures& pics, const Fonts& fonts) {
  QImage im(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, false);

  // Title strip.
  QLinearGradient title(0, 0, 0, kTitle);
  title.setColorAt(0, pal::titleTop);
  title.setColorAt(1, pal::titleBottom);
  p.fillRect(QRect(0, 0, kWidth, kTitle), title);
  p.fillRect(QRect(2, 1, kWidth - 4, 1), pal::titleTop.lighter(135));

  // Converter strip.
  QLinearGradient strip(0, kTitle, 0, 52);
  strip.setColorAt(0, pal::stripTop);
  strip.setColorAt(1, pal::stripBottom);
  p.fillRect(QRect(0, kTitle, kWidth, 52 - kTitle), strip);
  p.fillRect(QRect(0, kTitle, kWidth, 1), pal::separatorDark);
  p.fillRect(QRect(0, kTitle + 1, kWidth, 1), pal::stripTop.lighter(118));

  // Calculator ground, and a calm plate behind the captions and entry rows.
  p.fillRect(QRect(0, 52, kWidth, 1), pal::separatorDark);
  p.fillRect(QRect(0, 53, kWidth, 1), pal::separatorLight);
  drawDigitGround(p, QRect(0, 54, kWidth, kHeight - 54), fonts);
  const QRect plate(62, 82, 358, 103);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath plated;
  plated.addRoundedRect(QRectF(plate).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  p.fillPath(plated, pal::plate);
  p.setPen(QPen(pal::plateEdge, 1));
  p.drawPath(plated);
  p.setRenderHint(QPainter::Antialiasing, false);

  // Frame: two pixels round the sides and top, three at the bottom, so the
  // watchlist panel laid at left 2, top 24 fills the inside exactly.
  p.setPen(Qt::NoPen);
  p.fillRect(QRect(0, 0, kWidth, 1), pal::frameOuter);
  p.fillRect(QRect(0, 0, 1, kHeight), pal::frameOuter);
  p.fillRect(QRect(kWidth - 1, 0, 1, kHeight), pal::frameOuter);
  p.fillRect(QRect(0, kHeight - 1, kWidth, 1), pal::frameOuter);
  p.fillRect(QRect(1, 1, 1, kHeight - 2), pal::frameInner);
  p.fillRect(QRect(kWidth - 2, 1, 1, kHeight - 2), pal::frameInner);
  p.fillRect(QRect(1, kHeight - 3, kWidth - 2, 2), pal::frameInner);
  p.fillRect(QRect(2, kHeight - 3, kWidth - 4, 1), pal::frameInner.lighter(130));

  // Fine engraved lines either side of the name mark the strip that drags the
  // window.
  p.setFont(fonts.title);
  {
    QFontMetrics fm(fonts.title);
    const int half = (fm.horizontalAdvance(QStringLiteral("TARNOVEX")) + 24) / 2;
    for (int y : {8, 11, 14}) {
      for (const auto& [from, to] : {std::pair{design::kDragStripLeft + 4, kWidth / 2 - half},
                                     {kWidth / 2 + 1 + half, design::kDragStripRight - 2}}) {
        p.fillRect(QRect(from, y, to - from, 1), QColor(16, 50, 59));
        p.fillRect(QRect(from, y + 1, to - from, 1), QColor(74, 134, 143));
      }
    }
  }

  // The name, centred on the window, its first letter in red.
  p.setFont(fonts.title);
  const QString rest = QStringLiteral("ARNOVEX");
  const QString first = QStringLiteral("T");
  QFontMetrics fm(fonts.title);
  const int wFirst = fm.horizontalAdvance(first);
  const int wAll = fm.horizontalAdvance(first + rest) - 2;
  const int x0 = (kWidth - wAll) / 2;
  const int base = 17;
  textWithShadow(p, QPointF(x0, base), first, pal::red.lighter(112), QColor(4, 18, 22));
  textWithShadow(p, QPointF(x0 + wFirst, base), rest, pal::titleText, QColor(4, 18, 22));

  // Converter caption, the sunken beds of its two fields and the equals sign.
  p.setFont(fonts.caption);
  textWithShadow(p, QPointF(12, 42), QStringLiteral("Convertisseur"), pal::stripText,
                 QColor(20, 70, 78));
  for (const QRect& field : {Rect(design::kConverterEntry.box), Rect(design::kConverterOutput.box)}) {
    const QRect bed = field.adjusted(-1, -1, 1, 1);
    p.fillRect(QRect(bed.left(), bed.top(), bed.width(), 1), QColor(30, 84, 92));
    p.fillRect(QRect(bed.left(), bed.top(), 1, bed.height()), QColor(30, 84, 92));
    p.fillRect(QRect(bed.left(), bed.bottom(), bed.width(), 1), QColor(150, 210, 212));
    p.fillRect(QRect(bed.right(), bed.top(), 1, bed.height()), QColor(150, 210, 212));
    p.fillRect(field, Qt::white);
  }
  for (int y : {33, 38}) {
    p.fillRect(QRect(293, y + 1, 10, 2), QColor(20, 70, 78));
    p.fillRect(QRect(292, y, 10, 2), pal::stripText);
  }
  p.end();

  QPainter faces(&im);
  for (design::PictureButton role : kFaceButtons) {
    const design::ButtonDesign& button = design::DesignOf(role);
    faces.drawImage(button.control.box.left, button.control.box.top, pics[button.normal]);
  }
  return im;
}

QImage drawWatchlist(const Pictures& pics, const Fonts& fonts) {
  // One row more than the panel shows.
  QImage im(kPanel.width, kPanel.height + 1, QImage::Format_RGB32);
  im.fill(pal::gridLine);
  QPainter p(&im);

  QLinearGradient head(0, 0, 0, 21);
  head.setColorAt(0, pal::titleTop);
  head.setColorAt(1, pal::titleBottom);
  p.fillRect(QRect(0, 0, kPanel.width, 21), head);
  p.fillRect(QRect(0, 21, kPanel.width, 1), pal::separatorDark);

  struct Column {
    int x, w;
    QColor fill;
    const char* head;
  };
  const Column columns[] = {
      {design::kWatchColumns[0].left, design::kWatchColumns[0].width, pal::watchBlue, "Code"},
      {design::kWatchColumns[1].left, design::kWatchColumns[1].width, pal::watchBlue, "Valeur"},
      {design::kWatchColumns[2].left, design::kWatchColumns[2].width, pal::watchYellow, "Note"}};
  const auto& tops = design::kWatchRowTops;
  const int fieldHeight = design::kWatchFieldHeight;

  // Each column's colour runs the full height and width of the column, so the
  // frameless fields lie on their own colour and only the grid lines show.
  const int right = kPanel.width - 1, bottom = kPanel.height;
  // The lines between the columns lie midway between one column's fields and the next.
  const int columnEdges[] = {1, (columns[0].x + columns[0].w + columns[1].x) / 2,
                             (columns[1].x + columns[1].w + columns[2].x) / 2, right};
  for (int i = 0; i < 3; ++i)
    p.fillRect(QRect(columnEdges[i], 22, columnEdges[i + 1] - columnEdges[i], bottom - 22),
               columns[i].fill);
  p.setPen(pal::gridLine);
  for (std::size_t i = 0; i + 1 < tops.size(); ++i) {
    const int y = (tops[i] + fieldHeight + tops[i + 1] - 1) / 2;
    p.drawLine(1, y, right - 1, y);
  }
  for (int x : {columnEdges[1], columnEdges[2]}) p.drawLine(x, 22, x, bottom - 1);
  p.setPen(pal::frameInner);
  p.drawLine(0, 0, 0, bottom);
  p.drawLine(right, 0, right, bottom);
  p.drawLine(0, bottom, right, bottom);

  p.setFont(fonts.heads);
  for (const Column& c : columns)
    textWithShadow(p, QPointF(c.x + 3, 15), QString::fromLatin1(c.head), pal::titleText,
                   QColor(4, 18, 22));

  const design::ButtonDesign& close = design::DesignOf(design::PictureButton::CloseWatchlist);
  p.drawImage(close.control.box.left, close.control.box.top, pics[close.normal]);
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
    p.fillRect(QRect(r.right() - shade + 1, r.top() + shade, shade, r.height() - shade),
               icon::barShade);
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
      .arg(svgNumber(r.x()), svgNumber(r.y()), svgNumber(r.width()), svgNumber(r.height()), fill,
           extra);
}

QString svgPoints(const QPointF* points, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i)
    list << svgNumber(points[i].x()) + QLatin1Char(',') + svgNumber(points[i].y());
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
             .arg(svgNumber(icon::tile.top()), svgNumber(icon::tile.bottom()),
                  svgColour(icon::tileTop()), svgColour(pal::titleBottom));
  svg += svgRect(icon::tile, QStringLiteral("url(#tile)"),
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
  svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n")
             .arg(svgPoints(icon::head, 3), svgColour(pal::red));
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}

// ------------------------------------------------------------- mock-ups ----

void mockField(QPainter& p, const QRect& r, const QString& text, const Fonts& f,
               bool sunken = false) {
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
  mockCombo(p, Rect(design::kMethodList.box),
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
  p.drawText(caption(design::kRow3Caption.box), Qt::AlignLeft | Qt::AlignTop,
             QString::fromUtf8("Profit d\u00e9sir\u00e9"));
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
  mockField(p, Rect(design::kResult.box),
            QStringLiteral("Avec 1000 F vous pouvez acheter 30 actions pour 150.92 \u20ac (990 F)."),
            f, true);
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
    std::fprintf(stderr, "usage: %s <picture folder> [window mock-up.png] [watchlist mock-up.png]\n",
                 argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  const Fonts fonts = loadFonts();
  const Pictures pics = drawButtons();
  const QImage background = drawBackground(pics, fonts);
  const QImage watchlist = drawWatchlist(pics, fonts);

  // Pictures that several names share are written once; the resource file
  // gives them their other names.
  const char* files[] = {"R1",     "R2",     "R3",     "R4",     "R5",     "R6",
                         "R7",     "R8",     "R9",     "R10",    "on_top_disabled",
                         "about", "about_down", "about_disabled", "watchlist_button", "watchlist_button_down",
                         "watchlist_button_disabled", "roll_up_disabled", "minimise", "minimise_down",
                         "minimise_disabled", "close", "close_down", "close_disabled",
                         "direction", "direction_down", "direction_disabled", "clear", "clear_down"};
  bool ok = true;
  for (const char* name : files)
    ok = save(pics[name], out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"))) && ok;
  ok = save(background, out.filePath(QStringLiteral("background.png"))) && ok;
  ok = save(watchlist, out.filePath(QStringLiteral("watchlist.png"))) && ok;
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

  if (argc >= 3) {
    const QImage mock = drawMock(background, pics, fonts);
    ok = save(mock, QString::fromLocal8Bit(argv[2])) && ok;
    if (argc >= 4)
      ok = save(drawWatchMock(mock, watchlist, fonts), QString::fromLocal8Bit(argv[3])) && ok;
  }
  return ok ? 0 : 1;
}
