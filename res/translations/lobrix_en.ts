<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
    <context>
        <name>Dialog</name>
        <message>
            <source>すべてのﾌｧｲﾙ (*)</source>
            <translation>All files (*)</translation>
        </message>
        <message>
            <source>色の設定</source>
            <translation>Colors</translation>
        </message>
        <message>
            <source>開く</source>
            <translation>Open</translation>
        </message>
        <message>
            <source>名前を付けて保存</source>
            <translation>Save As</translation>
        </message>
        <message>
            <source>ｷｬﾝｾﾙ</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Lobrix のﾊﾞｰｼﾞｮﾝ情報</source>
            <translation>About Lobrix</translation>
        </message>
        <message>
            <source>板カムの設計とシミュレーション</source>
            <translation>Plate cam design and simulation</translation>
        </message>
        <message>
            <source>Lobrix の操作説明</source>
            <translation>Using Lobrix</translation>
        </message>
        <message>
            <source>Lobrix　　Ver.1.7</source>
            <translation>Lobrix  Version 1.7</translation>
        </message>
        <message>
            <source>・［ファイル］メニュー［新規設定］コマンドで板カムのパラメータを設定
　基礎円半径 … Rg，ローラ半径 … Rr，オフセット … c</source>
            <translation>• File &gt; New cam... sets the cam parameters:
  base radius Rg, roller radius Rr, offset c</translation>
        </message>
        <message>
            <source>・リフト量は、［編集］メニューの［変位曲線設定］で設定・変更
 ただし，0 と 360 [deg] でリフト量は 0．</source>
            <translation>• Set the lift with Edit &gt; Displacement table...
  The lift is 0 at 0 and 360 deg.</translation>
        </message>
        <message>
            <source>・基礎円中心付近をマウス左クリック・ドラッグすることにより，表示位　  置を変更（ウィンドウの大きさを変えると，位置も変更される）</source>
            <translation>• Drag near the base circle's centre to move the
  drawing (resizing the window also moves it).</translation>
        </message>
        <message>
            <source>ｶﾑのﾊﾟﾗﾒｰﾀ設定</source>
            <translation>Cam parameters</translation>
        </message>
        <message>
            <source>基礎円半径</source>
            <translation>Base radius</translation>
        </message>
        <message>
            <source>ﾛｰﾗ付き・刃状従節</source>
            <translation>Roller/knife</translation>
        </message>
        <message>
            <source>平板従節</source>
            <translation>Flat face</translation>
        </message>
        <message>
            <source>ローラ半径</source>
            <translation>Roller</translation>
        </message>
        <message>
            <source>オフセット</source>
            <translation>Offset</translation>
        </message>
        <message>
            <source>回転方向</source>
            <translation>Rotation</translation>
        </message>
        <message>
            <source>変位曲線設定</source>
            <translation>Displacement table</translation>
        </message>
        <message>
            <source>角度[deg]</source>
            <translation>Angle/deg</translation>
        </message>
        <message>
            <source>ﾘﾌﾄ</source>
            <translation>Lift</translation>
        </message>
        <message>
            <source>曲線</source>
            <translation>Law</translation>
        </message>
        <message>
            <source>追加/変更</source>
            <translation>Add/Edit</translation>
        </message>
        <message>
            <source>削除</source>
            <translation>Delete</translation>
        </message>
        <message>
            <source>計算刻み</source>
            <translation>Step/deg</translation>
        </message>
        <message>
            <source>角度</source>
            <translation>Angle</translation>
        </message>
        <message>
            <source>ﾘﾌﾄ </source>
            <translation>Lift </translation>
        </message>
        <message>
            <source> 曲線</source>
            <translation> Law</translation>
        </message>
        <message>
            <source>表示設定</source>
            <translation>Display</translation>
        </message>
        <message>
            <source>回転数 [rpm]</source>
            <translation>Speed [rpm]</translation>
        </message>
        <message>
            <source>ﾘﾝｸ長</source>
            <translation>Link length</translation>
        </message>
        <message>
            <source>ｶﾑ表示ｽｹｰﾙ</source>
            <translation>Cam scale</translation>
        </message>
        <message>
            <source>変位曲線ｽｹｰﾙ</source>
            <translation>Curve scale</translation>
        </message>
        <message>
            <source>圧力角の変化を音で表現</source>
            <translation>Sound the pressure angle</translation>
        </message>
        <message>
            <source>変位曲線</source>
            <translation>Lift curve</translation>
        </message>
        <message>
            <source>カム</source>
            <translation>Cam</translation>
        </message>
        <message>
            <source>ローラ</source>
            <translation>Roller</translation>
        </message>
        <message>
            <source>リンク</source>
            <translation>Link</translation>
        </message>
        <message>
            <source>速度線図</source>
            <translation>Velocity</translation>
        </message>
        <message>
            <source>加速度線図</source>
            <translation>Accel.</translation>
        </message>
        <message>
            <source>設定...</source>
            <translation>Set...</translation>
        </message>
        <message>
            <source>塗りつぶし</source>
            <translation>F
i
l
l</translation>
        </message>
        <message>
            <source>角度設定</source>
            <translation>Angle</translation>
        </message>
        <message>
            <source>角度θ [deg]</source>
            <translation>Angle θ [deg]</translation>
        </message>
        <message>
            <source>音の設定</source>
            <translation>Sound</translation>
        </message>
        <message>
            <source>1回転毎に再計算</source>
            <translation>Recalculate each turn</translation>
        </message>
        <message>
            <source>音質</source>
            <translation>Quality</translation>
        </message>
        <message>
            <source>ﾋﾞｯﾄ数</source>
            <translation>Bits</translation>
        </message>
        <message>
            <source>ｻﾝﾌﾟﾘﾝｸﾞ</source>
            <translation>Rate</translation>
        </message>
        <message>
            <source>音色</source>
            <translation>Tone</translation>
        </message>
        <message>
            <source>大きさ[%]</source>
            <translation>Level [%]</translation>
        </message>
        <message>
            <source>周波数[Hz]</source>
            <translation>Freq. [Hz]</translation>
        </message>
        <message>
            <source>回転係数</source>
            <translation>Rotation</translation>
        </message>
        <message>
            <source>圧力角係数</source>
            <translation>Pressure</translation>
        </message>
    </context>
    <context>
        <name>Document</name>
        <message>
            <source>無題</source>
            <translation>Untitled</translation>
        </message>
    </context>
    <context>
        <name>Law</name>
        <message>
            <source>等速度</source>
            <translation>Constant velocity</translation>
        </message>
        <message>
            <source>等加速度</source>
            <translation>Constant accel.</translation>
        </message>
        <message>
            <source>単弦</source>
            <translation>Simple harmonic</translation>
        </message>
        <message>
            <source>ｻｲｸﾛｲﾄﾞ</source>
            <translation>Cycloidal</translation>
        </message>
        <message>
            <source>変形台形</source>
            <translation>Mod. trapezoid</translation>
        </message>
        <message>
            <source>変形正弦</source>
            <translation>Modified sine</translation>
        </message>
        <message>
            <source>変形等速度</source>
            <translation>Mod. const. vel.</translation>
        </message>
        <message>
            <source>(種類 %1)</source>
            <translation>(law %1)</translation>
        </message>
        <message>
            <source>停留</source>
            <translation>Dwell</translation>
        </message>
    </context>
    <context>
        <name>Menu</name>
        <message>
            <source>ﾌｧｲﾙ(&amp;F)</source>
            <translation>&amp;File</translation>
        </message>
        <message>
            <source>新規設定(&amp;N)...</source>
            <translation>&amp;New cam...</translation>
        </message>
        <message>
            <source>開く(&amp;O)...</source>
            <translation>&amp;Open...</translation>
        </message>
        <message>
            <source>上書き保存(&amp;S)</source>
            <translation>&amp;Save</translation>
        </message>
        <message>
            <source>名前を付けて保存(&amp;A)...</source>
            <translation>Save &amp;As...</translation>
        </message>
        <message>
            <source>最近使ったﾌｧｲﾙ</source>
            <translation>Recent files</translation>
        </message>
        <message>
            <source>終了(&amp;X)</source>
            <translation>E&amp;xit</translation>
        </message>
        <message>
            <source>編集(&amp;E)</source>
            <translation>&amp;Edit</translation>
        </message>
        <message>
            <source>変位曲線設定...</source>
            <translation>Displacement table...</translation>
        </message>
        <message>
            <source>回転(&amp;R)</source>
            <translation>&amp;Rotation</translation>
        </message>
        <message>
            <source>開始</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>停止</source>
            <translation>Stop</translation>
        </message>
        <message>
            <source>ｺﾏ送り</source>
            <translation>Step forward</translation>
        </message>
        <message>
            <source>逆ｺﾏ送り</source>
            <translation>Step back</translation>
        </message>
        <message>
            <source>角度設定...</source>
            <translation>Angle...</translation>
        </message>
        <message>
            <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
            <translation>&amp;Options</translation>
        </message>
        <message>
            <source>表示設定...</source>
            <translation>Display...</translation>
        </message>
        <message>
            <source>色の設定...</source>
            <translation>Colors...</translation>
        </message>
        <message>
            <source>音の設定...</source>
            <translation>Sound...</translation>
        </message>
        <message>
            <source>表示(&amp;V)</source>
            <translation>&amp;View</translation>
        </message>
        <message>
            <source>ﾂｰﾙ ﾊﾞｰ(&amp;T)</source>
            <translation>&amp;Toolbar</translation>
        </message>
        <message>
            <source>ｽﾃｰﾀｽ ﾊﾞｰ(&amp;S)</source>
            <translation>&amp;Status bar</translation>
        </message>
        <message>
            <source>ｶﾑ曲線図(&amp;C)</source>
            <translation>&amp;Cam diagram</translation>
        </message>
        <message>
            <source>ｶﾑ曲線図の種類</source>
            <translation>Diagram curves</translation>
        </message>
        <message>
            <source>変位(&amp;D)</source>
            <translation>&amp;Displacement</translation>
        </message>
        <message>
            <source>速度(&amp;V)</source>
            <translation>&amp;Velocity</translation>
        </message>
        <message>
            <source>加速度(&amp;A)</source>
            <translation>&amp;Acceleration</translation>
        </message>
        <message>
            <source>ﾍﾙﾌﾟ(&amp;H)</source>
            <translation>&amp;Help</translation>
        </message>
        <message>
            <source>操作説明(&amp;C)...</source>
            <translation>&amp;Quick guide...</translation>
        </message>
        <message>
            <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
            <translation>&amp;About Lobrix...</translation>
        </message>
        <message>
            <source>全体表示</source>
            <translation>&amp;Fit to window</translation>
        </message>
        <message>
            <source>拡大</source>
            <translation>Zoom &amp;in</translation>
        </message>
        <message>
            <source>縮小</source>
            <translation>Zoom &amp;out</translation>
        </message>
    </context>
    <context>
        <name>Message</name>
        <message>
            <source>数値を入力してください。</source>
            <translation>Please enter a number.</translation>
        </message>
        <message>
            <source>整数を入力してください。</source>
            <translation>Please enter a whole number.</translation>
        </message>
        <message>
            <source>ファイルを開けません。</source>
            <translation>Cannot open the file.</translation>
        </message>
        <message>
            <source>ファイルを作成できません。</source>
            <translation>Cannot create the file.</translation>
        </message>
        <message>
            <source>ファイルに書き込めません。元のファイルは変更されていません。</source>
            <translation>Cannot write the file. The original file is unchanged.</translation>
        </message>
        <message>
            <source>はい</source>
            <translation>Yes</translation>
        </message>
        <message>
            <source>いいえ</source>
            <translation>No</translation>
        </message>
        <message>
            <source>キャンセル</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>データ読み込みエラー</source>
            <translation>Error reading the data.</translation>
        </message>
        <message>
            <source>WAV ファイルを保存できません: 音のデータを書き出す準備ができていません。</source>
            <translation>Cannot save the WAV file: the sound data is not ready to be written.</translation>
        </message>
        <message>
            <source>変位曲線データがありません。</source>
            <translation>There is no displacement table.</translation>
        </message>
        <message>
            <source>リフト量が 0 です。</source>
            <translation>The lift is 0.</translation>
        </message>
        <message>
            <source>%1 から %2 の間の数値を入力してください。</source>
            <translation>Please enter a number from %1 to %2.</translation>
        </message>
        <message>
            <source>%1 から %2 の間の整数を入力してください。</source>
            <translation>Please enter a whole number from %1 to %2.</translation>
        </message>
        <message>
            <source>%1 への変更を保存しますか?</source>
            <translation>Save changes to %1?</translation>
        </message>
        <message>
            <source>コマンドラインの誤り: %1</source>
            <translation>Command line error: %1</translation>
        </message>
        <message>
            <source>--lang %1 は使えません。ja か en を指定してください。</source>
            <translation>--lang %1 is not a language: use ja or en.</translation>
        </message>
        <message>
            <source>設定ファイルの [General] Language=%1 は使えません。auto, ja, en のどれかです。</source>
            <translation>Language=%1 in the [General] section of the settings is not valid: use auto, ja or en.</translation>
        </message>
    </context>
    <context>
        <name>Strings</name>
        <message>
            <source>Lobrix

Lobrix
ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)
.txt</source>
            <translation>Lobrix

Lobrix
Text files (*.txt)
.txt</translation>
        </message>
        <message>
            <source>ﾚﾃﾞｨ</source>
            <translation>Ready</translation>
        </message>
        <message>
            <source>新規ｶﾑの設定
新規ｶﾑ</source>
            <translation>Set up a new cam
New cam</translation>
        </message>
        <message>
            <source>既存のﾌｧｲﾙを開く
開く</source>
            <translation>Open an existing file
Open</translation>
        </message>
        <message>
            <source>作業中のﾌｧｲﾙを上書きして保存
上書き保存</source>
            <translation>Save the current file
Save</translation>
        </message>
        <message>
            <source>作業中のﾌｧｲﾙに名前を付けて保存
名前をつけて保存</source>
            <translation>Save the current file under a new name
Save As</translation>
        </message>
        <message>
            <source>このﾌｧｲﾙを開く
最近使ったﾌｧｲﾙ</source>
            <translation>Open this file
Recent file</translation>
        </message>
        <message>
            <source>ｱﾌﾟﾘｹｰｼｮﾝを終了
終了</source>
            <translation>Quit the application
Exit</translation>
        </message>
        <message>
            <source>ｶﾑの変位曲線設定
変位曲線設定</source>
            <translation>Edit the cam's displacement table
Displacement table</translation>
        </message>
        <message>
            <source>ｱﾆﾒｰｼｮﾝ開始
開始</source>
            <translation>Start the animation
Start</translation>
        </message>
        <message>
            <source>ｱﾆﾒｰｼｮﾝ停止
停止</source>
            <translation>Stop the animation
Stop</translation>
        </message>
        <message>
            <source>ｱﾆﾒｰｼｮﾝ･ｺﾏ送り
ｺﾏ送り</source>
            <translation>Step the animation forward
Step forward</translation>
        </message>
        <message>
            <source>ｱﾆﾒｰｼｮﾝ･逆ｺﾏ送り
逆ｺﾏ送り</source>
            <translation>Step the animation back
Step back</translation>
        </message>
        <message>
            <source>回転角度を設定する
角度設定</source>
            <translation>Set the rotation angle
Angle</translation>
        </message>
        <message>
            <source>ｽｹｰﾙ,回転数などの表示設定
表示設定</source>
            <translation>Display settings: scales, speed and more
Display</translation>
        </message>
        <message>
            <source>ｶﾑの表示色の設定
色の設定</source>
            <translation>Set the cam's display colors
Colors</translation>
        </message>
        <message>
            <source>音の設定
音の設定</source>
            <translation>Sound settings
Sound</translation>
        </message>
        <message>
            <source>ﾂｰﾙ ﾊﾞｰの表示または非表示
ﾂｰﾙ ﾊﾞｰの表示/非表示</source>
            <translation>Show or hide the toolbar
Toggle toolbar</translation>
        </message>
        <message>
            <source>ｽﾃｰﾀｽ ﾊﾞｰの表示または非表示
ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示</source>
            <translation>Show or hide the status bar
Toggle status bar</translation>
        </message>
        <message>
            <source>ｶﾑ曲線図の表示または非表示
ｶﾑ曲線図の表示/非表示</source>
            <translation>Show or hide the cam diagram
Toggle cam diagram</translation>
        </message>
        <message>
            <source>変位線図の表示または非表示
変位線図</source>
            <translation>Show or hide the displacement curve
Displacement</translation>
        </message>
        <message>
            <source>速度線図の表示または非表示
速度線図</source>
            <translation>Show or hide the velocity curve
Velocity</translation>
        </message>
        <message>
            <source>加速度線図の表示または非表示
加速度線図</source>
            <translation>Show or hide the acceleration curve
Acceleration</translation>
        </message>
        <message>
            <source>操作の簡単な説明
操作説明</source>
            <translation>A short guide to using the program
Quick guide</translation>
        </message>
        <message>
            <source>ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝ、版権を表示
ﾊﾞｰｼﾞｮﾝ情報</source>
            <translation>Show the program's information, version and copyright
About</translation>
        </message>
        <message>
            <source>ｶﾑ、従節、変位曲線をｳｨﾝﾄﾞｳに合わせて表示
全体表示</source>
            <translation>Fit the cam, follower and displacement curve to the window
Fit to window</translation>
        </message>
        <message>
            <source>ｶﾑの表示ｽｹｰﾙを 1.25 倍にする
拡大</source>
            <translation>Enlarge the cam scale 1.25 times
Zoom in</translation>
        </message>
        <message>
            <source>ｶﾑの表示ｽｹｰﾙを 1/1.25 にする
縮小</source>
            <translation>Reduce the cam scale by 1.25
Zoom out</translation>
        </message>
    </context>
    <context>
        <name>Window</name>
        <message>
            <source>Lobrix - ｶﾑ曲線図</source>
            <translation>Lobrix - Cam diagram</translation>
        </message>
    </context>
</TS>
