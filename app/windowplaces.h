// Where the diagram and the design-check window stood at the last exit and whether they were
// open: section [Windows] of the profile, each geometry as Qt's saveGeometry writes it
// (base64) and restored by restoreGeometry, then pulled inside the screen.
#pragma once

#include <string>

class QWidget;

namespace platform {
class Profile;
}

inline constexpr const char* kDiagramPlace = "Diagram";
inline constexpr const char* kCheckPlace = "Check";
inline constexpr const char* kPlotsPlace = "Plots";

struct WindowPlace {
    std::string geometry; // base64; empty when none is stored
    bool open = false;
};

// Keys `name` (the geometry) and `name` + "Open" (1 or 0).
WindowPlace LoadWindowPlace(const platform::Profile& profile, const std::string& name);
void SaveWindowPlace(platform::Profile& profile, const std::string& name, const QWidget& window,
                     bool open);
// Puts the window where the place says, pulled inside the screen; false, and the window
// untouched, when no geometry is stored or it cannot be read (an edited profile).
bool RestoreWindowPlace(const WindowPlace& place, QWidget& window);
