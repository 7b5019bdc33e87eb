/*
 * Builds the program's one frameless window from fixed pixel places and sizes. Small helpers name,
 * place, font and colour each control; the constructor runs the build steps in stacking order,
 * then sets the tab order, the icon and the handlers, and last calls FormCreate. Every handler is
 * reached through a lambda that runs it inside Guarded, so a failing handler is reported instead
 * of escaping into the event loop. The thirty watchlist fields are kept in watchFields_ and found
 * by number through WatchField. ApplyApplicationLook sets the style, palette and font for the
 * whole application.
 */
#include "ui/form1.h"

#include "text/program_name.h"
#include "ui/maker_links.h"
#include "ui/platform/focus.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyleFactory>

namespace tarnovex {

namespace {

// The design asks for "Arial" and "MS Sans Serif"; Liberation Sans has Arial's metrics
// and stands in for both, at the design's pixel heights.
constexpr char kSansFace[] = "Liberation Sans";

// The family list gives the faces to try in order when the first is not installed, and the
// sans-serif hint is the last resort. Pixel size rather than point size keeps the text at the
// design's heights whatever the screen's dots per inch.
QFont DesignFont(int pixels, bool bold, bool italic) {
  QFont font(QString::fromLatin1(kSansFace));
  font.setFamilies({QString::fromLatin1(kSansFace), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Every font shares one face. For example, captions are 15 pixels bold, and the units beside them
// are the same size in bold italic.
QFont WindowFont() { return DesignFont(11, false, false); }
QFont FieldFont() { return DesignFont(11, true, false); }
QFont CaptionFont() { return DesignFont(15, true, false); }
QFont UnitFont() { return DesignFont(15, true, true); }
QFont NoticeFont() { return DesignFont(13, true, false); }
QFont LinkFont() { return DesignFont(13, true, true); }

// The window's text colour, the white of fields and outputs, the calculate button's face, the code
// and name columns' background, the note column's background and the about panel's background.
const QColor kWindowText(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kButtonFace(221, 221, 221);
const QColor kCodeNameField(219, 242, 255);
const QColor kNoteField(247, 255, 200);
const QColor kAboutPanel(203, 151, 255);

// Rows of the watchlist fields, from the panel's top.
constexpr std::array<int, 10> kWatchRowTops = {23, 41, 59, 77, 95, 113, 131, 150, 168, 186};

// Loads from Qt's resource system under ":/". A name that is not there gives a null pixmap, not an
// error.
QPixmap Picture(const char* name) { return QPixmap(QStringLiteral(":/") + QLatin1String(name)); }

// Text colours are set for the enabled states only, so that disabled text stays greyed.
void Paint(QWidget* control, QPalette::ColorRole role, const QColor& colour) {
  // Works on a copy of the palette and sets it back, so the roles it does not touch keep what the
  // control already had.
  QPalette palette = control->palette();
  if (role == QPalette::Text || role == QPalette::WindowText || role == QPalette::ButtonText) {
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
  } else {
    // Background roles such as Base and Window are set for every group, so a disabled field or
    // panel keeps its colour.
    palette.setColor(role, colour);
  }
  control->setPalette(palette);
}

// Returns the pointer with the type it was given, so a call can be assigned straight to a typed
// member. The geometry is relative to the parent.
template <class Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QLatin1String(name));
  control->setGeometry(left, top, width, height);
  return control;
}

// An image button; up is the same picture as normal, as every button but the badges has.
platform::ImageButton* PictureButton(QWidget* parent, const char* name, int left, int top, int width,
                                     int height, const char* normal, const char* down,
                                     const char* disabled) {
  auto* button = Place(new platform::ImageButton(parent), name, left, top, width, height);
  const QPixmap face = Picture(normal);
  button->setBitmap(face);
  // Without a down picture, neither the up nor the down picture is set. The two badges, ZoneFranc
  // and ZoneEuro, pass null and show one picture only.
  if (down) {
    button->setBitmapUp(face);
    button->setBitmapDown(Picture(down));
  }
  if (disabled) button->setBitmapDisabled(Picture(disabled));
  return button;
}

// A caption label takes the width of its text, as the design's labels were sized.
platform::Label* CaptionLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                              const QString& text, const QFont& font, bool autoSize = true) {
  // With autoSize the given width may give way to the text's. Label1 passes false so that it keeps
  // its box and wraps.
  auto* label = Place(new platform::Label(parent), name, left, top, width, height);
  label->setFont(font);
  label->setAutoSize(autoSize);
  label->setCaption(text);
  Paint(label, QPalette::WindowText, kWindowText);
  return label;
}

// Every field uses the bold field font; the colour given becomes the Base role, which the entry
// fills behind its text.
platform::Entry* Field(QWidget* parent, const char* name, int left, int top, int width, int height,
                       const QColor& colour, platform::Entry::Frame frame) {
  auto* field = Place(new platform::Entry(parent), name, left, top, width, height);
  field->setFont(FieldFont());
  field->setFrameStyle(frame);
  Paint(field, QPalette::Base, colour);
  Paint(field, QPalette::Text, kWindowText);
  return field;
}

platform::PickList* List(QWidget* parent, const char* name, int left, int top, int width, int height,
                         const QStringList& items) {
  auto* list = Place(new platform::PickList(parent), name, left, top, width, height);
  list->setFont(FieldFont());
  list->setItemHeight(13);
  for (const QString& item : items) list->addItemText(item);
  platform::SetTabStop(list, false);
  Paint(list, QPalette::Base, kWhite);
  return list;
}

// Without autoFillBackground, Qt does not paint the Window role behind the text, and the white
// would not show.
platform::StaticText* Output(QWidget* parent, const char* name, int left, int top, int width, int height,
                             platform::StaticText::Edge edge) {
  auto* text = Place(new platform::StaticText(parent), name, left, top, width, height);
  text->setFont(FieldFont());
  text->setEdge(edge);
  text->setAutoFillBackground(true);
  Paint(text, QPalette::Window, kWhite);
  Paint(text, QPalette::WindowText, kWindowText);
  // Results are there to be copied elsewhere.
  text->setSelectable(true);
  return text;
}

}  // namespace

TForm1::TForm1(AppState& state, QString executableFolder, QWidget* parent)
    : QWidget(parent), state_(state), executableFolder_(std::move(executableFolder)) {
  setObjectName(QStringLiteral("Form1"));
  // The window system shows this title in the task bar: the program's name.
  setWindowTitle(QString::fromLatin1(kProgramName));
  setFont(WindowFont());
  Paint(this, QPalette::WindowText, kWindowText);
  // The designed place. ReadSettings, inside FormCreate, may move the window elsewhere.
  move(288, 153);
  // The full height, equal to kFullHeight. Bout03Click switches between it and kRolledUpHeight
  // with setFixedSize, so the user cannot resize the window.
  setFixedSize(511, 228);

  // Creation order is stacking order: the background lowest, then the windowless
  // pictures and captions, then the windowed controls from the lowest to the highest.
  PlasmFond = new platform::PictureBackground(this);
  PlasmFond->setObjectName(QStringLiteral("PlasmFond"));
  PlasmFond->setPicture(Picture("background"));

  // BuildPopupMenu, SetTabOrder and WireHandlers use the watchlist fields, so they must follow
  // BuildWatchlistPanel. WireHandlers comes last because it reaches nearly every member.
  BuildTitleStrip();
  BuildPicturesAndCaptions();
  BuildFieldsAndLists();
  BuildWatchlistPanel();
  SetUpWatchFields();
  BuildAboutPanel();
  BuildPopupMenu();
  SetTabOrder();
  platform::SetProgramIcon(this, QIcon(Picture("icon")));
  WireHandlers();

  // FormCreate runs inside the guard: a failure is reported, and the window is still fully built.
  Guarded([this] { FormCreate(); });
}

// The three left buttons end at column 100 and the right ones begin at 455. The drag strip in the
// lifecycle file lies between them.
void TForm1::BuildTitleStrip() {
  Bout01 = PictureButton(this, "Bout01", 6, 4, 32, 16, "on_top", "on_top_down", "on_top_disabled");
  Bout02 = PictureButton(this, "Bout02", 42, 4, 32, 16, "about", "about_down", "about_disabled");
  Bout09 = PictureButton(this, "Bout09", 79, 4, 21, 16, "watchlist_button", "watchlist_button_down", "watchlist_button_disabled");
  Bout03 = PictureButton(this, "Bout03", 455, 5, 14, 14, "roll_up", "roll_up_down", "roll_up_disabled");
  Bout04 = PictureButton(this, "Bout04", 472, 5, 14, 14, "minimise", "minimise_down", "minimise_disabled");
  Bout05 = PictureButton(this, "Bout05", 489, 5, 14, 14, "close", "close_down", "close_disabled");
}

void TForm1::BuildPicturesAndCaptions() {
  ZoneFranc = PictureButton(this, "ZoneFranc", 265, 28, 23, 18, "R9", nullptr, nullptr);
  ZoneEuro = PictureButton(this, "ZoneEuro", 403, 28, 23, 18, "R10", nullptr, nullptr);
  Bout06 = PictureButton(this, "Bout06", 431, 29, 20, 16, "direction", "direction_down", "direction_disabled");
  // The accented captions go through fromUtf8, so that each accented letter in the source's bytes
  // becomes one character.
  Lab01 = CaptionLabel(this, "Lab01", 71, 88, 61, 18, QString::fromUtf8("Quantité"), CaptionFont());
  Bout07 = PictureButton(this, "Bout07", 307, 83, 31, 17, "clear", "clear_down", nullptr);
  Lab02 = CaptionLabel(this, "Lab02", 71, 112, 98, 18, QStringLiteral("Cours d'achat"), CaptionFont());
  Label02 = CaptionLabel(this, "Label02", 311, 112, 17, 17, QStringLiteral("en"), UnitFont());
  Lab03 = CaptionLabel(this, "Lab03", 71, 136, 88, 18, QString::fromUtf8("Profit désiré"), CaptionFont());
  Label03 = CaptionLabel(this, "Label03", 311, 132, 17, 17, QStringLiteral("en"), UnitFont());
}

// The windowed controls of the converter strip and the calculator, lowest first.
void TForm1::BuildFieldsAndLists() {
  const QStringList units = {QStringLiteral("Francs"), QStringLiteral("Euros")};
  // Out of the tab cycle, though SetTabOrder still places it at the end of the chain.
  BoutCalc = Place(new platform::ColorButton(this), "BoutCalc", 211, 160, 92, 21);
  BoutCalc->setFont(FieldFont());
  BoutCalc->setText(QStringLiteral("Calculer"));
  BoutCalc->setColor(kButtonFace);
  platform::SetTabStop(BoutCalc, false);
  EditResultat = Output(this, "EditResultat", 8, 187, 494, 28, platform::StaticText::Edge::Sunken);
  EditEuros = Output(this, "EditEuros", 307, 27, 92, 19, platform::StaticText::Edge::Single);
  // The one-line output reads like the entry beside it: text centred in the height
  // and indented as far as the entry's.
  EditEuros->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  EditEuros->setContentsMargins(2, 0, 0, 0);
  EditResultat->setContentsMargins(2, 0, 0, 0);
  // The calculator rows are created from the bottom up, so each row's controls stack above those
  // of the row below.
  Comb03 = List(this, "Comb03", 339, 136, 72, 21, units);
  Comb02 = List(this, "Comb02", 339, 112, 72, 21, units);
  Edit03 = Field(this, "Edit03", 211, 136, 92, 19, kWhite, platform::Entry::Frame::Flat);
  Edit02 = Field(this, "Edit02", 211, 112, 92, 19, kWhite, platform::Entry::Frame::Flat);
  Edit01 = Field(this, "Edit01", 211, 88, 92, 19, kWhite, platform::Entry::Frame::Flat);
  EditFrancs = Field(this, "EditFrancs", 168, 27, 92, 19, kWhite, platform::Entry::Frame::Flat);
  // Of the entries, only Edit01, Edit02 and Edit03 take the Tab key at first.
  EditFrancs->setTabStop(false);
  // The three calculations are in the order of the index that FormCreate selects from
  // state_.MethodIndex.
  MethodeCalcul = List(this, "MethodeCalcul", 8, 59, 494, 21,
                       {QString::fromUtf8("Calcul du nombre d'actions que l'on peut acheter pour un montant donné"),
                        QString::fromUtf8("Calcul du prix de vente pour obtenir un profit donné"),
                        QString::fromUtf8("Calcul des plus ou moins values sur une transaction donnée")});
}

void TForm1::BuildWatchlistPanel() {
  // Its top equals kWatchlistClosedTop, below the window's 228-pixel height, so the panel is
  // hidden until it is moved up to kWatchlistOpenTop.
  Panel2 = Place(new QFrame(this), "Panel2", 0, 376, 507, 201);
  Panel2->setFrameStyle(QFrame::NoFrame);
  Image1 = Place(new QLabel(Panel2), "Image1", 0, 0, 507, 201);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(Picture("watchlist"));
  Bout10 = PictureButton(Panel2, "Bout10", 487, 3, 14, 14, "close", "close_down", nullptr);

  // firstNumber is the field number of the column's top row; maxChars goes to setMaxChars as it
  // stands.
  struct Column {
    int firstNumber, left, width, maxChars;
    QColor colour;
  };
  // Columns of fields numbered 1–10, 11–20 and 21–30. For example, column two, row 3 gives number
  // 14: it is named "Edit14", sits at left 58 and top kWatchRowTops[3] = 77, and is stored in
  // watchFields_[13].
  const std::array<Column, 3> columns = {{{1, 3, 48, 6, kCodeNameField},
                                          {11, 58, 128, 18, kCodeNameField},
                                          {21, 191, 312, 0, kNoteField}}};
  for (const Column& column : columns) {
    for (int row = 0; row < 10; ++row) {
      const int number = column.firstNumber + row;
      const QByteArray name = "Edit" + QByteArray::number(number);
      auto* field = Field(Panel2, name.constData(), column.left, kWatchRowTops[static_cast<std::size_t>(row)],
                          column.width, 15, column.colour, platform::Entry::Frame::None);
      field->setMaxChars(column.maxChars);
      field->setTabStop(false);
      watchFields_[static_cast<std::size_t>(number - 1)] = field;
    }
  }
}

void TForm1::BuildAboutPanel() {
  // Top 235 is just below the window's full height, so the panel stays out of sight until
  // Bout02Click centres it over the background.
  Panel1 = Place(new QFrame(this), "Panel1", 0, 235, 302, 136);
  Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Panel1->setLineWidth(1);
  Panel1->setAutoFillBackground(true);
  Paint(Panel1, QPalette::Window, kAboutPanel);
  Paint(Panel1, QPalette::WindowText, kWindowText);

  Label1 = CaptionLabel(Panel1, "Label1", 26, 18, 245, 80,
                        QString::fromUtf8("Tarnovex 1.0\n"
                                          "Calculs boursiers et convertisseur francs/euros "
                                          "pour la Bourse de Paris.\n"
                                          "Logiciel gratuit, sans garantie."),
                        NoticeFont(), false);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setWordWrap(true);

  // The two links are drawn in white with a pointing hand; their clicks go to Label2Click and
  // Label3Click, wired in WireHandlers.
  Label2 = CaptionLabel(Panel1, "Label2", 144, 116, 130, 16, QString::fromLatin1(kMakerWebAddress), LinkFont());
  Label3 = CaptionLabel(Panel1, "Label3", 4, 116, 102, 16, QString::fromLatin1(kMakerMailAddress), LinkFont());
  for (platform::Label* link : {Label2, Label3}) {
    Paint(link, QPalette::WindowText, kWhite);
    link->setCursor(Qt::PointingHandCursor);
  }

  Bout08 = PictureButton(Panel1, "Bout08", 282, 4, 14, 14, "close", "close_down", nullptr);
}

void TForm1::BuildPopupMenu() {
  Popup = new platform::PopupMenu(this);
  Popup->setObjectName(QStringLiteral("Popup"));
  Popup->setFont(WindowFont());
  // Each entry is made with the name its handler is known by; WireHandlers connects the seven site
  // entries.
  LancerURL1 = Popup->addEntry(QStringLiteral("LancerURL1"), QStringLiteral("Voir le cours sur les Echos"));
  LancerURL2 = Popup->addEntry(QStringLiteral("LancerURL2"), QStringLiteral("Voir le cours sur Boursorama"));
  LancerURL3 = Popup->addEntry(QStringLiteral("LancerURL3"), QStringLiteral("Voir le cours sur la Tribune"));
  LanceURL4 = Popup->addEntry(QStringLiteral("LanceURL4"), QStringLiteral("Voir le cours sur Yahoo"));
  N1 = Popup->addEntry(QStringLiteral("N1"), QStringLiteral("-"));
  LancerURL5 = Popup->addEntry(QStringLiteral("LancerURL5"), QStringLiteral("Voir l'info-conseil sur WebBourse"));
  LancerURL6 = Popup->addEntry(QStringLiteral("LancerURL6"), QStringLiteral("Voir l'info-conseil sur SelectBourse"));
  N2 = Popup->addEntry(QStringLiteral("N2"), QStringLiteral("-"));
  LancerURL7 = Popup->addEntry(QStringLiteral("LancerURL7"), QStringLiteral("Voir les graphiques sur AtBourse"));
  // Only the code and name columns, fields 1 to 20, share the menu; the note column has none.
  for (int number = 1; number <= 20; ++number) WatchField(number)->setPopupMenu(Popup);
}

void TForm1::SetTabOrder() {
  // Only Edit01, Edit02 and Edit03 are tab stops at first; the watchlist fields join
  // while their panel is shown, in row order: code, name, note. The panels and the
  // static texts never take the focus and have no place in the chain.
  QList<QWidget*> chain = {Edit01, Edit02, Edit03, EditFrancs, Comb02, Comb03, MethodeCalcul};
  // The rows are interleaved across the columns. Row 1 adds Edit1, Edit11, Edit21, then row 2 adds
  // Edit2, Edit12, Edit22, and so on.
  for (int row = 1; row <= 10; ++row) chain << WatchField(row) << WatchField(row + 10) << WatchField(row + 20);
  chain << BoutCalc;
  // Qt's setTabOrder links one pair at a time; chaining the pairs in sequence builds the whole
  // order.
  for (qsizetype i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
}

void TForm1::WireHandlers() {
  // Nine buttons whose handlers take no arguments share one wiring loop.
  const std::array<std::pair<platform::ImageButton*, void (TForm1::*)()>, 9> clicks = {{
      {Bout01, &TForm1::Bout01Click},
      {Bout02, &TForm1::Bout02Click},
      {Bout03, &TForm1::Bout03Click},
      {Bout04, &TForm1::Bout04Click},
      {Bout05, &TForm1::Bout05Click},
      {Bout06, &TForm1::Bout06Click},
      {Bout07, &TForm1::Bout07Click},
      {Bout08, &TForm1::Bout08Click},
      {Bout09, &TForm1::Bout09Click},
  }};
  for (const auto& [button, handler] : clicks) {
    // The init-capture copies the member pointer into the lambda, so the lambda does not depend on
    // the loop's binding after the loop ends.
    button->OnClick = [this, handler = handler] { Guarded([this, handler] { (this->*handler)(); }); };
  }
  Bout10->OnClick = [this] { Guarded([this] { Bout10Click(); }); };
  BoutCalc->OnClick = [this] { Guarded([this] { BoutCalcClick(); }); };

  MethodeCalcul->OnChange = [this] { Guarded([this] { MethodeCalculChange(); }); };
  Comb02->OnChange = [this] { Guarded([this] { Comb02Change(); }); };
  Comb03->OnChange = [this] { Guarded([this] { Comb03Change(); }); };

  // A key filter that fails lets no key through.
  const auto keyFilter = [this](void (TForm1::*handler)(QChar&)) {
    // The key is taken by reference, so the handler can replace the typed character or blank it.
    return [this, handler](QChar& key) {
      if (!Guarded([this, handler, &key] { (this->*handler)(key); })) key = QChar();
    };
  };
  Edit01->OnKeyPress = keyFilter(&TForm1::Edit01KeyPress);
  Edit02->OnKeyPress = keyFilter(&TForm1::Edit02KeyPress);
  Edit03->OnKeyPress = keyFilter(&TForm1::Edit03KeyPress);
  EditFrancs->OnKeyPress = keyFilter(&TForm1::EditFrancsKeyPress);
  // QLineEdit's textChanged also fires when the text is set by code, not only when it is typed.
  connect(EditFrancs, &QLineEdit::textChanged, this, [this] { Guarded([this] { EditFrancsChange(); }); });

  for (int number = 1; number <= 20; ++number) {
    platform::Entry* field = WatchField(number);
    // Only the code column, fields 1 to 10, filters keys; all twenty menu fields report mouse
    // presses.
    if (number <= 10) field->OnKeyPress = keyFilter(&TForm1::Edit1KeyPress);
    field->OnMouseDown = [this, field](QMouseEvent* event) {
      // The position is local to the field and is rounded to whole pixels before being passed as x
      // and y.
      const QPoint at = event->position().toPoint();
      Guarded([&] { Edit1MouseDown(field, event->button(), event->modifiers(), at.x(), at.y()); });
    };
  }

  const std::array<std::pair<QAction*, void (TForm1::*)()>, 7> sites = {{
      {LancerURL1, &TForm1::LancerURL1Click},
      {LancerURL2, &TForm1::LancerURL2Click},
      {LancerURL3, &TForm1::LancerURL3Click},
      {LanceURL4, &TForm1::LanceURL4Click},
      {LancerURL5, &TForm1::LancerURL5Click},
      {LancerURL6, &TForm1::LancerURL6Click},
      {LancerURL7, &TForm1::LancerURL7Click},
  }};
  for (const auto& [entry, handler] : sites) {
    connect(entry, &QAction::triggered, this, [this, handler = handler] { Guarded([this, handler] { (this->*handler)(); }); });
  }
  Label2->OnClick = [this] { Guarded([this] { Label2Click(); }); };
  Label3->OnClick = [this] { Guarded([this] { Label3Click(); }); };

  // Presses on the background: the title strip's answer decides whether the window
  // system drags the window.
  PlasmFond->OnMousePress = [this](QMouseEvent* event) {
    // Only the left button can start a drag.
    if (event->button() != Qt::LeftButton) return;
    platform::HitPart part = platform::HitPart::Client;
    // Passing Client asks TitleStripHitTest to test the pointer against the strip. If the test
    // fails in the guard, no drag starts.
    if (!Guarded([this, &part] { part = TitleStripHitTest(platform::HitPart::Client); })) return;
    if (part == platform::HitPart::Caption) {
      // drag_ is shared with the move and release handlers, which follow and end this drag.
      platform::StartWindowMove(this, event->globalPosition().toPoint(), drag_);
    }
  };
  PlasmFond->OnMouseMove = [this](QMouseEvent* event) { drag_.MoveTo(event->globalPosition().toPoint()); };
  PlasmFond->OnMouseRelease = [this](QMouseEvent*) { drag_.End(); };
}

void ApplyApplicationLook(QApplication& app) {
  // QStyleFactory::create returns null when the style is not available, and then the current style
  // stays.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  // The palette is taken from whichever style is now in use, so it matches that style rather than
  // the desktop's colours.
  app.setPalette(QApplication::style()->standardPalette());
  QApplication::setFont(WindowFont());
}

}  // namespace tarnovex
