// The string table: application title, idle text, document string and the status pane
// formats, then the prompt and tool tip of every command ("prompt\ntooltip") from the
// command table. The texts are marked for translation; platform::LoadString looks them up
// in context "Strings".
#include "res/strings.h"

#include "res/commands.h"
#include "res/resource.h"

#include <QtGlobal>

namespace res {
namespace {

// One row of the table. The text points to a string literal, which has static storage, so no row
// owns memory and a pointer handed out stays valid for the whole run.
struct Entry {
    int id;
    const char* text;
};

constexpr Entry kStrings[] = {
    {IDR_MAINFRAME, QT_TRANSLATE_NOOP("Strings", "Lobrix\n\nLobrix\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt")},
    {AFX_IDS_APP_TITLE, "Lobrix"},
    {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("Strings", "ﾚﾃﾞｨ")},
    {ID_INDICATOR_THETA, " θ=%5.1lf"},
    {ID_INDICATOR_LIFT, " y =%5.1lf"},
    {ID_INDICATOR_PRESSURE, " ψ=%5.1lf"},
};

} // namespace

const char* LoadResString(int id) {
    for (const Entry& e : kStrings)
        if (e.id == id) return e.text;
    const CommandInfo* command = FindCommand(id);
    return command != nullptr ? command->strings : nullptr;
}

} // namespace res
