// The string table: application title, idle text, document string, the prompt and
// tool tip of every command ("prompt\ntooltip") and the status pane formats.
#include "res/strings.h"

#include "res/resource.h"

namespace res {
namespace {

struct Entry {
    int id;
    const char* text;
};

constexpr Entry kStrings[] = {
    {IDR_MAINFRAME, "Lobrix\n\nLobrix\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt"},
    {AFX_IDS_APP_TITLE, "Lobrix"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
    {ID_CAM_NEW, "新規ｶﾑの設定\n新規ｶﾑ"},
    {ID_FILE_OPEN, "既存のﾌｧｲﾙを開く\n開く"},
    {ID_FILE_SAVE, "作業中のﾌｧｲﾙを上書きして保存\n上書き保存"},
    {ID_FILE_SAVE_AS, "作業中のﾌｧｲﾙに名前を付けて保存\n名前をつけて保存"},
    {ID_FILE_EXPORT, "ｶﾑの正確な輪郭を DXF, SVG, CSV で書き出す\nｴｸｽﾎﾟｰﾄ"},
    {ID_FILE_SAVE_IMAGE, "ｳｨﾝﾄﾞｳの図を表示の大きさで PNG か SVG に保存\n画像として保存"},
    {ID_FILE_MRU_FILE1, "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ"},
    {ID_FILE_MRU_FILE2, "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ"},
    {ID_FILE_MRU_FILE3, "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ"},
    {ID_FILE_MRU_FILE4, "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ"},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了\n終了"},
    {ID_LIFT_CURVE, "ｶﾑの変位曲線設定\n変位曲線設定"},
    {ID_ANIM_START, "ｱﾆﾒｰｼｮﾝ開始\n開始"},
    {ID_ANIM_STOP, "ｱﾆﾒｰｼｮﾝ停止\n停止"},
    {ID_FRAME_FORWARD, "ｱﾆﾒｰｼｮﾝ･ｺﾏ送り\nｺﾏ送り"},
    {ID_FRAME_BACK, "ｱﾆﾒｰｼｮﾝ･逆ｺﾏ送り\n逆ｺﾏ送り"},
    {ID_ANGLE_SETTINGS, "回転角度を設定する\n角度設定"},
    {ID_DISPLAY_SETTINGS, "ｽｹｰﾙ,回転数などの表示設定\n表示設定"},
    {ID_COLOR_SETTINGS, "ｶﾑの表示色の設定\n色の設定"},
    {ID_SOUND_SETTINGS, "音の設定\n音の設定"},
    {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの表示または非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示"},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの表示または非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"},
    {ID_FIGURE_WINDOW, "ｶﾑ曲線図の表示または非表示\nｶﾑ曲線図の表示/非表示"},
    {ID_FIGURE_LIFT, "変位線図の表示または非表示\n変位線図"},
    {ID_FIGURE_VELOCITY, "速度線図の表示または非表示\n速度線図"},
    {ID_FIGURE_ACCEL, "加速度線図の表示または非表示\n加速度線図"},
    {ID_FIGURE_JERK, "躍度線図の表示または非表示\n躍度線図"},
    {ID_FIGURE_PRESSURE, "圧力角線図と上限の表示または非表示\n圧力角線図"},
    {ID_CHECK_WINDOW, "設計チェックの表示または非表示\n設計チェック"},
    {ID_FIGURE_CONTACT_FORCE, "接触力線図の表示または非表示\n接触力線図"},
    {ID_DYNAMICS_SETTINGS, "従節の質量,ばね,減衰,外力の設定\n動力学設定"},
    {ID_HELP_OPERATION, "操作の簡単な説明\n操作説明"},
    {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝ、版権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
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
