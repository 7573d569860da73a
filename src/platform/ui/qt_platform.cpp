/*
 * Builds the argument list QApplication starts from: main's arguments, with "-platform xcb" placed
 * right after the program name when the environment calls for it.
 */
#include "platform/ui/qt_platform.h"

#include <QtGlobal>

namespace platform::ui {

QtArguments qtArguments(int argc, char** argv) {
  // Writable static arrays, because argv holds char* pointers that must outlive this call.
  static char platformOption[] = "-platform";
  static char x11[] = "xcb";
  QtArguments result;
  if (argc > 0) result.argv.push_back(argv[0]);
  if (!qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    result.argv.push_back(platformOption);
    result.argv.push_back(x11);
  }
  for (int i = 1; i < argc; ++i) result.argv.push_back(argv[i]);
  result.argc = static_cast<int>(result.argv.size());
  result.argv.push_back(nullptr);
  return result;
}

}  // namespace platform::ui
