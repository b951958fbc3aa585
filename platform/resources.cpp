// Look-ups in the program's installed resource data.
#include "platform/resources.h"

namespace platform {

namespace {
// Shared by the look-ups below and null until SetResources is called, so each of them tests it
// first. No lock guards it: install before other threads look anything up.
const Resources* g_resources = nullptr;
} // namespace

void SetResources(const Resources* resources) {
    g_resources = resources;
}
const Resources* GetResources() {
    return g_resources;
}

std::string LoadString(int id) {
    if (g_resources == nullptr || g_resources->loadString == nullptr) return {};
    const char* text = g_resources->loadString(id);
    if (text == nullptr) return {};
    // Without a translate hook the text comes back as stored.
    if (g_resources->translate != nullptr) return g_resources->translate("Strings", text);
    return text;
}

std::string TranslateText(const char* context, const std::string& text) {
    // Empty text returns early, so the hook is not called for it.
    if (g_resources == nullptr || g_resources->translate == nullptr || text.empty()) return text;
    return g_resources->translate(context, text.c_str());
}

const MenuResource* FindMenu(int id) {
    if (g_resources == nullptr) return nullptr;
    // The first match wins on duplicate ids. The result points into the installed vector, so
    // changing that vector can leave it dangling.
    for (const MenuResource& m : g_resources->menus)
        if (m.id == id) return &m;
    return nullptr;
}

const AcceleratorTable* FindAccelerators(int id) {
    if (g_resources == nullptr) return nullptr;
    for (const AcceleratorTable& t : g_resources->accelerators)
        if (t.id == id) return &t;
    return nullptr;
}

namespace {
// Returns a copy, which outlives the resources.
std::string FindPath(const std::vector<BitmapResource>& list, int id) {
    for (const BitmapResource& b : list)
        if (b.id == id) return b.path;
    return {};
}
} // namespace

std::string FindBitmapPath(int id) {
    return g_resources != nullptr ? FindPath(g_resources->bitmaps, id) : std::string();
}

std::string FindIconPath(int id) {
    return g_resources != nullptr ? FindPath(g_resources->icons, id) : std::string();
}

CommandStrings SplitCommandString(std::string_view text) {
    CommandStrings out;
    // Only the first newline splits: "a\nb\nc" gives prompt "a" and tool tip "b\nc".
    const std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos) {
        out.prompt = std::string(text);
    } else {
        out.prompt = std::string(text.substr(0, nl));
        // For "Save\n", nl + 1 is 5, the length, and substr gives an empty tool tip without
        // throwing.
        out.toolTip = std::string(text.substr(nl + 1));
    }
    return out;
}

} // namespace platform
