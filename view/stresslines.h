// The contact stress in the design-check window: its summary lines and its part of the
// status bar's message, with a unit on every number.
#pragma once

#include "model/check.h"
#include "view/checkwnd.h"

#include <string>
#include <vector>

// A stress as the check window, the status bar and the legend show it: 4 digits and MPa.
std::string MpaText(double v);

std::vector<CheckLine> StressSummary(const StressReport& report);
std::string StressStatusText(const finding::ContactStress& f);
// A material's name as the window shows it: the table's, translated, or the user's numbers.
std::string MaterialName(const Material& m);
