// Dialog templates: captions, sizes and controls in dialog units, in tab order. Texts
// are marked for translation in context "Dialog", where the dialog builder looks them up.
#include "res/dialogs.h"

#include "res/resource.h"

#include <QtGlobal>

#include <algorithm>

namespace res {
namespace {

using platform::Control;
using platform::ControlKind;
using platform::DialogTemplate;
using platform::kNoId;
namespace st = platform::style;

// The proportional face, used by all the dialogs but LiftCurve. The family name is spelled with
// fullwidth letters, and the spelling matters because a font is looked up by this string.
constexpr const char* kPGothic = "ＭＳ Ｐゴシック";
// The fixed-pitch face, used by LiftCurve alone. Dialog units scale with the font, so changing a
// dialog's face or size also changes the real size of its layout.
constexpr const char* kGothic = "ＭＳ ゴシック";
// Marked for translation once here and passed on as a plain pointer, so the Cancel buttons all
// share one translation entry.
constexpr const char* kCancel = QT_TRANSLATE_NOOP("Dialog", "ｷｬﾝｾﾙ");

// The helpers from here on take position and size in dialog units measured from the dialog's
// corner, and differ in what they fix for their kind. Of the push buttons, one per dialog is given
// st::Default.
Control Button(int id, const char* text, int x, int y, int cx, int cy, unsigned flags = 0) {
    return {ControlKind::PushButton, id, text, {x, y, cx, cy}, flags};
}
// Labels carry kNoId, so no code can address one by an id of its own. A text that must change
// while the dialog is open would need a control with an id.
Control Label(const char* text, int x, int y, int cx, int cy, unsigned flags = 0) {
    return {ControlKind::Static, kNoId, text, {x, y, cx, cy}, flags};
}
// The text starts empty, so the values shown have to be filled in by the code that opens the
// dialog. Flags passed here replace st::AutoHScroll rather than add to it; a caller that wants
// both must combine them.
Control Edit(int id, int x, int y, int cx, int cy, unsigned flags = st::AutoHScroll) {
    return {ControlKind::Edit, id, "", {x, y, cx, cy}, flags};
}
// The templates put st::Group on the first button of each set of alternatives and leave it off the
// others. The sets thus depend on the order of the controls: a radio button inserted in the list
// joins the set started before it.
Control Radio(int id, const char* text, int x, int y, int cx, int cy, unsigned flags = 0) {
    return {ControlKind::RadioButton, id, text, {x, y, cx, cy}, flags};
}
// Takes no flags, as none of the check boxes needs a style.
Control Check(int id, const char* text, int x, int y, int cx, int cy) {
    return {ControlKind::CheckBox, id, text, {x, y, cx, cy}, st::None};
}
// Only a frame with a caption. The controls drawn inside it are separate entries of the list with
// coordinates measured from the dialog, not from the frame, so moving a group means moving each of
// them too.
Control Group(const char* text, int x, int y, int cx, int cy) {
    return {ControlKind::GroupBox, kNoId, text, {x, y, cx, cy}, st::None};
}

// The version line is not marked for translation, so it reads the same in both languages. The
// number also stands in the help dialog's text, and the two have to be changed together.
DialogTemplate About() {
    return {
        QT_TRANSLATE_NOOP("Dialog", "Lobrix のﾊﾞｰｼﾞｮﾝ情報"),
        219,
        55,
        kPGothic,
        9,
        {
            {ControlKind::Icon, kNoId, "", {11, 17, 20, 20}, st::None},
            Label("Lobrix Version 1.7", 40, 10, 119, 8),
            Label(QT_TRANSLATE_NOOP("Dialog", "板カムの設計とシミュレーション"), 40, 25, 119, 8),
            Button(IDOK, "OK", 178, 7, 32, 14, st::Default),
        }};
}

// The version is part of a marked text here. A translation is looked up by the whole source text,
// so changing the number, or even a space, means updating the translation entry as well. The three
// help texts are 20 units high and start 20 units apart, at 25, 45 and 65, which leaves no room
// for a third line in any of them.
DialogTemplate Help() {
    return {
        QT_TRANSLATE_NOOP("Dialog", "Lobrix の操作説明"),
        210,
        115,
        kPGothic,
        9,
        {
            Button(IDOK, "OK", 80, 90, 50, 14, st::Default),
            Label(QT_TRANSLATE_NOOP("Dialog", "Lobrix　　Ver.1.7"), 25, 10, 146, 10, st::Center),
            Label(QT_TRANSLATE_NOOP(
                      "Dialog",
                      "・［ファイル］メニュー［新規設定］コマンドで板カムのパラメータを設定\n"
                      "　基礎円半径 … Rg，ローラ半径 … Rr，オフセット … c"),
                  5, 25, 200, 20),
            Label(QT_TRANSLATE_NOOP("Dialog",
                                    "・リフト量は、［編集］メニューの［変位曲線設定］で設定・変更\n"
                                    " ただし，0 と 360 [deg] でリフト量は 0．"),
                  5, 45, 200, 20),
            Label(QT_TRANSLATE_NOOP(
                      "Dialog",
                      "・基礎円中心付近をマウス左クリック・ドラッグすることにより，表示位　  "
                      "置を変更（ウィンドウの大きさを変えると，位置も変更される）"),
                  5, 65, 200, 20),
        }};
}

// The translating follower's fields on the left as they always stood; the family and an
// oscillating follower's arm on the right.
DialogTemplate CamParam() {
    // There are four pairs of radio buttons: roller or flat face, CW or CCW, translating or
    // oscillating, and the pivot's side. Each pair begins at an st::Group, so CW and CCW end where
    // the follower's family begins, and reordering the list could merge two pairs. Labels sit 2
    // units below the top of their edit so that the texts line up, as with 12 and 10 for Rg. The
    // symbols and mm are not marked for translation. The caption −1 is written with a true minus
    // sign, not a hyphen.
    return {QT_TRANSLATE_NOOP("Dialog", "ｶﾑのﾊﾟﾗﾒｰﾀ設定"),
            280,
            119,
            kPGothic,
            9,
            {
                Button(IDOK, "OK", 10, 95, 50, 14, st::Default),
                Button(IDCANCEL, kCancel, 70, 95, 50, 14),
                Label(QT_TRANSLATE_NOOP("Dialog", "基礎円半径"), 20, 12, 40, 10),
                Label("Rg", 60, 12, 15, 10),
                Edit(IDC_CAM_BASE_RADIUS, 80, 10, 25, 12),
                Radio(IDC_CAM_ROLLER_OR_KNIFE, QT_TRANSLATE_NOOP("Dialog", "ﾛｰﾗ付き・刃状従節"), 10,
                      30, 70, 10, st::Group),
                Radio(IDC_CAM_FLAT_FACED, QT_TRANSLATE_NOOP("Dialog", "平板従節"), 80, 30, 40, 10),
                Label(QT_TRANSLATE_NOOP("Dialog", "ローラ半径"), 20, 47, 40, 10),
                Label("Rr", 60, 47, 15, 10),
                Edit(IDC_CAM_ROLLER_RADIUS, 80, 45, 25, 12),
                Label(QT_TRANSLATE_NOOP("Dialog", "オフセット"), 20, 61, 40, 10),
                Label("c", 60, 61, 15, 10),
                Edit(IDC_CAM_OFFSET, 80, 59, 25, 12),
                Label(QT_TRANSLATE_NOOP("Dialog", "回転方向"), 20, 77, 40, 10),
                Radio(IDC_CAM_CW, "CW", 60, 77, 30, 10, st::Group),
                Radio(IDC_CAM_CCW, "CCW", 90, 77, 30, 10),
                Label(QT_TRANSLATE_NOOP("Dialog", "従節"), 133, 12, 30, 10),
                Radio(IDC_CAM_TRANSLATING, QT_TRANSLATE_NOOP("Dialog", "直動"), 165, 12, 52, 10,
                      st::Group),
                Radio(IDC_CAM_OSCILLATING, QT_TRANSLATE_NOOP("Dialog", "揺動"), 219, 12, 52, 10),
                Label(QT_TRANSLATE_NOOP("Dialog", "揺動中心距離"), 135, 33, 55, 10),
                Label("a", 190, 33, 10, 10),
                Edit(IDC_CAM_PIVOT_DISTANCE, 200, 31, 35, 12),
                Label("mm", 238, 33, 20, 10),
                Label(QT_TRANSLATE_NOOP("Dialog", "腕の長さ"), 135, 47, 55, 10),
                Label("L", 190, 47, 10, 10),
                Edit(IDC_CAM_ARM_LENGTH, 200, 45, 35, 12),
                Label("mm", 238, 47, 20, 10),
                Label(QT_TRANSLATE_NOOP("Dialog", "面のオフセット"), 135, 61, 55, 10),
                Label("e", 190, 61, 10, 10),
                Edit(IDC_CAM_FACE_OFFSET, 200, 59, 35, 12),
                Label("mm", 238, 61, 20, 10),
                Label(QT_TRANSLATE_NOOP("Dialog", "揺動中心の側"), 135, 77, 55, 10),
                Radio(IDC_CAM_SIDE_TOWARD, "+1", 195, 77, 30, 10, st::Group),
                Radio(IDC_CAM_SIDE_AWAY, "−1", 225, 77, 30, 10),
            }};
}

// The list and the drop-down are as wide as the longest law name needs in either language
// (with the row's numbers and a scroll bar in the list).
DialogTemplate LiftCurve() {
    // The default button is add/change, not OK, so Enter is meant to enter a point and leave the
    // dialog open. The three sunken labels are the headings of the list: 35, 30 and 124 units from
    // x 10 end at 199, against the list's edge at 200, so a change of column width concerns both.
    // The spaces inside the heading texts keep the words off the border and belong to the
    // translation key. The combo box's height of 60 counts its dropped list; closed at that size,
    // it would cover the buttons at y 68.
    return {QT_TRANSLATE_NOOP("Dialog", "変位曲線設定"),
            345,
            135,
            kGothic,
            9,
            {
                Label(QT_TRANSLATE_NOOP("Dialog", "角度[deg]"), 210, 16, 40, 10),
                Edit(IDC_LIFT_ANGLE, 250, 13, 25, 12),
                Label(QT_TRANSLATE_NOOP("Dialog", "ﾘﾌﾄ"), 210, 31, 25, 10),
                Edit(IDC_LIFT_VALUE, 250, 28, 25, 12),
                Label(QT_TRANSLATE_NOOP("Dialog", "曲線"), 210, 48, 20, 10),
                {ControlKind::ComboBox, IDC_CURVE_COMBO, "", {230, 46, 110, 60}, st::None},
                Button(IDC_ADD_CHANGE, QT_TRANSLATE_NOOP("Dialog", "追加/変更"), 205, 68, 40, 15,
                       st::Default),
                Button(IDC_DELETE, QT_TRANSLATE_NOOP("Dialog", "削除"), 250, 68, 30, 15),
                Button(IDC_CONDITIONS, QT_TRANSLATE_NOOP("Dialog", "条件…"), 285, 68, 50, 15),
                Label(QT_TRANSLATE_NOOP("Dialog", "計算刻み"), 210, 96, 35, 10),
                Edit(IDC_LIFT_STEP, 250, 93, 25, 12),
                Label(QT_TRANSLATE_NOOP("Dialog", "角度"), 10, 10, 35, 11, st::Center | st::Sunken),
                Label(QT_TRANSLATE_NOOP("Dialog", "ﾘﾌﾄ "), 45, 10, 30, 11, st::Right | st::Sunken),
                Label(QT_TRANSLATE_NOOP("Dialog", " 曲線"), 75, 10, 124, 11, st::Sunken),
                {ControlKind::ListBox,
                 IDC_LIFT_LIST,
                 "",
                 {10, 20, 190, 85},
                 st::Sorted | st::Notify | st::VScroll},
                Button(IDOK, "OK", 10, 113, 50, 14),
                Button(IDCANCEL, kCancel, 75, 113, 50, 14),
            }};
}

// The four labels come before the four edits in the list, so a label and its field are matched
// only by their y position. A new row needs both, at matching heights. The sound check box has the
// same text as the one in Sound, hence one translation, but an id of its own.
DialogTemplate Display() {
    return {QT_TRANSLATE_NOOP("Dialog", "表示設定"),
            129,
            119,
            kPGothic,
            9,
            {
                Button(IDOK, "OK", 10, 95, 50, 14, st::Default),
                Button(IDCANCEL, kCancel, 70, 95, 50, 14),
                Label(QT_TRANSLATE_NOOP("Dialog", "回転数 [rpm]"), 20, 12, 50, 10),
                Label(QT_TRANSLATE_NOOP("Dialog", "ﾘﾝｸ長"), 20, 28, 50, 10),
                Label(QT_TRANSLATE_NOOP("Dialog", "ｶﾑ表示ｽｹｰﾙ"), 20, 42, 50, 10),
                Label(QT_TRANSLATE_NOOP("Dialog", "変位曲線ｽｹｰﾙ"), 20, 58, 50, 10),
                Edit(IDC_DISPLAY_RPM, 80, 10, 25, 12),
                Edit(IDC_DISPLAY_LINK_LENGTH, 80, 25, 25, 12),
                Edit(IDC_DISPLAY_CAM_SCALE, 80, 40, 25, 12),
                Edit(IDC_DISPLAY_CURVE_SCALE, 80, 55, 25, 12),
                Check(IDC_DISPLAY_SOUND, QT_TRANSLATE_NOOP("Dialog", "圧力角の変化を音で表現"), 20,
                      75, 95, 10),
            }};
}

// Built in a loop because its six rows differ only in text, id and height. The list starts empty
// and grows in tab order: row by row, then OK and Cancel.
DialogTemplate Color() {
    // The marking macro has to enclose a literal, so the texts are marked here and the loop passes
    // on only the pointers. The order fixes which colour each row's ids stand for.
    static const char* const kLabels[6] = {
        QT_TRANSLATE_NOOP("Dialog", "変位曲線"), QT_TRANSLATE_NOOP("Dialog", "カム"),
        QT_TRANSLATE_NOOP("Dialog", "ローラ"),   QT_TRANSLATE_NOOP("Dialog", "リンク"),
        QT_TRANSLATE_NOOP("Dialog", "速度線図"), QT_TRANSLATE_NOOP("Dialog", "加速度線図")};
    // The heights of the labels and swatches, which are 10 units high.
    static const int kRowY[6] = {12, 27, 42, 57, 72, 87};
    // The buttons are 13 units high and start 2 above the label, which keeps them level with the
    // row.
    static const int kButtonY[6] = {10, 25, 40, 55, 70, 85};
    // Only three heights, as only the first three rows have a fill box; the loop must not read
    // further.
    static const int kCheckY[3] = {12, 26, 41};
    // Each fill box says what it does beside it: one heading for the three, eight units
    // wide, would be set a letter a line.
    DialogTemplate t{QT_TRANSLATE_NOOP("Dialog", "色の設定"), 172, 129, kPGothic, 9, {}};
    // Row i takes its ids by adding i to the first one, so resource.h must number the six
    // swatches, the six buttons and the three fill boxes consecutively and in the order of
    // kLabels. For i = 2, the roller, the label and swatch are at y 42, the button at 40 and the
    // fill box at 41, with ids IDC_COLOR_SWATCH0 + 2, IDC_COLOR_BUTTON0 + 2 and IDC_COLOR_FILL0 +
    // 2.
    for (int i = 0; i < 6; ++i) {
        t.controls.push_back(Label(kLabels[i], 15, kRowY[i], 35, 10));
        // The swatch is an empty frame, but unlike a label it has an id, so that the dialog's code
        // can find it and show the current colour there.
        t.controls.push_back(
            {ControlKind::Frame, IDC_COLOR_SWATCH0 + i, "", {55, kRowY[i], 20, 10}, st::None});
        // All six buttons carry the same text; only the id tells which colour is to be changed.
        t.controls.push_back(Button(IDC_COLOR_BUTTON0 + i, QT_TRANSLATE_NOOP("Dialog", "設定..."),
                                    80, kButtonY[i], 30, 13));
        // The displacement curve, the cam and the roller can be filled. The link and the two
        // diagrams get no box, so code that walks the fill ids has to stop after three.
        if (i < 3)
            t.controls.push_back(Check(IDC_COLOR_FILL0 + i,
                                       QT_TRANSLATE_NOOP("Dialog", "塗りつぶし"), 115, kCheckY[i],
                                       52, 10));
    }
    // Added after the rows, so the Tab key reaches them last. The lowest row ends at 87 + 10 = 97,
    // which leaves 8 units above the buttons; a seventh row would not fit without moving them.
    t.controls.push_back(Button(IDOK, "OK", 30, 105, 50, 14, st::Default));
    t.controls.push_back(Button(IDCANCEL, kCancel, 92, 105, 50, 14));
    return t;
}

// The edit stands before the buttons in the list, so it comes first in tab order. The template
// sets no limits on the angle; that is left to the code that reads the field.
DialogTemplate Angle() {
    return {QT_TRANSLATE_NOOP("Dialog", "角度設定"),
            129,
            59,
            kPGothic,
            9,
            {
                Label(QT_TRANSLATE_NOOP("Dialog", "角度θ [deg]"), 20, 12, 45, 10),
                Edit(IDC_ANGLE_THETA, 80, 10, 25, 12),
                Button(IDOK, "OK", 10, 35, 50, 14, st::Default),
                Button(IDCANCEL, kCancel, 70, 35, 50, 14),
            }};
}

// The two group frames meet at y 80, where the first ends (40 + 40) and the second starts. The
// rate combo box is 45 units high from y 62 and so reaches past its frame, because the height
// includes the dropped list; its entries are not set here. In the lower group the captions stand
// above their edits, at 90 and 100, so a column is matched by x rather than by y.
DialogTemplate Sound() {
    return {
        QT_TRANSLATE_NOOP("Dialog", "音の設定"),
        154,
        149,
        kPGothic,
        9,
        {
            Button(IDOK, "OK", 20, 127, 50, 14, st::Default),
            Button(IDCANCEL, kCancel, 85, 127, 50, 14),
            Check(IDC_SOUND_ON, QT_TRANSLATE_NOOP("Dialog", "圧力角の変化を音で表現"), 30, 10, 95,
                  10),
            Check(IDC_SOUND_RECALC, QT_TRANSLATE_NOOP("Dialog", "1回転毎に再計算"), 30, 25, 95, 10),
            Group(QT_TRANSLATE_NOOP("Dialog", "音質"), 5, 40, 145, 40),
            Label(QT_TRANSLATE_NOOP("Dialog", "ﾋﾞｯﾄ数"), 20, 50, 25, 10),
            Radio(IDC_SOUND_8BIT, "8 bit", 55, 46, 30, 15, st::Group),
            Radio(IDC_SOUND_16BIT, "16 bit", 85, 46, 30, 15),
            Label(QT_TRANSLATE_NOOP("Dialog", "ｻﾝﾌﾟﾘﾝｸﾞ"), 20, 65, 30, 10),
            {ControlKind::ComboBox, IDC_RATE_COMBO, "", {55, 62, 55, 45}, st::None},
            Group(QT_TRANSLATE_NOOP("Dialog", "音色"), 5, 80, 145, 40),
            Label(QT_TRANSLATE_NOOP("Dialog", "大きさ[%]"), 10, 90, 30, 10, st::Center),
            Edit(IDC_SOUND_AMPLITUDE, 15, 100, 20, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "周波数[Hz]"), 40, 90, 40, 10, st::Center),
            Edit(IDC_SOUND_FREQUENCY, 50, 100, 20, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "回転係数"), 80, 90, 30, 10, st::Center),
            Edit(IDC_SOUND_ROTATION_SCALE, 85, 100, 20, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "圧力角係数"), 113, 90, 35, 10, st::Center),
            Edit(IDC_SOUND_ANGLE_SCALE, 120, 100, 20, 12),
        }};
}

// Two columns: the left one spans x 5 to 154 and the right one 159 to 314, with 5 units between
// them and at the right edge of 319. Both end at y 199 (123 + 76 and 5 + 194), above the buttons
// at 205, so a row added to either side moves the buttons too. Paired fields such as keyway width
// and depth are 24 units each with 2 between, which together fill the 50 of a single field. The
// notes on what 0 means are plain labels; the template itself enforces nothing.
DialogTemplate Export() {
    return {
        QT_TRANSLATE_NOOP("Dialog", "エクスポートの設定"),
        319,
        224,
        kPGothic,
        9,
        {
            Label(QT_TRANSLATE_NOOP("Dialog", "許容誤差 [mm]"), 10, 12, 70, 10),
            Edit(IDC_EXPORT_TOLERANCE, 95, 10, 50, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "カッター半径 [mm]"), 10, 28, 70, 10),
            Edit(IDC_EXPORT_CUTTER, 95, 26, 50, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "(0: 工具経路なし)"), 10, 40, 80, 8),
            Check(IDC_EXPORT_ALLOW_UNDERCUT, QT_TRANSLATE_NOOP("Dialog", "アンダーカットを許す"),
                  10, 54, 140, 10),
            Label(QT_TRANSLATE_NOOP("Dialog", "DXF・SVG の曲線:"), 10, 70, 140, 10),
            Radio(IDC_EXPORT_DXF_POLYLINE, QT_TRANSLATE_NOOP("Dialog", "接する円弧 (ポリライン)"),
                  15, 82, 135, 10, st::Group),
            Radio(IDC_EXPORT_DXF_ARCS, QT_TRANSLATE_NOOP("Dialog", "円弧と線分 (ARC・LINE)"), 15,
                  94, 135, 10),
            Radio(IDC_EXPORT_DXF_CHORDS, QT_TRANSLATE_NOOP("Dialog", "弦の折れ線 (従来)"), 15, 106,
                  135, 10),
            // The plate the STEP and STL are made of; 0 leaves bore, keyway or hub out.
            Group(QT_TRANSLATE_NOOP("Dialog", "板 (STEP, STL) [mm]"), 5, 123, 149, 76),
            Label(QT_TRANSLATE_NOOP("Dialog", "板厚"), 10, 136, 82, 10),
            Edit(IDC_EXPORT_PLATE_THICKNESS, 95, 134, 50, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "軸穴の直径 (0: なし)"), 10, 152, 82, 10),
            Edit(IDC_EXPORT_PLATE_BORE, 95, 150, 50, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "キー溝の幅, 深さ"), 10, 168, 82, 10),
            Edit(IDC_EXPORT_PLATE_KEYWAY_WIDTH, 95, 166, 24, 12),
            Edit(IDC_EXPORT_PLATE_KEYWAY_DEPTH, 121, 166, 24, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "ハブの直径, 長さ"), 10, 184, 82, 10),
            Edit(IDC_EXPORT_PLATE_HUB_DIAMETER, 95, 182, 24, 12),
            Edit(IDC_EXPORT_PLATE_HUB_LENGTH, 121, 182, 24, 12),
            // The profile cut of the G-code; its cutter radius is the one above.
            Group(QT_TRANSLATE_NOOP("Dialog", "G コード (NC)"), 159, 5, 155, 194),
            Label(QT_TRANSLATE_NOOP("Dialog", "送り速度 [mm/min]"), 164, 20, 92, 10),
            Edit(IDC_EXPORT_GCODE_FEED, 258, 18, 50, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "切込み深さ [mm]"), 164, 36, 92, 10),
            Edit(IDC_EXPORT_GCODE_DEPTH, 258, 34, 50, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "1 回の切込み [mm]"), 164, 52, 92, 10),
            Edit(IDC_EXPORT_GCODE_STEP_DOWN, 258, 50, 50, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "(0: 一度に)"), 164, 63, 92, 8),
            Label(QT_TRANSLATE_NOOP("Dialog", "主軸回転数 [rpm]"), 164, 78, 92, 10),
            Edit(IDC_EXPORT_GCODE_SPINDLE, 258, 76, 50, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "安全高さ [mm]"), 164, 94, 92, 10),
            Edit(IDC_EXPORT_GCODE_SAFE_HEIGHT, 258, 92, 50, 12),
            Label(QT_TRANSLATE_NOOP("Dialog", "削り方:"), 164, 112, 140, 10),
            Radio(IDC_EXPORT_GCODE_CLIMB, QT_TRANSLATE_NOOP("Dialog", "ダウンカット (時計回り)"),
                  169, 124, 140, 10, st::Group),
            Radio(IDC_EXPORT_GCODE_CONVENTIONAL,
                  QT_TRANSLATE_NOOP("Dialog", "アップカット (反時計回り)"), 169, 136, 140, 10),
            Label(QT_TRANSLATE_NOOP("Dialog", "加工機:"), 164, 154, 140, 10),
            Radio(IDC_EXPORT_GCODE_MILL, QT_TRANSLATE_NOOP("Dialog", "3 軸フライス盤"), 169, 166,
                  140, 10, st::Group),
            Radio(IDC_EXPORT_GCODE_WIRE, QT_TRANSLATE_NOOP("Dialog", "ワイヤ放電加工機"), 169, 178,
                  140, 10),
            Button(IDOK, "OK", 95, 205, 50, 14, st::Default),
            Button(IDCANCEL, kCancel, 175, 205, 50, 14),
        }};
}

// The follower's dynamics: the switch, then each value with its symbol and unit. The columns
// of label, edit and unit start at 15, labelWidth + 20 and labelWidth + 75 units.
struct DynamicsRow {
    // Besides naming the edit, the id picks out the damping row, whose unit column may be widened.
    int id;
    // Marked for translation by the caller, since the macro needs the literal.
    const char* label;
    // Not marked, so it is shown alike in both languages.
    const char* unit;
};
// Lays out both dynamics dialogs, so that a change of spacing reaches the two together. The array
// parameter has a fixed size: a sixth row would not compile, but a list with fewer would compile
// and leave null labels in the last rows, so callers must give all five.
DialogTemplate DynamicsOf(const char* caption, int width, int height, int labelWidth, int unitWidth,
                          int okX, const DynamicsRow (&rows)[5]) {
    // The switch is the first control in the list and so the first in tab order. Its text and id
    // are the same for both kinds of follower.
    DialogTemplate t{caption,
                     width,
                     height,
                     kPGothic,
                     9,
                     {Check(IDC_DYNAMICS_ON, QT_TRANSLATE_NOOP("Dialog", "従節の動力学を計算する"),
                            10, 8, 160, 10)}};
    for (int i = 0; i < 5; ++i) {
        // The rows fall at y 26, 42, 58, 74 and 90. The last edit ends at 100, clear of the
        // buttons at 112; one more row would put an edit at 104 to 116 and overlap them.
        const int y = 26 + 16 * i;
        // The damping ratio's range needs 40 units.
        const int unitCx = rows[i].id == IDC_DYNAMICS_DAMPING ? std::max(unitWidth, 40) : unitWidth;
        // The widening above matters only for the translating dialog, where 35 becomes 40 and the
        // column ends at 135 + 40 = 175, within the width of 180. The arm's column is already 45
        // wide.
        t.controls.push_back(Label(rows[i].label, 15, y, labelWidth, 10));
        // With a label width of 60 the edit covers x 80 to 130 and the unit starts at 135; with 75
        // they are at 95 to 145 and 150.
        t.controls.push_back(Edit(rows[i].id, labelWidth + 20, y - 2, 50, 12));
        t.controls.push_back(Label(rows[i].unit, labelWidth + 75, y, unitCx, 10));
    }
    // The pair takes 50 + 20 + 50 = 120 units, so it is centred when okX is half of what the width
    // leaves: 30 for a width of 180, 40 for 200. A caller that changes the width has to work out
    // okX again.
    t.controls.push_back(Button(IDOK, "OK", okX, 112, 50, 14, st::Default));
    t.controls.push_back(Button(IDCANCEL, kCancel, okX + 70, 112, 50, 14));
    return t;
}

// The numbers passed are width, height, label width, unit width and the x of OK. For the damping
// ratio, which has no unit, the last column states the permitted range instead.
DialogTemplate Dynamics() {
    return DynamicsOf(
        QT_TRANSLATE_NOOP("Dialog", "動力学設定"), 180, 134, 60, 35, 30,
        {{IDC_DYNAMICS_MASS, QT_TRANSLATE_NOOP("Dialog", "質量 m"), "kg"},
         {IDC_DYNAMICS_SPRING, QT_TRANSLATE_NOOP("Dialog", "ばね定数 k"), "N/mm"},
         {IDC_DYNAMICS_PRELOAD, QT_TRANSLATE_NOOP("Dialog", "初期荷重 F0"), "N"},
         {IDC_DYNAMICS_DAMPING, QT_TRANSLATE_NOOP("Dialog", "減衰比 ζ"), "(0 ≦ ζ < 1)"},
         {IDC_DYNAMICS_LOAD, QT_TRANSLATE_NOOP("Dialog", "外力 Fext"), "N"}});
}

// The arm's dynamics about its pivot, in the translating dialog's rows.
DialogTemplate DynamicsArm() {
    // Only the first row has an id of its own; spring, preload, damping and load share theirs with
    // the translating dialog. The quantities differ though: the spring is in N·m/rad here and in
    // N/mm there, so code reading a field by id must know which of the two dialogs is open.
    return DynamicsOf(
        QT_TRANSLATE_NOOP("Dialog", "揺動従節の動力学"), 200, 135, 75, 45, 40,
        {{IDC_DYNAMICS_INERTIA, QT_TRANSLATE_NOOP("Dialog", "慣性モーメント J"), "kg·m²"},
         {IDC_DYNAMICS_SPRING, QT_TRANSLATE_NOOP("Dialog", "ねじりばね定数 k"), "N·m/rad"},
         {IDC_DYNAMICS_PRELOAD, QT_TRANSLATE_NOOP("Dialog", "初期トルク T0"), "N·m"},
         {IDC_DYNAMICS_DAMPING, QT_TRANSLATE_NOOP("Dialog", "減衰比 ζ"), "(0 ≦ ζ < 1)"},
         {IDC_DYNAMICS_LOAD, QT_TRANSLATE_NOOP("Dialog", "負荷トルク T_ext"), "N·m"}});
}

} // namespace

const platform::DialogTemplate* LoadDialogTemplate(int id) {
    // All eleven templates are built on the first call, whichever id is asked for, and kept until
    // the program ends. The pointers returned therefore stay valid, and the const objects are
    // shared by all callers.
    static const DialogTemplate about = About(), help = Help(), camParam = CamParam(),
                                liftCurve = LiftCurve(), display = Display(), color = Color(),
                                angle = Angle(), sound = Sound(), exportOptions = Export(),
                                dynamics = Dynamics(), dynamicsArm = DynamicsArm();
    // A new dialog needs both a static above and a case here; without the case its template is
    // built but cannot be reached.
    switch (id) {
    case IDD_ABOUTBOX:
        return &about;
    case IDD_HELP:
        return &help;
    case IDD_CAMPARAM:
        return &camParam;
    case IDD_LIFTCURVE:
        return &liftCurve;
    case IDD_DISPLAY:
        return &display;
    case IDD_COLOR:
        return &color;
    case IDD_ANGLE:
        return &angle;
    case IDD_SOUND:
        return &sound;
    // The variable is not named after its function because export is a reserved word in C++.
    case IDD_EXPORT:
        return &exportOptions;
    // The two kinds of follower have separate ids, so the caller chooses the dialog that suits the
    // cam before asking for a template.
    case IDD_DYNAMICS:
        return &dynamics;
    case IDD_DYNAMICS_ARM:
        return &dynamicsArm;
    // An id without a template is reported only by the null pointer, which the caller has to test.
    default:
        return nullptr;
    }
}

// Returns a copy, which the caller may alter, for example to change a caption, without touching
// the shared template.
platform::DialogTemplate DialogTemplateFor(int id) {
    const platform::DialogTemplate* t = LoadDialogTemplate(id);
    // An unknown id gives a default template instead of an error. A caller that must tell the
    // difference should use LoadDialogTemplate and test for nullptr.
    return t != nullptr ? *t : platform::DialogTemplate{};
}

} // namespace res
