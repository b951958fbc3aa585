// The program's menus, accelerator, tool bar bitmap and icon, gathered for the framework.
// The menus here are their structure (which command where, separators, sub-menus); the
// items' texts and the accelerators' keys come from the command table (res/commands.h).
#include "res/resources.h"

#include <QtCore/QtGlobal>

#include "platform/qtcommand.h"
#include "platform/translation.h"
#include "res/commands.h"
#include "res/resource.h"
#include "res/strings.h"

// The menus, strings and tool bar name the framework's standard commands and strings by
// the numbers of res/resource.h; the framework's handlers listen on its own constants.
static_assert(ID_FILE_OPEN == platform::kIdFileOpen);
static_assert(ID_FILE_SAVE == platform::kIdFileSave);
static_assert(ID_FILE_SAVE_AS == platform::kIdFileSaveAs);
// Of the four recent-file numbers only the first is tied to the framework here, and it is the only
// one the file menu below places.
static_assert(ID_FILE_MRU_FILE1 == platform::kIdFileMruFile1);
static_assert(ID_APP_ABOUT == platform::kIdAppAbout);
static_assert(ID_APP_EXIT == platform::kIdAppExit);
static_assert(ID_VIEW_TOOLBAR == platform::kIdViewToolBar);
static_assert(ID_VIEW_STATUS_BAR == platform::kIdViewStatusBar);
static_assert(AFX_IDS_APP_TITLE == platform::kIdsAppTitle);
static_assert(AFX_IDS_IDLEMESSAGE == platform::kIdsIdleMessage);

// Stands outside namespace res because Q_INIT_RESOURCE declares the resource's initialiser at the
// place it is expanded; inside a namespace that declaration would name a different function and
// fail to link.
static void InitQtResources() {
    Q_INIT_RESOURCE(lobrix);
}

namespace res {
namespace {

using platform::MenuItem;

// A menu item of a command with its text from the command table.
MenuItem Item(int id) {
    const CommandInfo* command = FindCommand(id);
    // A command with no table row or no menu text stops a debug build here. Where Q_ASSERT is
    // compiled out, the item is still made, with an empty text in place of a null pointer.
    Q_ASSERT(command != nullptr && command->menuText != nullptr);
    return MenuItem::Command(
        id, command != nullptr && command->menuText != nullptr ? command->menuText : "");
}
MenuItem Sep() {
    return MenuItem::Separator();
}
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
    return MenuItem::Popup(text, std::move(items));
}

// The commands of these menu items and of their sub-menus, in menu order.
std::vector<const CommandInfo*> CommandsIn(const std::vector<MenuItem>& items) {
    // Depth first: a command comes out before anything nested under its item, and a popup adds
    // only its contents. Separators add nothing.
    std::vector<const CommandInfo*> out;
    for (const MenuItem& item : items) {
        // Each id needs a row in the command table, because KeysOf reads through this pointer
        // without a null test.
        if (item.kind == MenuItem::Kind::Command) out.push_back(FindCommand(item.id));
        const std::vector<const CommandInfo*> sub = CommandsIn(item.items);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

// The shortcuts of these commands, each command's in its order.
std::vector<platform::Accelerator> KeysOf(const std::vector<const CommandInfo*>& commands) {
    std::vector<platform::Accelerator> out;
    // A null slot is skipped rather than ending the list, so a gap before a later key does no
    // harm. A command with two keys gives two entries with the same id.
    for (const CommandInfo* c : commands)
        for (const char* keys : c->keys)
            if (keys != nullptr) out.push_back({keys, c->id});
    return out;
}

std::vector<const CommandInfo*> AllCommands() {
    // These point at the table's own rows, so the loop variable has to stay a reference; the
    // address of a copy would dangle after each turn.
    std::vector<const CommandInfo*> out;
    for (const CommandInfo& c : Commands())
        out.push_back(&c);
    return out;
}

platform::Resources Build() {
    platform::Resources r;
    r.loadString = &LoadResString;
    r.translate = [](const char* context, const char* text) { return platform::Tr(context, text); };
    // The order of the two menus counts: the accelerators below pick the figure window's menu by
    // position, as index 1.
    r.menus = {
        {IDR_MAINFRAME,
         {Popup(QT_TRANSLATE_NOOP("Menu", "ﾌｧｲﾙ(&F)"),
                {Item(ID_CAM_NEW), Item(ID_FILE_OPEN), Item(ID_FILE_SAVE), Item(ID_FILE_SAVE_AS),
                 Item(ID_FILE_EXPORT), Item(ID_FILE_SAVE_IMAGE), Item(ID_FILE_REPORT),
                 Item(ID_FILE_PRINT), Sep(), Item(ID_FILE_MRU_FILE1), Sep(), Item(ID_APP_EXIT)}),
          Popup(QT_TRANSLATE_NOOP("Menu", "編集(&E)"),
                {Item(ID_EDIT_UNDO), Item(ID_EDIT_REDO), Sep(), Item(ID_LIFT_CURVE),
                 Item(ID_DYNAMICS_SETTINGS), Item(ID_STRESS_SETTINGS), Item(ID_CAM_PARAMETERS),
                 Item(ID_SIZING)}),
          Popup(QT_TRANSLATE_NOOP("Menu", "回転(&R)"),
                {Item(ID_ANIM_START), Item(ID_ANIM_STOP), Item(ID_FRAME_FORWARD),
                 Item(ID_FRAME_BACK), Item(ID_ANGLE_SETTINGS)}),
          Popup(QT_TRANSLATE_NOOP("Menu", "ｵﾌﾟｼｮﾝ(&O)"),
                {Item(ID_DISPLAY_SETTINGS), Item(ID_COLOR_SETTINGS), Item(ID_SOUND_SETTINGS)}),
          Popup(QT_TRANSLATE_NOOP("Menu", "表示(&V)"),
                {Item(ID_VIEW_TOOLBAR), Item(ID_VIEW_STATUS_BAR), Item(ID_FIGURE_WINDOW),
                 Item(ID_CHECK_WINDOW), Item(ID_PLOTS_WINDOW), Item(ID_VIEW_STRESS_COLOURS), Sep(),
                 Item(ID_VIEW_FIT), Item(ID_VIEW_ZOOM_IN), Item(ID_VIEW_ZOOM_OUT), Sep(),
                 Popup(QT_TRANSLATE_NOOP("Menu", "ｶﾑ曲線図の種類"),
                       {Item(ID_FIGURE_LIFT), Item(ID_FIGURE_VELOCITY), Item(ID_FIGURE_ACCEL),
                        Item(ID_FIGURE_JERK), Item(ID_FIGURE_PRESSURE),
                        Item(ID_FIGURE_CONTACT_FORCE)})}),
          Popup(QT_TRANSLATE_NOOP("Menu", "ﾍﾙﾌﾟ(&H)"),
                {Item(ID_HELP_OPERATION), Sep(), Item(ID_APP_ABOUT)})}},
        {IDR_FIGURE,
         {Popup(QT_TRANSLATE_NOOP("Menu", "ｵﾌﾟｼｮﾝ(&O)"),
                {Item(ID_COLOR_SETTINGS), Sep(), Item(ID_FILE_SAVE_IMAGE)}),
          Popup(QT_TRANSLATE_NOOP("Menu", "表示(&V)"),
                {Item(ID_FIGURE_LIFT), Item(ID_FIGURE_VELOCITY), Item(ID_FIGURE_ACCEL),
                 Item(ID_FIGURE_JERK), Item(ID_FIGURE_PRESSURE), Item(ID_FIGURE_CONTACT_FORCE),
                 Sep(), Item(ID_PLOTS_WINDOW)}),
          Popup(QT_TRANSLATE_NOOP("Menu", "ﾍﾙﾌﾟ(&H)"),
                {Item(ID_HELP_OPERATION), Sep(), Item(ID_APP_ABOUT)})}},
    };
    // The main window answers to the keys of the whole command table, in table order, whether or
    // not a menu shows the command. The figure window gets only the keys of the 11 commands in its
    // own menus, so a key of ID_VIEW_FIT, for instance, is not among them. The menus must be
    // filled in before this.
    r.accelerators = {{IDR_MAINFRAME, KeysOf(AllCommands())},
                      {IDR_FIGURE, KeysOf(CommandsIn(r.menus[1].popups))}};
    r.bitmaps = {{IDR_MAINFRAME, ":/res/toolbar.xpm"}};
    r.icons = {{IDR_MAINFRAME, ":/res/lobrix.xpm"}};
    return r;
}

} // namespace

const platform::Resources& ProgramResources() {
    // Built on the first call, and later calls return the same object. The Qt resources are
    // registered first, so the ":/res/" paths of the tool bar and icon can be opened once a caller
    // holds the result.
    static const platform::Resources resources = [] {
        InitQtResources();
        return Build();
    }();
    return resources;
}

} // namespace res
