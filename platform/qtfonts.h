// Fonts: the substitutes for the font names of the dialog templates, a template's dialog
// font and its base units.
#pragma once

#include "platform/dialogtemplate.h"

class QFont;

namespace platform {

// Maps the Windows gothic faces the templates and the drawing name to the installed IPA
// fonts, which have the same metrics. Calling it again does no harm.
void InstallFontSubstitutions();

// The font a template names (with the substitutes installed) and its base units, as the
// dialog manager measures them.
QFont DialogFont(const DialogTemplate& tmpl);
BaseUnits MeasureBaseUnits(const QFont& font);

} // namespace platform
