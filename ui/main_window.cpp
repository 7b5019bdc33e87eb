#include "ui/main_window.h"

#include "state/settings_file.h"
#include "text/program_name.h"
#include "ui/design_controls.h"
#include "ui/platform/accessibility.h"
#include "ui/platform/error_box.h"
#include "ui/platform/window_ops.h"
#include "ui/window_keys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QtGlobal>

#include <cstdint>
#include <utility>
#include <vector>

namespace tarnovex {

namespace {

// Asked after the error box, when a close that the window system requests could not save.
const QString kQuitWithoutSaving = QString::fromUtf8(
    "Les réglages et la liste de valeurs n'ont pas pu être enregistrés. Quitter sans enregistrer\u00a0?");

// Whether any pixel of the title strip of a window at left, top lies on a screen. In
// 64 bits: the stored place may be anywhere in the 32-bit range.
bool TitleStripOnAScreen(std::int64_t left, std::int64_t top, std::int64_t width) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return true;
  for (const QScreen* screen : screens) {
    const QRect area = screen->geometry();
    const std::int64_t areaLeft = area.x(), areaTop = area.y();
    const std::int64_t areaRight = areaLeft + area.width(), areaBottom = areaTop + area.height();
    if (left < areaRight && left + width > areaLeft && top < areaBottom && top + design::kTitleStripHeight > areaTop) {
      return true;
    }
  }
  return false;
}

// The window as the settings reader sees it while it reads.
class WindowTarget final : public SettingsTarget {
 public:
  WindowTarget(QWidget& window, Calculator& calculator) : window_(window), calculator_(calculator) {}

  void MoveWindow(std::int32_t left, std::int32_t top) override {
    // A place where the title strip cannot be reached would leave no way to move the
    // window back: it comes up at its designed place instead.
    if (TitleStripOnAScreen(left, top, window_.width())) {
      window_.move(left, top);
    } else {
      window_.move(design::kDesignedPlace.left, design::kDesignedPlace.top);
    }
  }

  // Code selection sends no change event.
  void SelectMethod(std::uint8_t index) override { calculator_.methodList->setItemIndex(index); }

 private:
  QWidget& window_;
  Calculator& calculator_;
};

}  // namespace

MainWindow::MainWindow(AppState& state, std::string executableFolder, QWidget* parent)
    : QWidget(parent), state_(state), executableFolder_(std::move(executableFolder)) {
  // First: a plain widget would be described as a filler, not as the program's window,
  // and the title below already asks for the description.
  platform::SetAccessibleRole(this, QAccessible::Window);
  setObjectName(QLatin1String(design::kWindowName));
  // The window system shows this title in the task bar.
  setWindowTitle(QString::fromLatin1(kProgramName));
  // The fields take the field font as they are made: Qt lays out a new field's empty
  // text in the application's font, then in the window's, and with the window's own
  // font both would load a face that nothing shown at start uses.
  const QFont applicationFont = QApplication::font();
  QApplication::setFont(DesignFont(design::kFieldFont));
  setFont(DesignFont(design::kFieldFont));
  Paint(this, QPalette::WindowText, design::kWindowText);
  move(design::kDesignedPlace.left, design::kDesignedPlace.top);
  setFixedSize(design::kWindowWidth, design::kFullHeight);

  // The background lies under everything: it is made first.
  background_ = Placed(new platform::PictureBackground(this), design::kBackground);
  background_->setPicture(ResourcePicture("background", *this));
  background_->setAccessibleName(QString::fromLatin1(kProgramName));

  titleStrip_ = std::make_unique<TitleStrip>(*this, *background_, state_);
  converter_ = std::make_unique<ConverterStrip>(*this, state_);
  calculator_ = std::make_unique<Calculator>(*this, state_);
  titleStrip_->aboutButton->OnClick = platform::Guarded(this, [this] { aboutPanel().Open(); });
  titleStrip_->watchlistButton->OnClick = platform::Guarded(this, [this] { watchlistPanel().Open(); });
  titleStrip_->closeButton->OnClick = platform::Guarded(this, [this] { SaveAndClose(); });

  StackControls();
  ChainTabOrder();
  AddWindowKeys(*this);
  setFont(DesignFont(design::kWindowFont));
  QApplication::setFont(applicationFont);
  platform::SetProgramIcon(this, QIcon(ResourcePicture("icon", *this)));

  platform::RunHandler(this, [this] { Start(); });
}

MainWindow::~MainWindow() = default;

AboutPanel& MainWindow::aboutPanel() {
  if (aboutPanel_) return *aboutPanel_;
  // The controls the about panel locks, in the order it disables and enables them.
  std::vector<QWidget*> locked = {calculator_->methodList,
                                  calculator_->calculateButton,
                                  titleStrip_->onTopButton,
                                  titleStrip_->rollUpButton,
                                  titleStrip_->minimiseButton,
                                  titleStrip_->closeButton,
                                  converter_->directionButton,
                                  titleStrip_->watchlistButton,
                                  converter_->entry,
                                  converter_->output,
                                  calculator_->result};
  aboutPanel_ = std::make_unique<AboutPanel>(
      *this, state_, *background_, [this] { return watchlistPanel_ && watchlistPanel_->IsOpen(); }, std::move(locked));
  StackControls();
  ChainTabOrder();
  return *aboutPanel_;
}

WatchlistPanel& MainWindow::watchlistPanel() {
  if (watchlistPanel_) return *watchlistPanel_;
  watchlistPanel_ = std::make_unique<WatchlistPanel>(*this, state_, *titleStrip_->aboutButton, calculator_->Entries());
  siteMenu_ = std::make_unique<SiteMenu>(*this, state_, *watchlistPanel_);
  StackControls();
  ChainTabOrder();
  watchlistPanel_->ShowRows();
  return *watchlistPanel_;
}

SiteMenu& MainWindow::siteMenu() {
  watchlistPanel();
  return *siteMenu_;
}

void MainWindow::StackControls() {
  // The pictures and captions, which overlap nothing, lie on the background; the
  // windowed controls lie above them, each raised over the one before.
  QWidget* const windowed[] = {
      calculator_->calculateButton,
      calculator_->result,
      converter_->output,
      calculator_->row3.units,
      calculator_->row2.units,
      calculator_->row3.entry,
      calculator_->row2.entry,
      calculator_->row1.entry,
      converter_->entry,
      calculator_->methodList,
      watchlistPanel_ ? watchlistPanel_->panel : nullptr,
      aboutPanel_ ? aboutPanel_->panel : nullptr,
  };
  for (QWidget* control : windowed) {
    if (control) control->raise();
  }
}

void MainWindow::ChainTabOrder() {
  // Only the calculator's three entries are tab stops at first; the watchlist fields
  // join while their panel is shown, in row order: code, name, note. The panels and
  // the static texts never take the focus and have no place in the chain.
  QList<QWidget*> chain = {calculator_->row1.entry,
                           calculator_->row2.entry,
                           calculator_->row3.entry,
                           converter_->entry,
                           calculator_->row2.units,
                           calculator_->row3.units,
                           calculator_->methodList};
  for (int row = 1; watchlistPanel_ && row < WatchlistPanel::kFirstNameField; ++row) {
    chain << watchlistPanel_->Field(row) << watchlistPanel_->Field(row + WatchlistPanel::kFirstNameField - 1)
          << watchlistPanel_->Field(row + WatchlistPanel::kFirstNoteField - 1);
  }
  // The about panel's links, left to right, which Tab reaches while the panel shows.
  chain << calculator_->calculateButton;
  if (aboutPanel_) chain << aboutPanel_->mailLink << aboutPanel_->webLink;
  for (qsizetype i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
}

void MainWindow::Start() {
  SetStartValues(state_);
  calculator_->methodList->setItemIndex(state_.MethodIndex);
  const QStringList missing = LoadButtonImages(state_.ButtonImages, QStringLiteral(":/"), devicePixelRatioF());
  if (!missing.isEmpty()) {
    qWarning("%s: pictures missing from the build: %s", kProgramName, qPrintable(missing.join(u' ')));
  }
  state_.AppFolder = FindAppFolder(executableFolder_);

  // A bad line is reported and ends the reading only: start-up goes on with what was read.
  WindowTarget target(*this, *calculator_);
  platform::RunHandler(this, [this, &target] { ReadSettings(state_, target, executableFolder_); });

  // The loaded choices take effect through the handlers that the user's buttons run.
  titleStrip_->ToggleStayOnTop();
  converter_->SwapDirection();
  calculator_->ApplyMethod();

  // After ApplyMethod, which adds the "%" unit for the selling-price calculation.
  calculator_->row2.units->setItemIndex(state_.Row2Unit);
  calculator_->row3.units->setItemIndex(state_.Row3Unit);
}

void MainWindow::SaveAndClose() {
  if (state_.AboutOpen) return;
  // Rows never shown in the fields are still as the settings file gave them.
  if (watchlistPanel_) watchlistPanel_->ReadRowsBack();
  // A failed write throws: the pictures stay and the window stays open.
  WriteSettings(state_, x(), y());
  for (QImage& picture : state_.ButtonImages) picture = QImage();
  ending_ = true;
  QCoreApplication::quit();
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!ending_) {
    // Whatever ends the program saves what the close button saves; the about panel,
    // which makes the close button refuse, does not stop the window system's request.
    const bool saved = platform::RunHandler(this, [this] {
      if (watchlistPanel_) watchlistPanel_->ReadRowsBack();
      WriteSettings(state_, x(), y());
    });
    // The error box has said why the save failed; a window the system asks to close
    // may still end without saving, but only when the user says so.
    if (!saved && !platform::AskYesNo(this, kQuitWithoutSaving)) {
      event->ignore();
      return;
    }
    ending_ = true;
  }
  event->accept();
}

}  // namespace tarnovex
