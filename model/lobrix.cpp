// Cam model: defaults, Clear and the shared rounding.
#include "model/lobrix.h"
