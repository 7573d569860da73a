/*
 * Starts the bremilo program: it sets up the Qt application, takes the simulated board when
 * --simulated-board is given and otherwise the board opened from the library places under the
 * program folder, puts folder, board, prompts, processes and clock into one context, builds the
 * windows from it and runs the event loop. The simulated board's value comes from
 * simulatedMeasurement, fed the milliseconds since start. BremiloWindows builds form1 first, since
 * every other window takes it, and resets the windows in reverse order.
 */
#include "companion/bremilo_app.h"

#include "companion/help_pages.h"
#include "companion/menu.h"
#include "companion/readdata1.h"
#include "companion/sireal.h"
#include "platform/board_library.h"
#include "platform/ui/qt_platform.h"
#include "platform/ui/qt_prompts.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace bremilo {

BremiloWindows::BremiloWindows(const platform::AppContext& ctx) {
  // Windows are destroyed in reverse order, the menu last: they refer to it.
  form1 = std::make_unique<TForm1>(ctx);
  form2 = std::make_unique<TForm2>(*form1);
  form4 = std::make_unique<TForm4>(*form1);
  form5 = std::make_unique<TForm5>(*form1);
  form6 = std::make_unique<TForm6>(*form1);
  form7 = std::make_unique<TForm7>(*form1);
  form8 = std::make_unique<TForm8>(*form1);
  // form9 also takes form6, so form6 must be made before it.
  form9 = std::make_unique<TForm9>(*form1, *form6);
  form1->attachWindows({form2.get(), form4.get(), form5.get(), form7.get(), form8.get(), form9.get()});
}

BremiloWindows::~BremiloWindows() {
  form9.reset();
  form8.reset();
  form7.reset();
  form6.reset();
  form5.reset();
  form4.reset();
  form2.reset();
  form1.reset();
}

int simulatedMeasurement(qint64 ms) {
  const double t = static_cast<double>(ms) / 1000.0;
  // Around 20, a swing of 6 over 90 s plus one of 2 over 17 s, so it stays between 12 and 28; at
  // ms 0 both sines are 0 and it returns 20.
  const double v = 20.0 + 6.0 * std::sin(2.0 * std::numbers::pi * t / 90.0) + 2.0 * std::sin(2.0 * std::numbers::pi * t / 17.0);
  return static_cast<int>(std::lround(v));
}

int runBremilo(int argc, char** argv) {
  platform::ui::QtArguments qt = platform::ui::qtArguments(argc, argv);
  QApplication app(qt.argc, qt.argv.data());
  QApplication::setApplicationName(QStringLiteral("bremilo"));
  // Closing windows does not end the program; it ends only through form1's endRequested, connected
  // below.
  QApplication::setQuitOnLastWindowClosed(false);
  platform::ui::installJapaneseTranslations();
  platform::ui::installAccessibility();

  platform::ui::QtPrompts prompts(QStringLiteral("bremilo"));
  const bool simulated = QApplication::arguments().contains(QStringLiteral("--simulated-board"));
  const QString appDir = platform::programFolder();
  // Loaded once, before any window links to it; the simulated board wins.
  std::unique_ptr<platform::Board> libraryBoard;
  if (!simulated)
    libraryBoard = platform::openBoard(platform::boardLibraryPlaces(appDir), QStringLiteral("bremilo"), stderr);
  platform::SimulatedBoard simulatedBoard;
  QElapsedTimer sinceStart;
  sinceStart.start();
  // The simulated board plays the measuring board with a slowly changing value.
  simulatedBoard.setFrameSource([&sinceStart] { return simulatedMeasurement(sinceStart.elapsed()); });
  platform::SystemProcesses processes;
  platform::RealClock clock;
  platform::AppContext ctx{appDir, simulated ? static_cast<platform::Board&>(simulatedBoard) : *libraryBoard, prompts,
                           processes, clock};
  BremiloWindows windows(ctx);
  // Queued, so endProgram runs only after form1's signal has returned.
  QObject::connect(windows.form1.get(), &TForm1::endRequested, &app, &platform::ui::endProgram, Qt::QueuedConnection);
  windows.form1->show();
  return app.exec();
}

}  // namespace bremilo
