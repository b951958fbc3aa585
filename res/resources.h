// The program's resources (strings, menus 128 and 137, accelerator, tool bar, icon).
#pragma once

#include "platform/resources.h"

namespace res {

// Built once; install with platform::SetResources(&res::ProgramResources()).
const platform::Resources& ProgramResources();

} // namespace res
