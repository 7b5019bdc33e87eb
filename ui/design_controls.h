#pragma once

// Controls made to the window's design: placed and named from their design entry,
// in the design's fonts and colours, and the application-wide look they are drawn in.

#include "ui/platform/entry.h"
#include "ui/platform/image_button.h"
#include "ui/platform/label.h"
#include "ui/platform/pick_list.h"
#include "ui/platform/static_text.h"
#include "ui/window_design.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

class QApplication;
class QWidget;

namespace tarnovex {

// Every text of the program is Windows-1252, which the design's face covers: its
// fonts draw from that face alone, and Qt spends no time finding faces to fall back on.
QFont DesignFont(design::Font style);
QColor DesignColour(design::Rgb colour);
QRect DesignRect(design::Box box);

// A picture among the program's resources, by name, drawn for the device pixel
// ratio of the control that shows it.
QPixmap ResourcePicture(const char* name, const QWidget& shownOn);

// Text colours are set for the enabled states only, so that disabled text stays greyed.
void Paint(QWidget* control, QPalette::ColorRole role, design::Rgb colour);

// Names the control and gives it its place and size.
template <class C>
C* Placed(C* control, const design::Control& design) {
  control->setObjectName(QLatin1String(design.name));
  control->setGeometry(DesignRect(design.box));
  return control;
}

platform::ImageButton* MakePictureButton(QWidget* parent, design::PictureButton role);

// A caption in its font and the window's text colour; with autoSize it takes the
// width of its text, as the design's captions were sized.
platform::Label* MakeCaption(
    QWidget* parent, const design::Control& design, const QString& text, design::Font font, bool autoSize = true);

platform::Entry* MakeEntry(QWidget* parent,
                           const design::Control& design,
                           design::Rgb colour,
                           platform::Entry::Frame frame);

// A pick list with its items, out of the Tab cycle.
platform::PickList* MakePickList(QWidget* parent, const design::Control& design, const QStringList& items);

// A read-only output whose text can be selected and copied.
platform::StaticText* MakeOutput(QWidget* parent, const design::Control& design, platform::StaticText::Edge edge);

// The style, palette and font the window's design was drawn for, whatever the
// desktop's defaults.
void ApplyApplicationLook(QApplication& app);

}  // namespace tarnovex
