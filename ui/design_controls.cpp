/*
 * Turns the design tables into Qt objects: fonts, colours, rectangles and pictures. Factory
 * functions create each kind of control, place it with Placed, and give it its design font,
 * palette and tab behaviour. ApplyApplicationLook sets the style, palette and default font for the
 * whole application, and the controls then override their own colours through Paint.
 */
#include "ui/design_controls.h"

#include "state/pictures.h"
#include "text/win1252.h"
#include "ui/platform/focus.h"

#include <QApplication>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace tarnovex {

namespace {

// A field that may show characters beyond Windows-1252 falls back on other faces.
void ShowAnyCharacter(QWidget* field) {
  QFont font = field->font();
  // PreferDefault lifts the NoFontMerging that DesignFont sets, so Qt may take missing glyphs from
  // other fonts. Because it starts from the field's present font, it must run after setFont.
  font.setStyleStrategy(QFont::PreferDefault);
  field->setFont(font);
}

}  // namespace

QFont DesignFont(design::Font style) {
  const QString face = QString::fromLatin1(design::kFace);
  QFont font(face);
  QStringList families = {face};
  // Qt tries the families in list order: the design face first, then each fallback.
  for (const char* fallback : design::kFallbackFaces) families << QString::fromLatin1(fallback);
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(style.pixels);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  // Without font merging, a character the chosen family lacks is not drawn from another font.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

QColor DesignColour(design::Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

QRect DesignRect(design::Box box) { return QRect(box.left, box.top, box.width, box.height); }

QPixmap ResourcePicture(const char* name, const QWidget& shownOn) {
  return QPixmap::fromImage(LoadPicture(QLatin1String(name), shownOn.devicePixelRatioF()));
}

void Paint(QWidget* control, QPalette::ColorRole role, design::Rgb colour) {
  QPalette palette = control->palette();
  // Text roles are set for the Active and Inactive groups only, leaving the Disabled group to the
  // palette so disabled text still looks greyed. Other roles take the colour in every group.
  if (role == QPalette::Text || role == QPalette::WindowText || role == QPalette::ButtonText) {
    palette.setColor(QPalette::Active, role, DesignColour(colour));
    palette.setColor(QPalette::Inactive, role, DesignColour(colour));
  } else {
    palette.setColor(role, DesignColour(colour));
  }
  control->setPalette(palette);
}

platform::ImageButton* MakePictureButton(QWidget* parent, design::PictureButton role) {
  const design::ButtonDesign& design = design::DesignOf(role);
  auto* button = Placed(new platform::ImageButton(parent), design.control);
  const QPixmap normal = ResourcePicture(design.normal, *parent);
  button->setBitmap(normal);
  // Every button with a pressed picture shows its normal one again on release.
  if (*design.pressed) {
    button->setBitmapUp(normal);
    button->setBitmapDown(ResourcePicture(design.pressed, *parent));
  }
  if (*design.disabled) button->setBitmapDisabled(ResourcePicture(design.disabled, *parent));
  return button;
}

platform::Label* MakeCaption(
    QWidget* parent, const design::Control& design, const QString& text, design::Font font, bool autoSize) {
  auto* label = Placed(new platform::Label(parent), design);
  label->setFont(DesignFont(font));
  label->setAutoSize(autoSize);
  label->setCaption(text);
  Paint(label, QPalette::WindowText, design::kWindowText);
  return label;
}

platform::Entry* MakeEntry(QWidget* parent,
                           const design::Control& design,
                           design::Rgb colour,
                           platform::Entry::Frame frame) {
  auto* entry = Placed(new platform::Entry(parent), design);
  entry->setFont(DesignFont(design::kFieldFont));
  // The amount fields let the regional decimal mark through, which may lie outside
  // Windows-1252 (U+066B).
  if (!IsWin1252(QLocale().decimalPoint())) ShowAnyCharacter(entry);
  entry->setFrameStyle(frame);
  Paint(entry, QPalette::Base, colour);
  Paint(entry, QPalette::Text, design::kWindowText);
  return entry;
}

platform::PickList* MakePickList(QWidget* parent, const design::Control& design, const QStringList& items) {
  auto* list = Placed(new platform::PickList(parent), design);
  list->setFont(DesignFont(design::kFieldFont));
  list->setItemHeight(design::kListItemHeight);
  // Items are added in the given order, so an item's index is its position in items.
  for (const QString& item : items) list->addItemText(item);
  platform::SetTabStop(list, false);
  Paint(list, QPalette::Base, design::kWhite);
  return list;
}

platform::StaticText* MakeOutput(QWidget* parent, const design::Control& design, platform::StaticText::Edge edge) {
  auto* output = Placed(new platform::StaticText(parent), design);
  output->setFont(DesignFont(design::kFieldFont));
  output->setEdge(edge);
  output->setAutoFillBackground(true);
  Paint(output, QPalette::Window, design::kWhite);
  Paint(output, QPalette::WindowText, design::kWindowText);
  // Results are there to be copied elsewhere.
  output->setSelectable(true);
  return output;
}

void ApplyApplicationLook(QApplication& app) {
  // When the Fusion style is not available, the current style stays in place and its standard
  // palette is used instead.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  // The palette is read after setStyle, so it comes from the style just set.
  app.setPalette(QApplication::style()->standardPalette());
  // The error box's messages and Qt's own French texts are Windows-1252 too.
  QApplication::setFont(DesignFont(design::kWindowFont));
}

}  // namespace tarnovex
