// The program's menus, accelerator, tool bar bitmap and icon, gathered for the framework.
#include "res/resources.h"

#include <QtCore/QtGlobal>

#include "platform/qtcommand.h"
#include "res/resource.h"
#include "res/strings.h"

// The menus, strings and tool bar name the framework's standard commands and strings by
// the numbers of res/resource.h; the framework's handlers listen on its own constants.
static_assert(ID_FILE_OPEN == platform::kIdFileOpen);
static_assert(ID_FILE_SAVE_AS == platform::kIdFileSaveAs);
static_assert(ID_APP_ABOUT == platform::kIdAppAbout);
static_assert(ID_APP_EXIT == platform::kIdAppExit);
static_assert(ID_VIEW_TOOLBAR == platform::kIdViewToolBar);
static_assert(ID_VIEW_STATUS_BAR == platform::kIdViewStatusBar);
static_assert(AFX_IDS_APP_TITLE == platform::kIdsAppTitle);
static_assert(AFX_IDS_IDLEMESSAGE == platform::kIdsIdleMessage);

static void InitQtResources() {
    Q_INIT_RESOURCE(lobrix);
}

namespace res {
namespace {

using platform::MenuItem;

MenuItem Item(int id, const char* text) {
    return MenuItem::Command(id, text);
}
MenuItem Sep() {
    return MenuItem::Separator();
}
MenuItem Popup(const char* text, std::vector<MenuItem> items) {
    return MenuItem::Popup(text, std::move(items));
}

platform::Resources Build() {
    platform::Resources r;
    r.loadString = &LoadResString;
    r.menus = {
        {IDR_MAINFRAME,
         {Popup("ﾌｧｲﾙ(&F)", {Item(ID_CAM_NEW, "新規設定(&N)..."), Item(ID_FILE_OPEN, "開く(&O)..."),
                             Item(ID_FILE_SAVE, "上書き保存(&S)"),
                             Item(ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."), Sep(),
                             // Stands for the recent files; shown, disabled, while there are none.
                             Item(ID_FILE_MRU_FILE1, "最近使ったﾌｧｲﾙ"), Sep(),
                             Item(ID_APP_EXIT, "終了(&X)")}),
          Popup("編集(&E)", {Item(ID_LIFT_CURVE, "変位曲線設定...")}),
          Popup("回転(&R)", {Item(ID_ANIM_START, "開始"), Item(ID_ANIM_STOP, "停止"),
                             Item(ID_FRAME_FORWARD, "ｺﾏ送り"), Item(ID_FRAME_BACK, "逆ｺﾏ送り"),
                             Item(ID_ANGLE_SETTINGS, "角度設定...")}),
          Popup("ｵﾌﾟｼｮﾝ(&O)",
                {Item(ID_DISPLAY_SETTINGS, "表示設定..."), Item(ID_COLOR_SETTINGS, "色の設定..."),
                 Item(ID_SOUND_SETTINGS, "音の設定...")}),
          Popup("表示(&V)",
                {Item(ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰ(&T)"), Item(ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"),
                 Item(ID_FIGURE_WINDOW, "ｶﾑ曲線図(&C)"), Sep(),
                 Popup("ｶﾑ曲線図の種類",
                       {Item(ID_FIGURE_LIFT, "変位(&D)"), Item(ID_FIGURE_VELOCITY, "速度(&V)"),
                        Item(ID_FIGURE_ACCEL, "加速度(&A)")})}),
          Popup("ﾍﾙﾌﾟ(&H)", {Item(ID_HELP_OPERATION, "操作説明(&C)..."), Sep(),
                             Item(ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A)...")})}},
        {IDR_FIGURE,
         {Popup("ｵﾌﾟｼｮﾝ(&O)", {Item(ID_COLOR_SETTINGS, "色の設定...")}),
          Popup("表示(&V)", {Item(ID_FIGURE_LIFT, "変位(&D)"), Item(ID_FIGURE_VELOCITY, "速度(&V)"),
                             Item(ID_FIGURE_ACCEL, "加速度(&A)")}),
          Popup("ﾍﾙﾌﾟ(&H)", {Item(ID_HELP_OPERATION, "操作説明(&C)..."), Sep(),
                             Item(ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(&A)...")})}},
    };
    r.accelerators = {{IDR_MAINFRAME,
                       {{"Ctrl+N", ID_CAM_NEW},
                        {"Ctrl+O", ID_FILE_OPEN},
                        {"Ctrl+S", ID_FILE_SAVE},
                        {"Ctrl+Q", ID_APP_EXIT},
                        {"F1", ID_HELP_OPERATION}}},
                      {IDR_FIGURE, {{"F1", ID_HELP_OPERATION}}}};
    r.bitmaps = {{IDR_MAINFRAME, ":/res/toolbar.xpm"}};
    r.icons = {{IDR_MAINFRAME, ":/res/lobrix.xpm"}};
    return r;
}

} // namespace

const platform::Resources& ProgramResources() {
    static const platform::Resources resources = [] {
        InitQtResources();
        return Build();
    }();
    return resources;
}

} // namespace res
