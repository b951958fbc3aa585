// The headers nearly every unit test parses, compiled once for all of them in the sanitizer
// trees (see lobrix_test_pch in tests/CMakeLists.txt). Third-party and standard headers only,
// so a change of the program's own headers rebuilds no precompiled header.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
