// Every command of the program described once: its id, the text of its menu item, its
// "prompt\ntool tip" string, its shortcuts and its tool bar image. The menus, the tool
// bar, the accelerators and the string table are built from this table.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace res {

struct CommandInfo {
    int id = 0; // res/resource.h
    // Text of the menu item, "&" before the access key (context "Menu"); nullptr for a
    // command that no menu names by itself.
    const char* menuText = nullptr;
    // "prompt\ntool tip" (context "Strings"): the status bar prompt, the tool tip and the
    // name of an undo step.
    const char* strings = nullptr;
    // Key sequences in portable text ("Ctrl+O"); the first is the one the menu shows.
    std::array<const char*, 2> keys = {};
    // Place of the button in the tool bar strip res/toolbar.xpm; -1 for no button.
    int toolBarImage = -1;
};

std::span<const CommandInfo> Commands();

// The command with this id, or nullptr.
const CommandInfo* FindCommand(int id);

// The tool bar's buttons in order, 0 for a separator; button i shows image i.
const std::vector<int>& ToolBarButtons();

} // namespace res
