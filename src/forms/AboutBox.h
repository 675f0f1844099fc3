#pragma once

#include <string>
#include <vector>

// The texts of Help → About, CP1251: the program's name, its version, the data version of the
// catalogue it runs on, the language it speaks, the Qt version and the licence. The window
// shows the program's icon beside them; the Qt version comes from the window, which alone may
// ask Qt.
struct LTAboutBox {
  std::string caption;             // the window's caption
  std::string name;                // "QRN Solvo", shown large
  std::vector<std::string> lines;  // shown under the name, one a line
};

// The About texts for a catalogue data version (empty: the line says it is unknown) and the
// version of the Qt library the program runs with.
LTAboutBox AboutBoxTexts(const std::string& dataVersion, const std::string& qtVersion);
