#!/usr/bin/env python3
"""Writes the English texts into res/translations/lobrix_en.ts after lupdate.

lupdate keeps the .ts in step with the sources (cmake --build build --target
update_translations); this fills in the English of every message listed below and marks
it finished. A source text without an entry here stays unfinished, which the
translation_complete test reports.
"""
import sys
import xml.etree.ElementTree as ET

EN = {
    "Dialog": {
        "すべてのﾌｧｲﾙ (*)": "All files (*)",
        "色の設定": "Colors",
        "開く": "Open",
        "名前を付けて保存": "Save As",
        "ｷｬﾝｾﾙ": "Cancel",
        "Lobrix のﾊﾞｰｼﾞｮﾝ情報": "About Lobrix",
        "板カムの設計とシミュレーション": "Plate cam design and simulation",
        "Lobrix の操作説明": "Using Lobrix",
        "Lobrix\u3000\u3000Ver.1.7": "Lobrix  Version 1.7",
        "・［ファイル］メニュー［新規設定］コマンドで板カムのパラメータを設定\n"
        "\u3000基礎円半径 … Rg，ローラ半径 … Rr，オフセット … c":
            "• File > New cam... sets the cam parameters:\n"
            "  base radius Rg, roller radius Rr, offset c",
        "・リフト量は、［編集］メニューの［変位曲線設定］で設定・変更\n"
        " ただし，0 と 360 [deg] でリフト量は 0．":
            "• Set the lift with Edit > Displacement table...\n"
            "  The lift is 0 at 0 and 360 deg.",
        "・基礎円中心付近をマウス左クリック・ドラッグすることにより，表示位\u3000  "
        "置を変更（ウィンドウの大きさを変えると，位置も変更される）":
            "• Drag near the base circle's centre to move the\n"
            "  drawing (resizing the window also moves it).",
        "ｶﾑのﾊﾟﾗﾒｰﾀ設定": "Cam parameters",
        "基礎円半径": "Base radius",
        "ﾛｰﾗ付き・刃状従節": "Roller/knife",
        "平板従節": "Flat face",
        "ローラ半径": "Roller",
        "オフセット": "Offset",
        "回転方向": "Rotation",
        "変位曲線設定": "Displacement table",
        "角度[deg]": "Angle/deg",
        "ﾘﾌﾄ": "Lift",
        "曲線": "Law",
        "追加/変更": "Add/Edit",
        "削除": "Delete",
        "計算刻み": "Step/deg",
        "角度": "Angle",
        "ﾘﾌﾄ ": "Lift ",
        " 曲線": " Law",
        "表示設定": "Display",
        "回転数 [rpm]": "Speed [rpm]",
        "ﾘﾝｸ長": "Link length",
        "ｶﾑ表示ｽｹｰﾙ": "Cam scale",
        "変位曲線ｽｹｰﾙ": "Curve scale",
        "圧力角の変化を音で表現": "Sound the pressure angle",
        "変位曲線": "Lift curve",
        "カム": "Cam",
        "ローラ": "Roller",
        "リンク": "Link",
        "速度線図": "Velocity",
        "加速度線図": "Accel.",
        "設定...": "Set...",
        "塗りつぶし": "F\ni\nl\nl",
        "角度設定": "Angle",
        "角度θ [deg]": "Angle θ [deg]",
        "音の設定": "Sound",
        "1回転毎に再計算": "Recalculate each turn",
        "音質": "Quality",
        "ﾋﾞｯﾄ数": "Bits",
        "ｻﾝﾌﾟﾘﾝｸﾞ": "Rate",
        "音色": "Tone",
        "大きさ[%]": "Level [%]",
        "周波数[Hz]": "Freq. [Hz]",
        "回転係数": "Rotation",
        "圧力角係数": "Pressure",
    },
    "Law": {
        "等速度": "Constant velocity",
        "等加速度": "Constant accel.",
        "単弦": "Simple harmonic",
        "ｻｲｸﾛｲﾄﾞ": "Cycloidal",
        "変形台形": "Mod. trapezoid",
        "変形正弦": "Modified sine",
        "変形等速度": "Mod. const. vel.",
        "(種類 %1)": "(law %1)",
        "停留": "Dwell",
    },
    "Menu": {
        "ﾌｧｲﾙ(&F)": "&File",
        "新規設定(&N)...": "&New cam...",
        "開く(&O)...": "&Open...",
        "上書き保存(&S)": "&Save",
        "名前を付けて保存(&A)...": "Save &As...",
        "最近使ったﾌｧｲﾙ": "Recent files",
        "終了(&X)": "E&xit",
        "編集(&E)": "&Edit",
        "変位曲線設定...": "Displacement table...",
        "回転(&R)": "&Rotation",
        "開始": "Start",
        "停止": "Stop",
        "ｺﾏ送り": "Step forward",
        "逆ｺﾏ送り": "Step back",
        "角度設定...": "Angle...",
        "ｵﾌﾟｼｮﾝ(&O)": "&Options",
        "表示設定...": "Display...",
        "色の設定...": "Colors...",
        "音の設定...": "Sound...",
        "表示(&V)": "&View",
        "ﾂｰﾙ ﾊﾞｰ(&T)": "&Toolbar",
        "ｽﾃｰﾀｽ ﾊﾞｰ(&S)": "&Status bar",
        "ｶﾑ曲線図(&C)": "&Cam diagram",
        "ｶﾑ曲線図の種類": "Diagram curves",
        "変位(&D)": "&Displacement",
        "速度(&V)": "&Velocity",
        "加速度(&A)": "&Acceleration",
        "全体表示": "&Fit to window",
        "拡大": "Zoom &in",
        "縮小": "Zoom &out",
        "ﾍﾙﾌﾟ(&H)": "&Help",
        "操作説明(&C)...": "&Quick guide...",
        "ﾊﾞｰｼﾞｮﾝ情報(&A)...": "&About Lobrix...",
    },
    "Message": {
        "数値を入力してください。": "Please enter a number.",
        "整数を入力してください。": "Please enter a whole number.",
        "%1 から %2 の間の数値を入力してください。": "Please enter a number from %1 to %2.",
        "%1 から %2 の間の整数を入力してください。": "Please enter a whole number from %1 to %2.",
        "ファイルを開けません。": "Cannot open the file.",
        "ファイルを作成できません。": "Cannot create the file.",
        "ファイルに書き込めません。元のファイルは変更されていません。":
            "Cannot write the file. The original file is unchanged.",
        "%1 への変更を保存しますか?": "Save changes to %1?",
        "はい": "Yes",
        "いいえ": "No",
        "キャンセル": "Cancel",
        "データ読み込みエラー": "Error reading the data.",
        "WAV ファイルを保存できません: 音のデータを書き出す準備ができていません。":
            "Cannot save the WAV file: the sound data is not ready to be written.",
        "変位曲線データがありません。": "There is no displacement table.",
        "リフト量が 0 です。": "The lift is 0.",
        "コマンドラインの誤り: %1": "Command line error: %1",
        "--lang %1 は使えません。ja か en を指定してください。":
            "--lang %1 is not a language: use ja or en.",
        "設定ファイルの [General] Language=%1 は使えません。auto, ja, en のどれかです。":
            "Language=%1 in the [General] section of the settings is not valid: use auto, ja or en.",
    },
    "Strings": {
        "Lobrix\n\nLobrix\nﾃｷｽﾄ ﾌｧｲﾙ (*.txt)\n.txt": "Lobrix\n\nLobrix\nText files (*.txt)\n.txt",
        "ﾚﾃﾞｨ": "Ready",
        "新規ｶﾑの設定\n新規ｶﾑ": "Set up a new cam\nNew cam",
        "既存のﾌｧｲﾙを開く\n開く": "Open an existing file\nOpen",
        "作業中のﾌｧｲﾙを上書きして保存\n上書き保存": "Save the current file\nSave",
        "作業中のﾌｧｲﾙに名前を付けて保存\n名前をつけて保存": "Save the current file under a new name\nSave As",
        "このﾌｧｲﾙを開く\n最近使ったﾌｧｲﾙ": "Open this file\nRecent file",
        "ｱﾌﾟﾘｹｰｼｮﾝを終了\n終了": "Quit the application\nExit",
        "ｶﾑの変位曲線設定\n変位曲線設定": "Edit the cam's displacement table\nDisplacement table",
        "ｱﾆﾒｰｼｮﾝ開始\n開始": "Start the animation\nStart",
        "ｱﾆﾒｰｼｮﾝ停止\n停止": "Stop the animation\nStop",
        "ｱﾆﾒｰｼｮﾝ･ｺﾏ送り\nｺﾏ送り": "Step the animation forward\nStep forward",
        "ｱﾆﾒｰｼｮﾝ･逆ｺﾏ送り\n逆ｺﾏ送り": "Step the animation back\nStep back",
        "回転角度を設定する\n角度設定": "Set the rotation angle\nAngle",
        "ｽｹｰﾙ,回転数などの表示設定\n表示設定": "Display settings: scales, speed and more\nDisplay",
        "ｶﾑの表示色の設定\n色の設定": "Set the cam's display colors\nColors",
        "音の設定\n音の設定": "Sound settings\nSound",
        "ﾂｰﾙ ﾊﾞｰの表示または非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示": "Show or hide the toolbar\nToggle toolbar",
        "ｽﾃｰﾀｽ ﾊﾞｰの表示または非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示": "Show or hide the status bar\nToggle status bar",
        "ｶﾑ曲線図の表示または非表示\nｶﾑ曲線図の表示/非表示": "Show or hide the cam diagram\nToggle cam diagram",
        "変位線図の表示または非表示\n変位線図": "Show or hide the displacement curve\nDisplacement",
        "速度線図の表示または非表示\n速度線図": "Show or hide the velocity curve\nVelocity",
        "加速度線図の表示または非表示\n加速度線図": "Show or hide the acceleration curve\nAcceleration",
        "ｶﾑ、従節、変位曲線をｳｨﾝﾄﾞｳに合わせて表示\n全体表示":
            "Fit the cam, follower and displacement curve to the window\nFit to window",
        "ｶﾑの表示ｽｹｰﾙを 1.25 倍にする\n拡大": "Enlarge the cam scale 1.25 times\nZoom in",
        "ｶﾑの表示ｽｹｰﾙを 1/1.25 にする\n縮小": "Reduce the cam scale by 1.25\nZoom out",
        "操作の簡単な説明\n操作説明": "A short guide to using the program\nQuick guide",
        "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝ、版権を表示\nﾊﾞｰｼﾞｮﾝ情報":
            "Show the program's information, version and copyright\nAbout",
    },
    "Document": {
        "無題": "Untitled",
    },
    "Window": {
        "Lobrix - ｶﾑ曲線図": "Lobrix - Cam diagram",
    },
}


def main(path):
    tree = ET.parse(path)
    missing = []
    for context in tree.getroot().findall("context"):
        name = context.findtext("name")
        for message in context.findall("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            english = EN.get(name, {}).get(source)
            if english is None:
                missing.append(f"{name}: {source!r}")
                continue
            translation.text = english
            translation.attrib.pop("type", None)
    tree.getroot().set("language", "en")
    ET.indent(tree, space="    ")
    with open(path, "wb") as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(out, encoding="utf-8", xml_declaration=False)
        out.write(b"\n")
    for m in missing:
        print("no English for", m, file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "res/translations/lobrix_en.ts"))
