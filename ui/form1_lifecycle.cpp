#include "ui/form1.h"

#include "state/settings_file.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

#include <cstdint>

namespace tarnovex {

// The window's start, its drag strip, the title strip's buttons, the about panel and
// the restore after minimising.

namespace {

// The drag strip lies between the three left buttons of the title strip (which end at
// column 100) and the three right ones (which begin at column 455); both edges count.
constexpr std::int64_t kStripLeft = 104;
constexpr std::int64_t kStripRight = 448;
constexpr std::int64_t kStripBottom = 24;

constexpr int kAboutRight = 8;
constexpr int kAboutDown = 6;
constexpr int kAboutParkedTop = 234;

const QPoint kDesignedPlace(288, 153);

// The ten button pictures are AppState's entries 0 to 9, loaded from "R1" to "R10".
QPixmap ButtonPicture(const AppState& state, int rNumber) {
  return QPixmap::fromImage(state.ButtonImages[static_cast<std::size_t>(rNumber - 1)]);
}

void SetPictures(platform::ImageButton* button, const QPixmap& face, const QPixmap& down) {
  button->setBitmap(face);
  button->setBitmapUp(face);
  button->setBitmapDown(down);
}

// Whether any pixel of the title strip of a window at left, top lies on a screen. In
// 64 bits: the stored place may be anywhere in the 32-bit range.
bool TitleStripOnAScreen(std::int64_t left, std::int64_t top, std::int64_t width) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return true;
  for (const QScreen* screen : screens) {
    const QRect area = screen->geometry();
    const std::int64_t areaLeft = area.x(), areaTop = area.y();
    const std::int64_t areaRight = areaLeft + area.width(), areaBottom = areaTop + area.height();
    if (left < areaRight && left + width > areaLeft && top < areaBottom && top + TForm1::kRolledUpHeight > areaTop) {
      return true;
    }
  }
  return false;
}

// The window as the settings reader sees it while it reads.
class WindowTarget final : public SettingsTarget {
 public:
  explicit WindowTarget(TForm1& form) : form_(form) {}

  void MoveWindow(std::int32_t left, std::int32_t top) override {
    // A place where the title strip cannot be reached would leave no way to move the
    // window back: it comes up at its designed place instead.
    if (TitleStripOnAScreen(left, top, form_.width())) {
      form_.move(left, top);
    } else {
      form_.move(kDesignedPlace);
    }
  }

  // Code selection sends no change event.
  void SelectMethod(std::uint8_t index) override { form_.MethodeCalcul->setItemIndex(index); }

 private:
  TForm1& form_;
};

// The controls the about panel locks, in the order they are disabled and enabled.
std::array<QWidget*, 11> AboutLockedControls(const TForm1& form) {
  return {form.MethodeCalcul, form.BoutCalc, form.Bout01,    form.Bout03,    form.Bout04,      form.Bout05,
          form.Bout06,        form.Bout09,   form.EditFrancs, form.EditEuros, form.EditResultat};
}

}  // namespace

void TForm1::FormCreate() {
  SetStartValues(state_);
  MethodeCalcul->setItemIndex(state_.MethodIndex);
  const QStringList missing = LoadButtonImages(state_.ButtonImages);
  if (!missing.isEmpty()) qWarning("Tarnovex: pictures missing from the build: %s", qPrintable(missing.join(u' ')));
  state_.AppFolder = FindAppFolder(executableFolder_);

  // A bad line is reported and ends the reading only: start-up goes on with what was read.
  WindowTarget target(*this);
  Guarded([this, &target] { ReadSettings(state_, target); });

  Bout01Click();
  Bout06Click();
  MethodeCalculChange();

  // After MethodeCalculChange, which adds the "%" unit for the second calculation.
  Comb02->setItemIndex(state_.Row2Unit);
  Comb03->setItemIndex(state_.Row3Unit);

  ShowWatchRows();
}

platform::HitPart TForm1::TitleStripHitTest(platform::HitPart usual) {
  if (usual != platform::HitPart::Client) return usual;
  const QPoint pointer = platform::PointerPos();
  const std::int64_t x = pointer.x(), y = pointer.y();
  const std::int64_t left = this->x(), top = this->y();
  if (left + kStripLeft <= x && x <= left + kStripRight && top <= y && y <= top + kStripBottom) {
    return platform::HitPart::Caption;
  }
  return usual;
}

void TForm1::Bout01Click() {
  if (state_.AboutOpen) return;
  state_.StayOnTop = !state_.StayOnTop;
  if (state_.StayOnTop) {
    SetPictures(Bout01, ButtonPicture(state_, 7), ButtonPicture(state_, 8));
  } else {
    SetPictures(Bout01, ButtonPicture(state_, 5), ButtonPicture(state_, 6));
  }
  platform::SetStayOnTop(this, state_.StayOnTop);
}

void TForm1::Bout02Click() {
  if (height() <= kRolledUpHeight || Panel2->y() <= kWatchlistOpenTop) return;
  Panel1->move((PlasmFond->width() - Panel1->width()) / 2 + PlasmFond->x() + kAboutRight,
               (PlasmFond->height() - Panel1->height()) / 2 + PlasmFond->y() + kAboutDown);
  state_.AboutOpen = true;
  for (QWidget* control : AboutLockedControls(*this)) control->setEnabled(false);
}

void TForm1::Bout08Click() {
  Panel1->move(Panel1->x(), kAboutParkedTop);
  state_.AboutOpen = false;
  for (QWidget* control : AboutLockedControls(*this)) control->setEnabled(true);
}

void TForm1::Bout03Click() {
  if (state_.AboutOpen) return;
  if (height() > kRolledUpHeight) {
    SetPictures(Bout03, ButtonPicture(state_, 3), ButtonPicture(state_, 4));
    setFixedSize(width(), kRolledUpHeight);
  } else {
    SetPictures(Bout03, ButtonPicture(state_, 1), ButtonPicture(state_, 2));
    setFixedSize(width(), kFullHeight);
  }
}

void TForm1::Bout04Click() {
  if (state_.AboutOpen) return;
  // The window system keeps the restore callback for one restore only.
  platform::MinimiseWithRestore(this, [this] { Guarded([this] { DoRestore(); }); });
}

void TForm1::DoRestore() { platform::RestoreWindow(this); }

void TForm1::Bout05Click() {
  if (state_.AboutOpen) return;
  ReadWatchRowsBack();
  // A failed write throws: the pictures stay and the window stays open.
  WriteSettings(state_, x(), y());
  for (QImage& picture : state_.ButtonImages) picture = QImage();
  ending_ = true;
  QCoreApplication::quit();
  close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!ending_) {
    // Whatever ends the program saves what the close button saves; the about panel,
    // which makes the close button refuse, does not stop the window system's request.
    const bool saved = Guarded([this] {
      ReadWatchRowsBack();
      WriteSettings(state_, x(), y());
    });
    if (!saved) {
      event->ignore();
      return;
    }
    ending_ = true;
  }
  event->accept();
}

}  // namespace tarnovex
