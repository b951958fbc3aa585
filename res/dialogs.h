// The dialog templates of the program, by dialog id.
#pragma once

#include "platform/dialogtemplate.h"

namespace res {

// The template with this id (IDD_...), or nullptr when there is none.
const platform::DialogTemplate* LoadDialogTemplate(int id);

// A copy of that template, or an empty one when there is none: what a dialog's
// constructor hands to platform::Dialog.
platform::DialogTemplate DialogTemplateFor(int id);

} // namespace res
