// Resource data the framework builds windows from: menus, accelerator tables, bitmaps
// and the string table. res/ fills a Resources value; the program installs it once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One entry of a menu: a command item, a separator or a pop-up with entries of its own.
// Texts are UTF-8; "&" marks the next letter as the access key ("&&" is a literal "&").
struct MenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    int id = 0; // command number (Command only)
    std::string text;
    std::vector<MenuItem> items; // Popup only

    static MenuItem Command(int id, std::string text) {
        return {Kind::Command, id, std::move(text), {}};
    }
    static MenuItem Separator() { return {Kind::Separator, 0, {}, {}}; }
    static MenuItem Popup(std::string text, std::vector<MenuItem> items) {
        return {Kind::Popup, 0, std::move(text), std::move(items)};
    }
};

// A menu bar: its pop-ups in order.
struct MenuResource {
    int id = 0;
    std::vector<MenuItem> popups;
};

// keys in portable key-sequence text ("Ctrl+O"), giving the command number.
struct Accelerator {
    std::string keys;
    int command = 0;
};
struct AcceleratorTable {
    int id = 0;
    std::vector<Accelerator> entries;
};

// A picture by id: a Qt resource path (":/res/toolbar.xpm") or a file path. Tool bar
// strips are rows of 16 x 15 images; icons any size.
struct BitmapResource {
    int id = 0;
    std::string path;
};

struct Resources {
    // The UTF-8 string with this id, nullptr for none (res::LoadResString).
    const char* (*loadString)(int id) = nullptr;
    // The translation of a text in a context (menus "Menu", strings "Strings"); nullptr
    // keeps every text as it is.
    std::string (*translate)(const char* context, const char* text) = nullptr;
    std::vector<MenuResource> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<BitmapResource> bitmaps;
    std::vector<BitmapResource> icons;
};

// Installs the program's resources; not copied, so they must live for the run.
// nullptr removes them (every look-up then finds nothing).
void SetResources(const Resources* resources);
const Resources* GetResources();

// Look-ups in the installed resources; missing entries give "" or nullptr. Strings and
// menu texts come translated (TranslateText).
std::string LoadString(int id);
std::string TranslateText(const char* context, const std::string& text);
const MenuResource* FindMenu(int id);
const AcceleratorTable* FindAccelerators(int id);
std::string FindBitmapPath(int id);
std::string FindIconPath(int id);

// A command's string is "prompt\ntool tip"; either part may be missing.
struct CommandStrings {
    std::string prompt;
    std::string toolTip;
};
CommandStrings SplitCommandString(std::string_view text);

// Installs resources for one scope and puts the previous ones back (tests).
class ScopedResources {
  public:
    explicit ScopedResources(const Resources* resources) : previous_(GetResources()) {
        SetResources(resources);
    }
    ~ScopedResources() { SetResources(previous_); }
    ScopedResources(const ScopedResources&) = delete;
    ScopedResources& operator=(const ScopedResources&) = delete;

  private:
    const Resources* previous_;
};

} // namespace platform
