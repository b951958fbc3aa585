// The unit tests' headers and Qt Widgets and Test, compiled once for all GUI and audio tests
// in the sanitizer trees (see lobrix_test_pch in tests/CMakeLists.txt).
#pragma once

#include "pch_unit.h"

#include <QtTest>
#include <QtWidgets>
