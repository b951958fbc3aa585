// The command table. Texts are marked for translation in the contexts the framework looks
// them up in: menu texts "Menu", command strings "Strings".
#include "res/commands.h"

#include "res/resource.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>

namespace res {
namespace {

// Entries are filled by position in the order of CommandInfo: id, menu text, strings, keys, image.
// One that stops after its strings takes the defaults, no keys and image -1. A button without a
// shortcut must still write {} for the keys to reach the image field, as ID_FILE_SAVE_AS does for
// image 2. The order here does not set the order of the tool bar, which goes by image number.
constexpr CommandInfo kCommands[] = {
    // ﾌｧｲﾙ
    {ID_CAM_NEW,
     QT_TRANSLATE_NOOP("Menu", "新規設定(&N)..."),
     QT_TRANSLATE_NOOP("Strings", "新規ｶﾑの設定\n新規ｶﾑ"),
     {"Ctrl+N"},
     0},
    {ID_FILE_OPEN,
     QT_TRANSLATE_NOOP("Menu", "開く(&O)..."),
     QT_TRANSLATE_NOOP("Strings", "既存のﾌｧｲﾙを開く\n開く"),
     {"Ctrl+O"},
     1},
    {ID_FILE_SAVE,
     QT_TRANSLATE_NOOP("Menu", "上書き保存(&S)"),
     QT_TRANSLATE_NOOP("Strings", "作業中のﾌｧｲﾙを上書きして保存\n上書き保存"),
     {"Ctrl+S"}},
    {ID_FILE_SAVE_AS,
     QT_TRANSLATE_NOOP("Menu", "名前を付けて保存(&A)..."),
     QT_TRANSLATE_NOOP("Strings", "作業中のﾌｧｲﾙに名前を付けて保存\n名前をつけて保存"),
     {},
     2},
    {ID_FILE_EXPORT, QT_TRANSLATE_NOOP("Menu", "エクスポート(&E)..."),
     QT_TRANSLATE_NOOP("Strings", "ｶﾑの正確な輪郭を DXF, SVG, CSV で書き出す\nｴｸｽﾎﾟｰﾄ")},
    {ID_FILE_SAVE_IMAGE, QT_TRANSLATE_NOOP("Menu", "画像として保存(&I)..."),
     QT_TRANSLATE_NOOP("Strings", "ｳｨﾝﾄﾞｳの図を表示の大きさで PNG か SVG に保存\n画像として保存")},
    {ID_FILE_REPORT, QT_TRANSLATE_NOOP("Menu", "設計書(&D)..."),
     QT_TRANSLATE_NOOP("Strings",
                       "設計の図、諸元、変位表、線図、チェックを PDF に書き出す\n設計書")},
    {ID_FILE_PRINT,
     QT_TRANSLATE_NOOP("Menu", "印刷(&P)..."),
     QT_TRANSLATE_NOOP("Strings", "設計書を印刷\n印刷"),
     {"Ctrl+P"}},
    // The recent files: the first item stands for them, shown and disabled, while there are
    // none; the framework names the items after the files, so 2 to 4 have no menu text.
    {ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Menu", "最近使ったﾌｧｲﾙ"),
     QT_TRANSLATE_NOOP("Strings", "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ")},
    {ID_FILE_MRU_FILE2, nullptr, QT_TRANSLATE_NOOP("Strings", "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ")},
    {ID_FILE_MRU_FILE3, nullptr, QT_TRANSLATE_NOOP("Strings", "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ")},
    {ID_FILE_MRU_FILE4, nullptr, QT_TRANSLATE_NOOP("Strings", "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ")},
    {ID_APP_EXIT,
     QT_TRANSLATE_NOOP("Menu", "終了(&X)"),
     QT_TRANSLATE_NOOP("Strings", "ｱﾌﾟﾘｹｰｼｮﾝを終了\n終了"),
     {"Ctrl+Q"}},
    // 編集. 元に戻す and やり直し name their step while there is one (the document's update).
    {ID_EDIT_UNDO,
     QT_TRANSLATE_NOOP("Menu", "元に戻す"),
     QT_TRANSLATE_NOOP("Strings", "直前の変更を元に戻す\n元に戻す"),
     {"Ctrl+Z"}},
    {ID_EDIT_REDO,
     QT_TRANSLATE_NOOP("Menu", "やり直し"),
     QT_TRANSLATE_NOOP("Strings", "元に戻した変更をやり直す\nやり直し"),
     {"Ctrl+Y", "Ctrl+Shift+Z"}},
    {ID_LIFT_CURVE, QT_TRANSLATE_NOOP("Menu", "変位曲線設定..."),
     QT_TRANSLATE_NOOP("Strings", "ｶﾑの変位曲線設定\n変位曲線設定")},
    {ID_DYNAMICS_SETTINGS, QT_TRANSLATE_NOOP("Menu", "動力学設定..."),
     QT_TRANSLATE_NOOP("Strings", "従節の質量,ばね,減衰,外力の設定\n動力学設定")},
    {ID_STRESS_SETTINGS, QT_TRANSLATE_NOOP("Menu", "接触応力設定..."),
     QT_TRANSLATE_NOOP("Strings",
                       "接触の面幅,カムとローラの材料,クラウン半径の設定\n接触応力設定")},
    {ID_CAM_PARAMETERS, QT_TRANSLATE_NOOP("Menu", "カム設定..."),
     QT_TRANSLATE_NOOP("Strings", "ｶﾑの基礎円半径,従節,ｵﾌｾｯﾄ,回転方向の変更\nカム設定")},
    {ID_SIZING, QT_TRANSLATE_NOOP("Menu", "寸法決定..."),
     QT_TRANSLATE_NOOP("Strings", "制限を満たす最小の基礎円半径とオフセットを求める\n寸法決定")},
    // 回転
    {ID_ANIM_START,
     QT_TRANSLATE_NOOP("Menu", "開始"),
     QT_TRANSLATE_NOOP("Strings", "ｱﾆﾒｰｼｮﾝ開始\n開始"),
     {},
     3},
    {ID_ANIM_STOP,
     QT_TRANSLATE_NOOP("Menu", "停止"),
     QT_TRANSLATE_NOOP("Strings", "ｱﾆﾒｰｼｮﾝ停止\n停止"),
     {},
     4},
    {ID_FRAME_FORWARD,
     QT_TRANSLATE_NOOP("Menu", "ｺﾏ送り"),
     QT_TRANSLATE_NOOP("Strings", "ｱﾆﾒｰｼｮﾝ･ｺﾏ送り\nｺﾏ送り"),
     {},
     5},
    {ID_FRAME_BACK,
     QT_TRANSLATE_NOOP("Menu", "逆ｺﾏ送り"),
     QT_TRANSLATE_NOOP("Strings", "ｱﾆﾒｰｼｮﾝ･逆ｺﾏ送り\n逆ｺﾏ送り"),
     {},
     6},
    {ID_ANGLE_SETTINGS, QT_TRANSLATE_NOOP("Menu", "角度設定..."),
     QT_TRANSLATE_NOOP("Strings", "回転角度を設定する\n角度設定")},
    // ｵﾌﾟｼｮﾝ
    {ID_DISPLAY_SETTINGS, QT_TRANSLATE_NOOP("Menu", "表示設定..."),
     QT_TRANSLATE_NOOP("Strings", "ｽｹｰﾙ,回転数などの表示設定\n表示設定")},
    {ID_COLOR_SETTINGS, QT_TRANSLATE_NOOP("Menu", "色の設定..."),
     QT_TRANSLATE_NOOP("Strings", "ｶﾑの表示色の設定\n色の設定")},
    {ID_SOUND_SETTINGS, QT_TRANSLATE_NOOP("Menu", "音の設定..."),
     QT_TRANSLATE_NOOP("Strings", "音の設定\n音の設定")},
    // 表示
    {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Menu", "ﾂｰﾙ ﾊﾞｰ(&T)"),
     QT_TRANSLATE_NOOP("Strings", "ﾂｰﾙ ﾊﾞｰの表示または非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示")},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Menu", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"),
     QT_TRANSLATE_NOOP("Strings", "ｽﾃｰﾀｽ ﾊﾞｰの表示または非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示")},
    {ID_FIGURE_WINDOW, QT_TRANSLATE_NOOP("Menu", "ｶﾑ曲線図(&C)"),
     QT_TRANSLATE_NOOP("Strings", "ｶﾑ曲線図の表示または非表示\nｶﾑ曲線図の表示/非表示")},
    {ID_CHECK_WINDOW, QT_TRANSLATE_NOOP("Menu", "設計チェック(&K)"),
     QT_TRANSLATE_NOOP("Strings", "設計チェックの表示または非表示\n設計チェック")},
    {ID_VIEW_STRESS_COLOURS, QT_TRANSLATE_NOOP("Menu", "応力で色分け(&R)"),
     QT_TRANSLATE_NOOP("Strings", "輪郭を接触応力で色分けして表示\n応力で色分け")},
    {ID_PLOTS_WINDOW, QT_TRANSLATE_NOOP("Menu", "グラフ(&G)"),
     QT_TRANSLATE_NOOP("Strings", "グラフの表示または非表示\nグラフ")},
    {ID_VIEW_FIT,
     QT_TRANSLATE_NOOP("Menu", "全体表示"),
     QT_TRANSLATE_NOOP("Strings", "ｶﾑ、従節、変位曲線をｳｨﾝﾄﾞｳに合わせて表示\n全体表示"),
     {"Ctrl+0"}},
    {ID_VIEW_ZOOM_IN,
     QT_TRANSLATE_NOOP("Menu", "拡大"),
     QT_TRANSLATE_NOOP("Strings", "ｶﾑの表示ｽｹｰﾙを 1.25 倍にする\n拡大"),
     {"Ctrl++", "Ctrl+="}}, // Ctrl+= is the + key without Shift
    {ID_VIEW_ZOOM_OUT,
     QT_TRANSLATE_NOOP("Menu", "縮小"),
     QT_TRANSLATE_NOOP("Strings", "ｶﾑの表示ｽｹｰﾙを 1/1.25 にする\n縮小"),
     {"Ctrl+-"}},
    // ｶﾑ曲線図の種類, and the diagram window's 表示.
    {ID_FIGURE_LIFT, QT_TRANSLATE_NOOP("Menu", "変位(&D)"),
     QT_TRANSLATE_NOOP("Strings", "変位線図の表示または非表示\n変位線図")},
    {ID_FIGURE_VELOCITY, QT_TRANSLATE_NOOP("Menu", "速度(&V)"),
     QT_TRANSLATE_NOOP("Strings", "速度線図の表示または非表示\n速度線図")},
    {ID_FIGURE_ACCEL, QT_TRANSLATE_NOOP("Menu", "加速度(&A)"),
     QT_TRANSLATE_NOOP("Strings", "加速度線図の表示または非表示\n加速度線図")},
    {ID_FIGURE_JERK, QT_TRANSLATE_NOOP("Menu", "躍度(&J)"),
     QT_TRANSLATE_NOOP("Strings", "躍度線図の表示または非表示\n躍度線図")},
    {ID_FIGURE_PRESSURE, QT_TRANSLATE_NOOP("Menu", "圧力角(&P)"),
     QT_TRANSLATE_NOOP("Strings", "圧力角線図と上限の表示または非表示\n圧力角線図")},
    {ID_FIGURE_CONTACT_FORCE, QT_TRANSLATE_NOOP("Menu", "接触力(&F)"),
     QT_TRANSLATE_NOOP("Strings", "接触力線図の表示または非表示\n接触力線図")},
    // ﾍﾙﾌﾟ
    {ID_HELP_OPERATION,
     QT_TRANSLATE_NOOP("Menu", "操作説明(&C)..."),
     QT_TRANSLATE_NOOP("Strings", "操作の簡単な説明\n操作説明"),
     {"F1"},
     7},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Menu", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."),
     QT_TRANSLATE_NOOP("Strings", "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝ、版権を表示\nﾊﾞｰｼﾞｮﾝ情報")},
};

// Tool bar images before which the tool bar has a separator.
constexpr int kSeparatorsBefore[] = {3, 7};

// Counts the entries with an image of 0 or more; the default of -1 keeps the rest out. With images
// 0 to 7 in the table the result is 8. It is constexpr so that the check below can use it at
// compile time, and ToolBarButtons takes its loop bound from it.
constexpr int CountButtons() {
    int n = 0;
    for (const CommandInfo& c : kCommands)
        if (c.toolBarImage >= 0) ++n;
    return n;
}

// Ids are unique and the buttons take images 0, 1, ... each once.
constexpr bool TableIsConsistent() {
    // The count is the upper limit for image numbers. If n buttons all have numbers below n and no
    // two are equal, they must be exactly 0 to n-1, so gaps need no test of their own. With 8
    // buttons, changing image 7 to 8 would fail here because 8 >= 8.
    const int buttons = CountButtons();
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        // A null menu text is allowed, as the recent file items 2 to 4 have none, but each command
        // needs its strings. An image of -1 passes the second test, since both sides are signed.
        if (kCommands[i].strings == nullptr || kCommands[i].toolBarImage >= buttons) return false;
        // Starting at i + 1 compares each pair once and no entry with itself. Images are compared
        // only when they are 0 or more, otherwise the many entries sharing -1 would count as
        // duplicates.
        for (std::size_t j = i + 1; j < std::size(kCommands); ++j)
            if (kCommands[i].id == kCommands[j].id ||
                (kCommands[i].toolBarImage >= 0 &&
                 kCommands[i].toolBarImage == kCommands[j].toolBarImage))
                return false;
    }
    return true;
}
// A duplicate id, a missing string or a gap in the images stops the build here. FindCommand and
// ToolBarButtons rely on this and make no such checks at run time.
static_assert(TableIsConsistent());

} // namespace

// A view of the constant table in its own order, with nothing copied; it stays valid for the whole
// run.
std::span<const CommandInfo> Commands() {
    return kCommands;
}

// A linear search that stops at the first match, which is the only one since ids are unique. The
// pointer leads into the constant table, so the caller may keep it and must not free it.
const CommandInfo* FindCommand(int id) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [id](const CommandInfo& c) { return c.id == id; });
    // The end position refers to no entry and must not be dereferenced, so it is turned into
    // nullptr first.
    return it != std::end(kCommands) ? &*it : nullptr;
}

// The list is built on the first call and kept; later calls return a reference to the same vector.
const std::vector<int>& ToolBarButtons() {
    static const std::vector<int> buttons = [] {
        std::vector<int> out;
        // Going by image number puts the buttons in the order of the strip, whatever their order
        // in the table. The present table gives new, open, save as, 0, start, stop, forward, back,
        // 0, help: ten elements for eight buttons. After a separator an index in the vector is
        // therefore no longer the image number; start has image 3 but index 4.
        for (int image = 0; image < CountButtons(); ++image) {
            // The separator goes in ahead of the button with this image, so 3 parts save as from
            // start and 7 parts back from help. A number in kSeparatorsBefore that no button
            // reaches has no effect.
            if (std::find(std::begin(kSeparatorsBefore), std::end(kSeparatorsBefore), image) !=
                std::end(kSeparatorsBefore))
                out.push_back(0);
            // The compile-time check guarantees exactly one match for each image, so a pass adds
            // one button and at most one separator.
            for (const CommandInfo& c : kCommands)
                if (c.toolBarImage == image) out.push_back(c.id);
        }
        return out;
    }();
    return buttons;
}

} // namespace res
