// The dialog templates of the program, by dialog id.
#pragma once

#include "platform/dialogtemplate.h"

namespace res {

// The template with this id (IDD_...), or nullptr when there is none.
const platform::DialogTemplate* LoadDialogTemplate(int id);

} // namespace res
