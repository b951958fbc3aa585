// The program's resources (strings, menus IDR_MAINFRAME and IDR_FIGURE, accelerator, tool bar,
// icon).
#pragma once

#include "platform/resources.h"

namespace res {

// Built once; install with platform::SetResources(&res::ProgramResources()).
const platform::Resources& ProgramResources();

} // namespace res
