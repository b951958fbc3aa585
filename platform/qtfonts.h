// Fonts: the program's face and its fixed-pitch companion, the substitutes for the font
// names of the dialog templates, a template's dialog font and its base units.
#pragma once

#include "platform/dialogtemplate.h"

#include <string>

class QFont;

namespace platform {

// Maps the Windows gothic faces the templates and the drawing name to the installed IPA
// fonts, which have the same metrics. Calling it again does no harm.
void InstallFontSubstitutions();

// One proportional face, IPA P Gothic, for every window, menu and dialog, so that no text
// mixes two faces (a Latin face with Japanese filled in from another); its fixed-pitch
// companion, IPA Gothic, for lists whose columns are lined up by spaces. Both languages
// use them: the templates' dialog units are measured for these metrics (DejaVu Sans, as
// wide on average, sets English words a tenth wider and clips them), and an English
// window still shows Japanese file names.
QFont UiFont(int pointSize);
QFont FixedPitchFont(int pointSize);
// Makes UiFont the application's font: menus, bars, message boxes, Qt's dialogs.
void InstallUiFont();

// Whether a template's face is a fixed-pitch one ("ＭＳ ゴシック"): its list boxes take
// the fixed-pitch companion.
bool IsFixedPitchFace(const std::string& face);

// A template's dialog font: UiFont at the template's size (9 points when it
// gives none), and its base units, as the dialog manager measures them.
QFont DialogFont(const DialogTemplate& tmpl);
BaseUnits MeasureBaseUnits(const QFont& font);
// The units a template's rectangles are in: those of DialogFont, or of the fixed-pitch
// companion for a fixed-pitch template (its list's columns, set in that face, then stand
// under the headings the template places over them).
BaseUnits DialogBaseUnits(const DialogTemplate& tmpl);

} // namespace platform
