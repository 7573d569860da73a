#pragma once
// The command line QApplication is built from.

#include <vector>

namespace platform::ui {

struct QtArguments {
  int argc = 0;
  std::vector<char*> argv;  // ends in a null pointer, as main()'s does
};

// The program's command line with "-platform xcb" in front when an X display
// is there and QT_QPA_PLATFORM chooses nothing. In a Wayland session Qt would
// take Wayland first, where no program may place its windows, and these
// programs keep their windows' places; X11 through XWayland lets them. A
// -platform of the user's comes later and wins. An argument, not
// QT_QPA_PLATFORM, so programs started from ours choose for themselves.
QtArguments qtArguments(int argc, char** argv);

}  // namespace platform::ui
