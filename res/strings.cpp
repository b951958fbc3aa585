// The string table: application title, idle text, document string, the prompt and
// tool tip of every command ("prompt\ntooltip") and the status pane formats. The texts
// are marked for translation; platform::LoadString looks them up in context "Strings".
#include "res/strings.h"

#include "res/resource.h"

#include <QtGlobal>

namespace res {
namespace {

struct Entry {
    int id;
    const char* text;
};

constexpr Entry kStrings[] = {
    {IDR_MAINFRAME, QT_TRANSLATE_NOOP("Strings", "Lobrix\n\nLobrix\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt")},
    {AFX_IDS_APP_TITLE, "Lobrix"},
    {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("Strings", "ﾚﾃﾞｨ")},
    {ID_CAM_NEW, QT_TRANSLATE_NOOP("Strings", "新規ｶﾑの設定\n新規ｶﾑ")},
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("Strings", "既存のﾌｧｲﾙを開く\n開く")},
    {ID_FILE_SAVE, QT_TRANSLATE_NOOP("Strings", "作業中のﾌｧｲﾙを上書きして保存\n上書き保存")},
    {ID_FILE_SAVE_AS,
     QT_TRANSLATE_NOOP("Strings", "作業中のﾌｧｲﾙに名前を付けて保存\n名前をつけて保存")},
    {ID_FILE_EXPORT,
     QT_TRANSLATE_NOOP("Strings", "ｶﾑの正確な輪郭を DXF, SVG, CSV で書き出す\nｴｸｽﾎﾟｰﾄ")},
    {ID_FILE_SAVE_IMAGE,
     QT_TRANSLATE_NOOP("Strings", "ｳｨﾝﾄﾞｳの図を表示の大きさで PNG か SVG に保存\n画像として保存")},
    {ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Strings", "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ")},
    {ID_FILE_MRU_FILE2, QT_TRANSLATE_NOOP("Strings", "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ")},
    {ID_FILE_MRU_FILE3, QT_TRANSLATE_NOOP("Strings", "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ")},
    {ID_FILE_MRU_FILE4, QT_TRANSLATE_NOOP("Strings", "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ")},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("Strings", "ｱﾌﾟﾘｹｰｼｮﾝを終了\n終了")},
    {ID_LIFT_CURVE, QT_TRANSLATE_NOOP("Strings", "ｶﾑの変位曲線設定\n変位曲線設定")},
    {ID_ANIM_START, QT_TRANSLATE_NOOP("Strings", "ｱﾆﾒｰｼｮﾝ開始\n開始")},
    {ID_ANIM_STOP, QT_TRANSLATE_NOOP("Strings", "ｱﾆﾒｰｼｮﾝ停止\n停止")},
    {ID_FRAME_FORWARD, QT_TRANSLATE_NOOP("Strings", "ｱﾆﾒｰｼｮﾝ･ｺﾏ送り\nｺﾏ送り")},
    {ID_FRAME_BACK, QT_TRANSLATE_NOOP("Strings", "ｱﾆﾒｰｼｮﾝ･逆ｺﾏ送り\n逆ｺﾏ送り")},
    {ID_ANGLE_SETTINGS, QT_TRANSLATE_NOOP("Strings", "回転角度を設定する\n角度設定")},
    {ID_DISPLAY_SETTINGS, QT_TRANSLATE_NOOP("Strings", "ｽｹｰﾙ,回転数などの表示設定\n表示設定")},
    {ID_COLOR_SETTINGS, QT_TRANSLATE_NOOP("Strings", "ｶﾑの表示色の設定\n色の設定")},
    {ID_SOUND_SETTINGS, QT_TRANSLATE_NOOP("Strings", "音の設定\n音の設定")},
    {ID_VIEW_TOOLBAR,
     QT_TRANSLATE_NOOP("Strings", "ﾂｰﾙ ﾊﾞｰの表示または非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示")},
    {ID_VIEW_STATUS_BAR,
     QT_TRANSLATE_NOOP("Strings", "ｽﾃｰﾀｽ ﾊﾞｰの表示または非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示")},
    {ID_FIGURE_WINDOW,
     QT_TRANSLATE_NOOP("Strings", "ｶﾑ曲線図の表示または非表示\nｶﾑ曲線図の表示/非表示")},
    {ID_FIGURE_LIFT, QT_TRANSLATE_NOOP("Strings", "変位線図の表示または非表示\n変位線図")},
    {ID_FIGURE_VELOCITY, QT_TRANSLATE_NOOP("Strings", "速度線図の表示または非表示\n速度線図")},
    {ID_FIGURE_ACCEL, QT_TRANSLATE_NOOP("Strings", "加速度線図の表示または非表示\n加速度線図")},
    {ID_FIGURE_JERK, QT_TRANSLATE_NOOP("Strings", "躍度線図の表示または非表示\n躍度線図")},
    {ID_FIGURE_PRESSURE,
     QT_TRANSLATE_NOOP("Strings", "圧力角線図と上限の表示または非表示\n圧力角線図")},
    {ID_CHECK_WINDOW, QT_TRANSLATE_NOOP("Strings", "設計チェックの表示または非表示\n設計チェック")},
    {ID_FIGURE_CONTACT_FORCE,
     QT_TRANSLATE_NOOP("Strings", "接触力線図の表示または非表示\n接触力線図")},
    {ID_DYNAMICS_SETTINGS,
     QT_TRANSLATE_NOOP("Strings", "従節の質量,ばね,減衰,外力の設定\n動力学設定")},
    {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Strings", "直前の変更を元に戻す\n元に戻す")},
    {ID_EDIT_REDO, QT_TRANSLATE_NOOP("Strings", "元に戻した変更をやり直す\nやり直し")},
    {ID_CAM_PARAMETERS,
     QT_TRANSLATE_NOOP("Strings", "ｶﾑの基礎円半径,従節,ｵﾌｾｯﾄ,回転方向の変更\nカム設定")},
    {ID_VIEW_FIT,
     QT_TRANSLATE_NOOP("Strings", "ｶﾑ、従節、変位曲線をｳｨﾝﾄﾞｳに合わせて表示\n全体表示")},
    {ID_VIEW_ZOOM_IN, QT_TRANSLATE_NOOP("Strings", "ｶﾑの表示ｽｹｰﾙを 1.25 倍にする\n拡大")},
    {ID_VIEW_ZOOM_OUT, QT_TRANSLATE_NOOP("Strings", "ｶﾑの表示ｽｹｰﾙを 1/1.25 にする\n縮小")},
    {ID_HELP_OPERATION, QT_TRANSLATE_NOOP("Strings", "操作の簡単な説明\n操作説明")},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Strings", "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝ、版権を表示\nﾊﾞｰｼﾞｮﾝ情報")},
    {ID_INDICATOR_THETA, " θ=%5.1lf"},
    {ID_INDICATOR_LIFT, " y =%5.1lf"},
    {ID_INDICATOR_PRESSURE, " ψ=%5.1lf"},
};

} // namespace

const char* LoadResString(int id) {
    for (const Entry& e : kStrings)
        if (e.id == id) return e.text;
    return nullptr;
}

} // namespace res
