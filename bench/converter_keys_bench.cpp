// How soon the converter answers a key. For each key typed into the real window's
// converter entry it times, from the key press, the end of the key's handling (the
// entry's change and the conversion) and the end of the repaint that shows both the
// entry and the euro output; then the same keys in a bare QLineEdit of the same size
// and font, which is Qt's own text field with nothing behind it. Keys alternate
// between a digit and Backspace, so the entry keeps its length. It prints medians
// and the 90th percentile per entry length, and apart, the converter's own work for
// one key: reading the entry, converting and writing the output.
//
// The keys are a "9" and a Backspace at the end of "1234.56+78", led by zeros to
// the entry's length.
//
//   QT_QPA_PLATFORM=offscreen converter_keys_bench [--keys N]
//
// The entry takes text of any length; the bare field's own limit (32,767 characters
// by default) is raised to each row's length, so both hold the same text.
// "painted, extra" is what the converter adds to Qt's own field: the median time to
// its repaint less the bare field's.

#include "state/app_state.h"
#include "ui/design_controls.h"
#include "ui/main_window.h"
#include "ui/platform/entry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Records when each watched widget has finished painting.
class PaintClock : public QObject {
 public:
  explicit PaintClock(const QElapsedTimer& clock) : clock_(clock) {}

  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    painted_.push_back({widget, -1});
  }
  void Reset() {
    for (auto& entry : painted_) entry.second = -1;
  }
  bool AllPainted() const {
    return std::all_of(painted_.begin(), painted_.end(), [](const auto& entry) { return entry.second >= 0; });
  }
  qint64 LastPaint() const {
    qint64 last = -1;
    for (const auto& entry : painted_) last = std::max(last, entry.second);
    return last;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    // The widget paints here, so that the time taken is the end of its painting.
    watched->event(event);
    for (auto& entry : painted_) {
      if (entry.first == watched) entry.second = clock_.nsecsElapsed();
    }
    return true;
  }

 private:
  const QElapsedTimer& clock_;
  std::vector<std::pair<QObject*, qint64>> painted_;
};

struct KeyTimes {
  std::vector<double> handled;  // milliseconds from the press to the end of its handling
  std::vector<double> painted;  // milliseconds from the press to the last watched paint
};

void Press(QWidget* target, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// Types `keys` keys into the field, each followed by the event processing that
// repaints it, and times them.
KeyTimes TypeKeys(QLineEdit* field, PaintClock& paints, const QElapsedTimer& clock, int keys) {
  KeyTimes times;
  field->setFocus();
  field->end(false);
  QApplication::processEvents();
  for (int i = 0; i < keys; ++i) {
    paints.Reset();
    const qint64 start = clock.nsecsElapsed();
    if (i % 2 == 0) {
      Press(field, Qt::Key_9, QStringLiteral("9"));
    } else {
      Press(field, Qt::Key_Backspace, QString());
    }
    const qint64 handled = clock.nsecsElapsed();
    QElapsedTimer patience;
    patience.start();
    while (!paints.AllPainted() && patience.elapsed() < 2000) QApplication::processEvents();
    if (!paints.AllPainted()) {
      std::fprintf(stderr, "no repaint after a key in %s\n", qPrintable(field->text().right(20)));
      std::exit(1);
    }
    times.handled.push_back(static_cast<double>(handled - start) / 1e6);
    times.painted.push_back(static_cast<double>(paints.LastPaint() - start) / 1e6);
  }
  return times;
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

// The typical entry, a two-operand sum, with its left operand led by zeros to the
// given length. Each key adds or takes off the right operand's units digit, which
// always changes the output.
QString EntryOfLength(int length) {
  const QString sum = QStringLiteral("1234.56+78");
  return QString(std::max<qsizetype>(0, length - sum.size()), QLatin1Char('0')) + sum;
}

}  // namespace

int main(int argc, char* argv[]) {
  int keys = 200;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc) {
      keys = std::max(2, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: converter_keys_bench [--keys N]\n");
      return 2;
    }
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarnovex"));
  tarnovex::ApplyApplicationLook(app);
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;

  tarnovex::AppState state;
  tarnovex::MainWindow window(state, folder.path().toStdString() + '/');
  window.show();

  QWidget bare;
  bare.setWindowFlag(Qt::FramelessWindowHint);
  bare.setFixedSize(window.size());
  auto* bareField = new QLineEdit(&bare);
  bareField->setFont(tarnovex::DesignFont(tarnovex::design::kFieldFont));
  bareField->setGeometry(window.converter().entry->geometry());
  bare.move(window.x(), window.y() + window.height() + 10);
  bare.show();

  QElapsedTimer clock;
  clock.start();
  PaintClock converterPaints(clock);
  converterPaints.Watch(window.converter().entry);
  converterPaints.Watch(window.converter().output);
  PaintClock barePaints(clock);
  barePaints.Watch(bareField);
  QApplication::processEvents();

  std::printf("%-24s %11s %35s %24s %18s\n",
              "",
              "conversion",
              "converter: key handled / painted",
              "bare QLineEdit: painted",
              "painted, extra");
  std::printf("%-24s %11s %16s %18s %11s %12s %18s\n",
              "entry",
              "median ms",
              "median ms",
              "median (p90) ms",
              "median ms",
              "p90 ms",
              "median ms");
  const struct {
    const char* name;
    int length;
  } cases[] = {{"typical sum, 10 chars", 10},
               {"1 000 chars", 1000},
               {"32 766 chars", 32766},
               {"100 KB", 100 << 10},
               {"1 MB", 1 << 20}};
  for (const auto& c : cases) {
    bareField->setMaxLength(c.length + 1);
    window.converter().entry->setText(EntryOfLength(c.length));
    bareField->setText(EntryOfLength(c.length));
    const int rounds = c.length > (100 << 10) ? std::min(keys, 20) : keys;
    const KeyTimes converter = TypeKeys(window.converter().entry, converterPaints, clock, rounds);
    // The converter's own share of a key: reading the entry and writing the output.
    std::vector<double> conversions;
    for (int i = 0; i < rounds; ++i) {
      const qint64 start = clock.nsecsElapsed();
      window.converter().Convert();
      conversions.push_back(static_cast<double>(clock.nsecsElapsed() - start) / 1e6);
    }
    const KeyTimes qt = TypeKeys(bareField, barePaints, clock, rounds);
    if (window.converter().entry->text().size() != c.length) {
      std::fprintf(stderr, "the entry did not keep its length\n");
      return 1;
    }
    std::printf("%-24s %11.4f %16.3f %8.3f (%7.3f) %11.3f %12.3f %18.3f\n",
                c.name,
                Percentile(conversions, 0.5),
                Percentile(converter.handled, 0.5),
                Percentile(converter.painted, 0.5),
                Percentile(converter.painted, 0.9),
                Percentile(qt.painted, 0.5),
                Percentile(qt.painted, 0.9),
                Percentile(converter.painted, 0.5) - Percentile(qt.painted, 0.5));
  }
  return 0;
}
