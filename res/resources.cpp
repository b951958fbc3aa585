// The program's menus, accelerator, tool bar bitmap and icon, gathered for the framework.
#include "res/resources.h"

#include <QtCore/QtGlobal>

#include "platform/qtcommand.h"
#include "platform/translation.h"
#include "res/resource.h"
#include "res/strings.h"

// The menus, strings and tool bar name the framework's standard commands and strings by
// the numbers of res/resource.h; the framework's handlers listen on its own constants.
static_assert(ID_FILE_OPEN == platform::kIdFileOpen);
static_assert(ID_FILE_SAVE == platform::kIdFileSave);
static_assert(ID_FILE_SAVE_AS == platform::kIdFileSaveAs);
static_assert(ID_FILE_MRU_FILE1 == platform::kIdFileMruFile1);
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
    r.translate = [](const char* context, const char* text) { return platform::Tr(context, text); };
    r.menus = {
        {IDR_MAINFRAME,
         {Popup(QT_TRANSLATE_NOOP("Menu", "ﾌｧｲﾙ(&F)"),
                {Item(ID_CAM_NEW, QT_TRANSLATE_NOOP("Menu", "新規設定(&N)...")),
                 Item(ID_FILE_OPEN, QT_TRANSLATE_NOOP("Menu", "開く(&O)...")),
                 Item(ID_FILE_SAVE, QT_TRANSLATE_NOOP("Menu", "上書き保存(&S)")),
                 Item(ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Menu", "名前を付けて保存(&A)...")),
                 Item(ID_FILE_EXPORT, QT_TRANSLATE_NOOP("Menu", "エクスポート(&E)...")),
                 Item(ID_FILE_SAVE_IMAGE, QT_TRANSLATE_NOOP("Menu", "画像として保存(&I)...")),
                 Sep(),
                 // Stands for the recent files; shown, disabled, while there are none.
                 Item(ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Menu", "最近使ったﾌｧｲﾙ")), Sep(),
                 Item(ID_APP_EXIT, QT_TRANSLATE_NOOP("Menu", "終了(&X)"))}),
          // 元に戻す and やり直し name their step while there is one (the document's update).
          Popup(QT_TRANSLATE_NOOP("Menu", "編集(&E)"),
                {Item(ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Menu", "元に戻す")),
                 Item(ID_EDIT_REDO, QT_TRANSLATE_NOOP("Menu", "やり直し")), Sep(),
                 Item(ID_LIFT_CURVE, QT_TRANSLATE_NOOP("Menu", "変位曲線設定...")),
                 Item(ID_DYNAMICS_SETTINGS, QT_TRANSLATE_NOOP("Menu", "動力学設定...")),
                 Item(ID_CAM_PARAMETERS, QT_TRANSLATE_NOOP("Menu", "カム設定..."))}),
          Popup(QT_TRANSLATE_NOOP("Menu", "回転(&R)"),
                {Item(ID_ANIM_START, QT_TRANSLATE_NOOP("Menu", "開始")),
                 Item(ID_ANIM_STOP, QT_TRANSLATE_NOOP("Menu", "停止")),
                 Item(ID_FRAME_FORWARD, QT_TRANSLATE_NOOP("Menu", "ｺﾏ送り")),
                 Item(ID_FRAME_BACK, QT_TRANSLATE_NOOP("Menu", "逆ｺﾏ送り")),
                 Item(ID_ANGLE_SETTINGS, QT_TRANSLATE_NOOP("Menu", "角度設定..."))}),
          Popup(QT_TRANSLATE_NOOP("Menu", "ｵﾌﾟｼｮﾝ(&O)"),
                {Item(ID_DISPLAY_SETTINGS, QT_TRANSLATE_NOOP("Menu", "表示設定...")),
                 Item(ID_COLOR_SETTINGS, QT_TRANSLATE_NOOP("Menu", "色の設定...")),
                 Item(ID_SOUND_SETTINGS, QT_TRANSLATE_NOOP("Menu", "音の設定..."))}),
          Popup(QT_TRANSLATE_NOOP("Menu", "表示(&V)"),
                {Item(ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Menu", "ﾂｰﾙ ﾊﾞｰ(&T)")),
                 Item(ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Menu", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)")),
                 Item(ID_FIGURE_WINDOW, QT_TRANSLATE_NOOP("Menu", "ｶﾑ曲線図(&C)")),
                 Item(ID_CHECK_WINDOW, QT_TRANSLATE_NOOP("Menu", "設計チェック(&K)")), Sep(),
                 Item(ID_VIEW_FIT, QT_TRANSLATE_NOOP("Menu", "全体表示")),
                 Item(ID_VIEW_ZOOM_IN, QT_TRANSLATE_NOOP("Menu", "拡大")),
                 Item(ID_VIEW_ZOOM_OUT, QT_TRANSLATE_NOOP("Menu", "縮小")), Sep(),
                 Popup(QT_TRANSLATE_NOOP("Menu", "ｶﾑ曲線図の種類"),
                       {Item(ID_FIGURE_LIFT, QT_TRANSLATE_NOOP("Menu", "変位(&D)")),
                        Item(ID_FIGURE_VELOCITY, QT_TRANSLATE_NOOP("Menu", "速度(&V)")),
                        Item(ID_FIGURE_ACCEL, QT_TRANSLATE_NOOP("Menu", "加速度(&A)")),
                        Item(ID_FIGURE_JERK, QT_TRANSLATE_NOOP("Menu", "躍度(&J)")),
                        Item(ID_FIGURE_PRESSURE, QT_TRANSLATE_NOOP("Menu", "圧力角(&P)")),
                        Item(ID_FIGURE_CONTACT_FORCE, QT_TRANSLATE_NOOP("Menu", "接触力(&F)"))})}),
          Popup(QT_TRANSLATE_NOOP("Menu", "ﾍﾙﾌﾟ(&H)"),
                {Item(ID_HELP_OPERATION, QT_TRANSLATE_NOOP("Menu", "操作説明(&C)...")), Sep(),
                 Item(ID_APP_ABOUT, QT_TRANSLATE_NOOP("Menu", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."))})}},
        {IDR_FIGURE,
         {Popup(QT_TRANSLATE_NOOP("Menu", "ｵﾌﾟｼｮﾝ(&O)"),
                {Item(ID_COLOR_SETTINGS, QT_TRANSLATE_NOOP("Menu", "色の設定...")), Sep(),
                 Item(ID_FILE_SAVE_IMAGE, QT_TRANSLATE_NOOP("Menu", "画像として保存(&I)..."))}),
          Popup(QT_TRANSLATE_NOOP("Menu", "表示(&V)"),
                {Item(ID_FIGURE_LIFT, QT_TRANSLATE_NOOP("Menu", "変位(&D)")),
                 Item(ID_FIGURE_VELOCITY, QT_TRANSLATE_NOOP("Menu", "速度(&V)")),
                 Item(ID_FIGURE_ACCEL, QT_TRANSLATE_NOOP("Menu", "加速度(&A)")),
                 Item(ID_FIGURE_JERK, QT_TRANSLATE_NOOP("Menu", "躍度(&J)")),
                 Item(ID_FIGURE_PRESSURE, QT_TRANSLATE_NOOP("Menu", "圧力角(&P)")),
                 Item(ID_FIGURE_CONTACT_FORCE, QT_TRANSLATE_NOOP("Menu", "接触力(&F)"))}),
          Popup(QT_TRANSLATE_NOOP("Menu", "ﾍﾙﾌﾟ(&H)"),
                {Item(ID_HELP_OPERATION, QT_TRANSLATE_NOOP("Menu", "操作説明(&C)...")), Sep(),
                 Item(ID_APP_ABOUT, QT_TRANSLATE_NOOP("Menu", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."))})}},
    };
    r.accelerators = {{IDR_MAINFRAME,
                       {{"Ctrl+N", ID_CAM_NEW},
                        {"Ctrl+O", ID_FILE_OPEN},
                        {"Ctrl+S", ID_FILE_SAVE},
                        {"Ctrl+Z", ID_EDIT_UNDO},
                        {"Ctrl+Y", ID_EDIT_REDO},
                        {"Ctrl+Shift+Z", ID_EDIT_REDO},
                        {"Ctrl+Q", ID_APP_EXIT},
                        {"F1", ID_HELP_OPERATION},
                        {"Ctrl+0", ID_VIEW_FIT},
                        {"Ctrl++", ID_VIEW_ZOOM_IN},
                        {"Ctrl+=", ID_VIEW_ZOOM_IN}, // the + key without Shift
                        {"Ctrl+-", ID_VIEW_ZOOM_OUT}}},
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
