// Look-up of the program's UTF-8 strings by resource id.
#pragma once

namespace res {

// The string with this id, or nullptr when there is none.
const char* LoadResString(int id);

} // namespace res
