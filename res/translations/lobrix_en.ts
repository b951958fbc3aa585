<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>Check</name>
    <message>
        <source>表の %1 行目</source>
        <translation>table row %1</translation>
    </message>
    <message>
        <source>リフトの段差 %1 (%2): 区間 %3–%4 は 0.001 rad より短く、停留として計算されます (%5)</source>
        <translation>Lift step of %1 at %2: the interval %3–%4 is shorter than 0.001 rad and is computed as a dwell (%5)</translation>
    </message>
    <message>
        <source>リフトの段差 %1 (%2)</source>
        <translation>Lift step of %1 at %2</translation>
    </message>
    <message>
        <source>リフトの段差: 360° で %1、0° で %2 (輪郭に %3 の段)</source>
        <translation>Lift step: %1 at 360°, %2 at 0° (a %3 step in the contour)</translation>
    </message>
    <message>
        <source>角度が増えていません: %1 %2 (前の点 %3)</source>
        <translation>Angle does not increase: %1, %2 (previous point %3)</translation>
    </message>
    <message>
        <source>不明な曲線コード %1: %2 (等速度として計算)</source>
        <translation>Unknown law code %1: %2 (computed as constant velocity)</translation>
    </message>
    <message>
        <source>オフセット |c| %1 が Rg + Rr %2 以上: 輪郭がありません</source>
        <translation>Offset |c| %1 is not less than Rg + Rr %2: no contour</translation>
    </message>
    <message>
        <source>停留 %1–%2 が計算ステップ %3 より短い (%4)</source>
        <translation>Dwell %1–%2 is shorter than the step %3 (%4)</translation>
    </message>
    <message>
        <source>ファイルの [Dynamics] が壊れています: 動力学は未設定</source>
        <translation>The [Dynamics] section of the file is damaged: dynamics not set</translation>
    </message>
    <message>
        <source>ファイルの [Follower] が使えません: 直動従節として開きました</source>
        <translation>The [Follower] section of the file cannot be used: opened as a translating follower</translation>
    </message>
    <message>
        <source>圧力角 0° (平面従動節)</source>
        <translation>Pressure angle 0° (flat-faced follower)</translation>
    </message>
    <message>
        <source>圧力角 最大 %1、最小 %2: 上限 %3 以内</source>
        <translation>Pressure angle max %1, min %2: within the %3 limit</translation>
    </message>
    <message>
        <source>圧力角 最大 %1、最小 %2: 上限 %3 を超える %4</source>
        <translation>Pressure angle max %1, min %2: over the %3 limit at %4</translation>
    </message>
    <message>
        <source>アンダーカット (尖り) なし</source>
        <translation>No undercut (cusp)</translation>
    </message>
    <message>
        <source>アンダーカット なし (ナイフエッジ)</source>
        <translation>No undercut (knife edge)</translation>
    </message>
    <message>
        <source>アンダーカット なし</source>
        <translation>No undercut</translation>
    </message>
    <message>
        <source>アンダーカット (尖り) %1</source>
        <translation>Undercut (cusp) at %1</translation>
    </message>
    <message>
        <source>アンダーカット %1</source>
        <translation>Undercut at %1</translation>
    </message>
    <message>
        <source>ピッチ曲線の最小曲率半径 (凸) %1</source>
        <translation>Pitch curve, smallest convex radius of curvature %1</translation>
    </message>
    <message>
        <source>輪郭の最小曲率半径 %1</source>
        <translation>Contour, smallest radius of curvature %1</translation>
    </message>
    <message>
        <source>輪郭の最小曲率半径 (凸部) %1</source>
        <translation>Contour, smallest convex radius of curvature %1</translation>
    </message>
    <message>
        <source>凹部の最小曲率半径 %1 (フライス半径の上限)</source>
        <translation>Smallest concave radius of curvature %1 (largest cutter radius)</translation>
    </message>
    <message>
        <source>凹部なし</source>
        <translation>No concave part</translation>
    </message>
    <message>
        <source>必要な面幅: y′ %1 〜 %2 (幅 %3)</source>
        <translation>Face width needed: y′ %1 to %2 (width %3)</translation>
    </message>
    <message>
        <source>速度の跳びなし</source>
        <translation>No velocity jump</translation>
    </message>
    <message>
        <source>速度の跳び (加速度 ∞) %1</source>
        <translation>Velocity jump (infinite acceleration) at %1</translation>
    </message>
    <message>
        <source>加速度の跳びなし</source>
        <translation>No acceleration jump</translation>
    </message>
    <message>
        <source>加速度の跳び (躍度 ∞) %1</source>
        <translation>Acceleration jump (infinite jerk) at %1</translation>
    </message>
    <message>
        <source>固有振動数 %1 Hz</source>
        <translation>Natural frequency %1 Hz</translation>
    </message>
    <message>
        <source>最小接触力 %1</source>
        <translation>Smallest contact force %1</translation>
    </message>
    <message>
        <source>跳躍なし (%1 rpm)</source>
        <translation>No follower jump (%1 rpm)</translation>
    </message>
    <message>
        <source>跳躍 (接触力 ≦ 0) %1</source>
        <translation>Follower jump (contact force ≤ 0) at %1</translation>
    </message>
    <message>
        <source>跳躍回転数 %1 rpm</source>
        <translation>Jump speed %1 rpm</translation>
    </message>
    <message>
        <source>跳躍回転数 なし (どの回転数でも離れない)</source>
        <translation>No jump speed (the follower stays in contact at any speed)</translation>
    </message>
    <message>
        <source>最大トルク %1、平均 %2 N·m</source>
        <translation>Largest torque %1, mean %2 N·m</translation>
    </message>
    <message>
        <source>必要な初期荷重 (安全率 1.5) %1 N</source>
        <translation>Preload needed (safety factor 1.5) %1 N</translation>
    </message>
    <message>
        <source>圧力角が上限 ±%1° を超える %2</source>
        <translation>Pressure angle over the ±%1° limit at %2</translation>
    </message>
    <message>
        <source>跳躍 %1</source>
        <translation>Follower jump at %1</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>; </translation>
    </message>
    <message>
        <source>圧力角の上限(&amp;L):</source>
        <translation>Pressure angle &amp;limit:</translation>
    </message>
    <message>
        <source>区間ごとの最大値</source>
        <translation>Peaks per interval</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>曲線</source>
        <translation>Law</translation>
    </message>
    <message>
        <source>リフト (mm)</source>
        <translation>Lift (mm)</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>表の点ごとの跳び (右側の値 − 左側の値)</source>
        <translation>Jumps at the table points (value on the right − value on the left)</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>速度の跳び (mm/°)</source>
        <translation>Velocity jump (mm/°)</translation>
    </message>
    <message>
        <source>加速度の跳び (mm/°²)</source>
        <translation>Acceleration jump (mm/°²)</translation>
    </message>
    <message>
        <source>リフトの跳び (mm)</source>
        <translation>Lift jump (mm)</translation>
    </message>
    <message>
        <source>変位曲線データがありません。</source>
        <translation>There is no displacement table.</translation>
    </message>
    <message>
        <source>問題はありません</source>
        <translation>No problems</translation>
    </message>
    <message>
        <source>問題 %1 件</source>
        <translation>Problems: %1</translation>
    </message>
    <message>
        <source>区間ごとの最大値 (毎秒の値は %1 rpm で)</source>
        <translation>Peaks per interval (per-second values at %1 rpm)</translation>
    </message>
    <message>
        <source>ファイルの [Motion] が壊れているか定義がありません: %1 (3-4-5次多項式として計算)</source>
        <translation>The file's [Motion] block is damaged or has no definition for %1 (computed as the 3-4-5 polynomial)</translation>
    </message>
    <message>
        <source>曲線の定義が使えません: %1: %2 (3-4-5次多項式として計算)</source>
        <translation>The law's definition cannot be used: %1: %2 (computed as the 3-4-5 polynomial)</translation>
    </message>
    <message>
        <source>連続性</source>
        <translation>Continuity</translation>
    </message>
    <message>
        <source>揺動角 (°)</source>
        <translation>Swing (°)</translation>
    </message>
    <message>
        <source>速度の跳び (deg/deg)</source>
        <translation>Velocity jump (deg/deg)</translation>
    </message>
    <message>
        <source>加速度の跳び (deg/deg²)</source>
        <translation>Acceleration jump (deg/deg²)</translation>
    </message>
    <message>
        <source>揺動角の跳び (°)</source>
        <translation>Swing jump (°)</translation>
    </message>
</context>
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
        <source>Lobrix&#x3000;&#x3000;Ver.1.7</source>
        <translation>Lobrix  Version 1.7</translation>
    </message>
    <message>
        <source>・［ファイル］メニュー［新規設定］コマンドで板カムのパラメータを設定
&#x3000;基礎円半径 … Rg，ローラ半径 … Rr，オフセット … c</source>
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
        <source>・基礎円中心付近をマウス左クリック・ドラッグすることにより，表示位&#x3000;  置を変更（ウィンドウの大きさを変えると，位置も変更される）</source>
        <translation>• Drag near the base circle&apos;s centre to move the
  drawing (resizing the window also moves it).</translation>
    </message>
    <message>
        <source>c &gt; 0: 従節の移動線がカム中心の右。
CW では上昇の圧力角が大きく、CCW では小さくなります
(c &lt; 0 はその逆)。</source>
        <translation>c &gt; 0: the follower's line of motion right of the cam centre.
Turning CW this raises the pressure angle of the rise,
turning CCW it lowers it (c &lt; 0 the other way round).</translation>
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
        <translation>Fill</translation>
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
    <message>
        <source>画像として保存</source>
        <translation>Save as Image</translation>
    </message>
    <message>
        <source>PNG ﾌｧｲﾙ (*.png)</source>
        <translation>PNG files (*.png)</translation>
    </message>
    <message>
        <source>SVG ﾌｧｲﾙ (*.svg)</source>
        <translation>SVG files (*.svg)</translation>
    </message>
    <message>
        <source>エクスポートの設定</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>許容誤差 [mm]</source>
        <translation>Tolerance [mm]</translation>
    </message>
    <message>
        <source>カッター半径 [mm]</source>
        <translation>Cutter radius [mm]</translation>
    </message>
    <message>
        <source>(0: 工具経路なし)</source>
        <translation>(0: no tool path)</translation>
    </message>
    <message>
        <source>アンダーカットを許す</source>
        <translation>Allow undercut</translation>
    </message>
    <message>
        <source>DXF・SVG の曲線:</source>
        <translation>Curves in the DXF and SVG:</translation>
    </message>
    <message>
        <source>接する円弧 (ポリライン)</source>
        <translation>Tangent arcs (polyline)</translation>
    </message>
    <message>
        <source>円弧と線分 (ARC・LINE)</source>
        <translation>Arcs and lines (ARC, LINE)</translation>
    </message>
    <message>
        <source>弦の折れ線 (従来)</source>
        <translation>Chords (as before)</translation>
    </message>
    <message>
        <source>動力学設定</source>
        <translation>Follower dynamics</translation>
    </message>
    <message>
        <source>従節の動力学を計算する</source>
        <translation>Compute the follower&apos;s dynamics</translation>
    </message>
    <message>
        <source>質量 m</source>
        <translation>Mass m</translation>
    </message>
    <message>
        <source>ばね定数 k</source>
        <translation>Spring rate k</translation>
    </message>
    <message>
        <source>初期荷重 F0</source>
        <translation>Preload F0</translation>
    </message>
    <message>
        <source>減衰比 ζ</source>
        <translation>Damping ratio ζ</translation>
    </message>
    <message>
        <source>外力 Fext</source>
        <translation>External load Fext</translation>
    </message>
    <message>
        <source>エクスポート</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>DXF ﾌｧｲﾙ (*.dxf)</source>
        <translation>DXF files (*.dxf)</translation>
    </message>
    <message>
        <source>CSV ﾌｧｲﾙ (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>WAV 音声 (*.wav)</source>
        <translation>WAV audio (*.wav)</translation>
    </message>
    <message>
        <source>条件…</source>
        <translation>Conditions…</translation>
    </message>
    <message>
        <source>板 (STEP, STL) [mm]</source>
        <translation>Plate (STEP, STL) [mm]</translation>
    </message>
    <message>
        <source>板厚</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>軸穴の直径 (0: なし)</source>
        <translation>Bore (0: none)</translation>
    </message>
    <message>
        <source>キー溝の幅, 深さ</source>
        <translation>Keyway width, depth</translation>
    </message>
    <message>
        <source>ハブの直径, 長さ</source>
        <translation>Hub diameter, length</translation>
    </message>
    <message>
        <source>STEP 立体 (*.stp)</source>
        <translation>STEP solid (*.stp)</translation>
    </message>
    <message>
        <source>STL メッシュ (*.stl)</source>
        <translation>STL mesh (*.stl)</translation>
    </message>
    <message>
        <source>従節</source>
        <translation>Follower</translation>
    </message>
    <message>
        <source>直動</source>
        <translation>Translating</translation>
    </message>
    <message>
        <source>揺動</source>
        <translation>Oscillating</translation>
    </message>
    <message>
        <source>揺動中心距離</source>
        <translation>Pivot distance</translation>
    </message>
    <message>
        <source>腕の長さ</source>
        <translation>Arm length</translation>
    </message>
    <message>
        <source>面のオフセット</source>
        <translation>Face offset</translation>
    </message>
    <message>
        <source>揺動中心の側</source>
        <translation>Pivot side</translation>
    </message>
    <message>
        <source>+1: 従節の下のカム面が揺動中心へ向かって動きます。
−1: 揺動中心から遠ざかる向きに動きます。</source>
        <translation>+1: the cam&apos;s surface under the follower moves toward the pivot.
−1: it moves away from the pivot.</translation>
    </message>
    <message>
        <source>揺動従節の動力学</source>
        <translation>Oscillating follower dynamics</translation>
    </message>
    <message>
        <source>慣性モーメント J</source>
        <translation>Moment of inertia J</translation>
    </message>
    <message>
        <source>ねじりばね定数 k</source>
        <translation>Torsion spring k</translation>
    </message>
    <message>
        <source>初期トルク T0</source>
        <translation>Preload torque T0</translation>
    </message>
    <message>
        <source>負荷トルク T_ext</source>
        <translation>Load torque T_ext</translation>
    </message>
    <message>
        <source>設計書</source>
        <translation>Design report</translation>
    </message>
    <message>
        <source>PDF ﾌｧｲﾙ (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>G コード (*.nc *.ngc *.gcode)</source>
        <translation>G-code (*.nc *.ngc *.gcode)</translation>
    </message>
    <message>
        <source>G コード (NC)</source>
        <translation>G-code (NC)</translation>
    </message>
    <message>
        <source>送り速度 [mm/min]</source>
        <translation>Feed [mm/min]</translation>
    </message>
    <message>
        <source>切込み深さ [mm]</source>
        <translation>Depth of cut [mm]</translation>
    </message>
    <message>
        <source>1 回の切込み [mm]</source>
        <translation>Step-down [mm]</translation>
    </message>
    <message>
        <source>(0: 一度に)</source>
        <translation>(0: one pass)</translation>
    </message>
    <message>
        <source>主軸回転数 [rpm]</source>
        <translation>Spindle speed [rpm]</translation>
    </message>
    <message>
        <source>安全高さ [mm]</source>
        <translation>Safe height [mm]</translation>
    </message>
    <message>
        <source>削り方:</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>ダウンカット (時計回り)</source>
        <translation>Climb (clockwise)</translation>
    </message>
    <message>
        <source>アップカット (反時計回り)</source>
        <translation>Conventional (counter-clockwise)</translation>
    </message>
    <message>
        <source>加工機:</source>
        <translation>Machine:</translation>
    </message>
    <message>
        <source>3 軸フライス盤</source>
        <translation>3-axis mill</translation>
    </message>
    <message>
        <source>ワイヤ放電加工機</source>
        <translation>Wire EDM</translation>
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
    <name>Figure</name>
    <message>
        <source>なし (動力学設定なし)</source>
        <translation>none (no dynamics set)</translation>
    </message>
    <message>
        <source>%1 N、最小 %2 N</source>
        <translation>%1 N, min %2 N</translation>
    </message>
    <message>
        <source>%1° (上限 ±%2°)</source>
        <translation>%1° (limit ±%2°)</translation>
    </message>
    <message>
        <source>%1、∞あり</source>
        <translation>%1, with ∞</translation>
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
    <message>
        <source>3-4-5次多項式</source>
        <translation>3-4-5 polynomial</translation>
    </message>
    <message>
        <source>4-5-6-7次多項式</source>
        <translation>4-5-6-7 polynomial</translation>
    </message>
    <message>
        <source>多項式 (条件指定)</source>
        <translation>Polynomial (conditions)</translation>
    </message>
    <message>
        <source>スプライン (点列)</source>
        <translation>Spline through points</translation>
    </message>
</context>
<context>
    <name>Material</name>
    <message>
        <source>炭素鋼</source>
        <translation>Carbon steel</translation>
    </message>
    <message>
        <source>ずぶ焼入れ鋼</source>
        <translation>Through-hardened steel</translation>
    </message>
    <message>
        <source>浸炭焼入れ鋼</source>
        <translation>Case-hardened steel</translation>
    </message>
    <message>
        <source>ねずみ鋳鉄</source>
        <translation>Grey cast iron</translation>
    </message>
    <message>
        <source>球状黒鉛鋳鉄</source>
        <translation>Ductile iron</translation>
    </message>
    <message>
        <source>りん青銅</source>
        <translation>Phosphor bronze</translation>
    </message>
    <message>
        <source>アルミニウム合金</source>
        <translation>Aluminium alloy</translation>
    </message>
    <message>
        <source>ポリアセタール (POM)</source>
        <translation>POM (acetal)</translation>
    </message>
    <message>
        <source>ナイロン 6 (PA6)</source>
        <translation>PA6 (nylon 6)</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>寸法決定...</source>
        <translation>Si&amp;ze the cam...</translation>
    </message>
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
        <translation>&amp;Recent files</translation>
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
        <translation>&amp;Displacement table...</translation>
    </message>
    <message>
        <source>回転(&amp;R)</source>
        <translation>&amp;Rotation</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>ｺﾏ送り</source>
        <translation>Step &amp;forward</translation>
    </message>
    <message>
        <source>逆ｺﾏ送り</source>
        <translation>Step &amp;back</translation>
    </message>
    <message>
        <source>角度設定...</source>
        <translation>&amp;Angle...</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>表示設定...</source>
        <translation>&amp;Display...</translation>
    </message>
    <message>
        <source>色の設定...</source>
        <translation>&amp;Colors...</translation>
    </message>
    <message>
        <source>音の設定...</source>
        <translation>&amp;Sound...</translation>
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
        <translation>&amp;Diagram curves</translation>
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
    <message>
        <source>エクスポート(&amp;E)...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>画像として保存(&amp;I)...</source>
        <translation>Save as &amp;Image...</translation>
    </message>
    <message>
        <source>動力学設定...</source>
        <translation>&amp;Follower dynamics...</translation>
    </message>
    <message>
        <source>設計チェック(&amp;K)</source>
        <translation>Design chec&amp;k</translation>
    </message>
    <message>
        <source>躍度(&amp;J)</source>
        <translation>&amp;Jerk</translation>
    </message>
    <message>
        <source>圧力角(&amp;P)</source>
        <translation>&amp;Pressure angle</translation>
    </message>
    <message>
        <source>接触力(&amp;F)</source>
        <translation>Contact &amp;force</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>カム設定...</source>
        <translation>&amp;Cam parameters...</translation>
    </message>
    <message>
        <source>元に戻す: %1</source>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <source>やり直し: %1</source>
        <translation>&amp;Redo: %1</translation>
    </message>
    <message>
        <source>接触応力設定...</source>
        <translation>Contact &amp;stress...</translation>
    </message>
    <message>
        <source>応力で色分け(&amp;R)</source>
        <translation>St&amp;ress colours</translation>
    </message>
    <message>
        <source>グラフ(&amp;G)</source>
        <translation>P&amp;lots</translation>
    </message>
    <message>
        <source>設計書(&amp;D)...</source>
        <translation>&amp;Design report...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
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
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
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
    <message>
        <source>ディスクの空き容量が足りません。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>ディスクの使用量の制限を超えています。</source>
        <translation>The disk quota is exceeded.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>書き込みが許可されていません。</source>
        <translation>Writing is not permitted.</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです。</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>フォルダーがありません。</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>同じ名前のフォルダーがあります。</source>
        <translation>A folder of the same name exists.</translation>
    </message>
    <message>
        <source>入出力エラーが起きました。</source>
        <translation>An input/output error occurred.</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message>
        <source>シンボリックリンクが循環しています。</source>
        <translation>The symbolic links form a loop.</translation>
    </message>
    <message>
        <source>システムのエラー: %1</source>
        <translation>System error: %1</translation>
    </message>
    <message>
        <source>設定を保存できません。</source>
        <translation>Cannot save the settings.</translation>
    </message>
    <message>
        <source>ファイルを作成できません。リンク先のフォルダーがありません。</source>
        <translation>Cannot create the file. The link&apos;s target folder does not exist.</translation>
    </message>
    <message>
        <source>ファイルに書き込めません。</source>
        <translation>Cannot write the file.</translation>
    </message>
    <message>
        <source>画像を保存できません: ファイル名の拡張子を .png か .svg にしてください。</source>
        <translation>Cannot save the image: give the file name the extension .png or .svg.</translation>
    </message>
    <message>
        <source>エクスポートできません: 変位曲線データがありません。</source>
        <translation>Cannot export: there is no displacement table.</translation>
    </message>
    <message>
        <source>エクスポートできません: このオフセットではカムの輪郭ができません (|c| が Rg + Rr 以上)。</source>
        <translation>Cannot export: this offset gives the cam no contour (|c| is not less than Rg + Rr).</translation>
    </message>
    <message>
        <source>エクスポートできません: 許容誤差は %1 mm から %2 mm の間にしてください。</source>
        <translation>Cannot export: the tolerance must be from %1 mm to %2 mm.</translation>
    </message>
    <message>
        <source>エクスポートできません: カッター半径は 0 mm 以上にしてください。</source>
        <translation>Cannot export: the cutter radius must be 0 mm or more.</translation>
    </message>
    <message>
        <source>エクスポートできません: カッター半径 %1 mm が凹部の最小曲率半径 %2 mm (θ = %3°) より大きく、工具がカムを削り込みます。</source>
        <translation>Cannot export: the cutter radius %1 mm is larger than the smallest concave radius of curvature %2 mm (θ = %3°), so the tool would cut into the cam.</translation>
    </message>
    <message>
        <source>エクスポートできません: θ = %1° のリフト %2 mm は大きすぎます (カムの寸法は %3 mm まで)。</source>
        <translation>Cannot export: the lift %2 mm at θ = %1° is too large (no cam is larger than %3 mm).</translation>
    </message>
    <message>
        <source>エクスポートできません: %1 = %2 mm は大きすぎます (カムの寸法は %3 mm まで)。</source>
        <translation>Cannot export: %1 = %2 mm is too large (no cam is larger than %3 mm).</translation>
    </message>
    <message>
        <source>エクスポートできません: 許容誤差 %1 mm では曲線の頂点が %2 個を超えます。許容誤差を %3 mm 以上にしてください。</source>
        <translation>Cannot export: at the tolerance %1 mm a curve needs more than %2 vertices. Make the tolerance %3 mm or more.</translation>
    </message>
    <message>
        <source>エクスポートできません: 許容誤差 %1 mm では曲線の頂点が %2 個を超え、%3 mm でも収まりません。</source>
        <translation>Cannot export: at the tolerance %1 mm a curve needs more than %2 vertices, and still does at %3 mm.</translation>
    </message>
    <message>
        <source>エクスポートできません: θ = %1 にアンダーカットがあり、従節が設計どおりに輪郭をたどれず、輪郭が自己交差します。カッターが実際に残す輪郭を書き出すには、エクスポートの設定で「アンダーカットを許す」を選んでください。</source>
        <translation>Cannot export: the cam has an undercut at θ = %1, where the follower cannot follow the contour as designed and the contour crosses itself. To write the outline a cutter actually leaves, tick “Allow undercut” in the export settings.</translation>
    </message>
    <message>
        <source>θ = %1 のアンダーカットのため、設計どおりの輪郭ではなく、カッターが実際に残す輪郭 (内側の包絡線、ループを除いたもの) を書き出しました。</source>
        <translation>Because of the undercut at θ = %1, the file holds the outline a cutter actually leaves (the inner envelope with its loops removed), not the designed contour.</translation>
    </message>
    <message>
        <source>質量は 0 kg より大きい値を入力してください。</source>
        <translation>Please enter a mass greater than 0 kg.</translation>
    </message>
    <message>
        <source>減衰比は 0 以上 1 未満の値を入力してください。</source>
        <translation>Please enter a damping ratio of at least 0 and less than 1.</translation>
    </message>
    <message>
        <source>サンプリング周波数 %1 Hz では音を出せません (%2〜%3 Hz)。音を出さずに動かします。</source>
        <translation>Cannot play sound at a sampling rate of %1 Hz (%2 to %3 Hz). Running without sound.</translation>
    </message>
    <message>
        <source>音声出力を開けません (サンプリング周波数 %1 Hz)。音を出さずに動かします。</source>
        <translation>Cannot open the audio output (sampling rate %1 Hz). Running without sound.</translation>
    </message>
    <message>
        <source>表が大きすぎてメモリーに収まりません。</source>
        <translation>The table is too large for memory.</translation>
    </message>
    <message>
        <source>基礎円半径 Rg</source>
        <translation>base-circle radius Rg</translation>
    </message>
    <message>
        <source>ローラ半径 Rr</source>
        <translation>roller radius Rr</translation>
    </message>
    <message>
        <source>オフセット c</source>
        <translation>offset c</translation>
    </message>
    <message>
        <source>リンク長</source>
        <translation>stem length</translation>
    </message>
    <message>
        <source>カムの角度</source>
        <translation>cam angle</translation>
    </message>
    <message>
        <source>回転速度</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>angle</translation>
    </message>
    <message>
        <source>リフト</source>
        <translation>lift</translation>
    </message>
    <message>
        <source>曲線の種類</source>
        <translation>law code</translation>
    </message>
    <message>
        <source>表の行数</source>
        <translation>the row count</translation>
    </message>
    <message>
        <source>色 %1</source>
        <translation>colour %1</translation>
    </message>
    <message>
        <source>回転方向</source>
        <translation>direction flag</translation>
    </message>
    <message>
        <source>値</source>
        <translation>value</translation>
    </message>
    <message>
        <source>%1 (%2 番目の値)</source>
        <translation>value %2 (%1)</translation>
    </message>
    <message>
        <source>行 %1: Lobrix のカムファイルではありません (&quot;Lobrix&quot; で始まっていません)。</source>
        <translation>Line %1: not a Lobrix cam file: it does not start with &quot;Lobrix&quot;.</translation>
    </message>
    <message>
        <source>行 %1: パラメータの行の前でファイルが終わっています。</source>
        <translation>Line %1: the file ends before the parameter line.</translation>
    </message>
    <message>
        <source>行 %1: 表の行数の前でファイルが終わっています。</source>
        <translation>Line %1: the file ends before the row count.</translation>
    </message>
    <message>
        <source>行 %1: 表の行数 %2 のうち %3 行でファイルが終わっています。</source>
        <translation>Line %1: the file ends after %3 of the %2 table rows the count announces.</translation>
    </message>
    <message>
        <source>行 %1: %2が数値ではありません。</source>
        <translation>Line %1: %2 is not a number.</translation>
    </message>
    <message>
        <source>行 %1: %2がありません。</source>
        <translation>Line %1: %2 is missing.</translation>
    </message>
    <message>
        <source>行 %1: %2が有限の数値ではありません。</source>
        <translation>Line %1: %2 is not a finite number.</translation>
    </message>
    <message>
        <source>行 %1: 表の行数が負です。</source>
        <translation>Line %1: the row count is negative.</translation>
    </message>
    <message>
        <source>行 %1: 行が %2 MiB より長く、カムファイルではありません。</source>
        <translation>Line %1: the line is longer than %2 MiB: not a cam file.</translation>
    </message>
    <message>
        <source>保存しました: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>エクスポートしました: %1</source>
        <translation>Exported: %1</translation>
    </message>
    <message>
        <source>基礎円半径 Rg は 0 mm より大きい値を入力してください。</source>
        <translation>Please enter a base radius Rg greater than 0 mm.</translation>
    </message>
    <message>
        <source>ローラ半径 Rr は 0 mm 以上の値を入力してください (0 は刃状従節)。</source>
        <translation>Please enter a roller radius Rr of 0 mm or more (0 is a knife edge).</translation>
    </message>
    <message>
        <source>オフセット c は -%1 mm より大きく %1 mm より小さい値を入力してください (Rg + Rr = %1 mm)。</source>
        <translation>Please enter an offset c greater than -%1 mm and less than %1 mm (Rg + Rr = %1 mm).</translation>
    </message>
    <message>
        <source>材料は E (GPa, 0 より大), ν (0 以上 0.5 未満), 許容応力 (MPa, 0 より大) をコンマで区切って入力してください。</source>
        <translation>Enter a material as E (GPa, more than 0), ν (0 or more, less than 0.5) and the allowable stress (MPa, more than 0), separated by commas.</translation>
    </message>
    <message>
        <source>エクスポートできません: ファイル名の拡張子を .dxf, .svg, .csv, .wav, .stp, .step, .stl のいずれかにしてください。</source>
        <translation>Cannot export: give the file name the extension .dxf, .svg, .csv, .wav, .stp, .step or .stl.</translation>
    </message>
    <message>
        <source>エクスポートできません: 板厚は 0 mm より大きく、板の各値は %1 mm までにしてください。</source>
        <translation>Cannot export: the plate's thickness must be above 0 mm and each of its values at most %1 mm.</translation>
    </message>
    <message>
        <source>エクスポートできません: 軸穴の直径 %1 mm が輪郭に届きます (%2 mm まで)。</source>
        <translation>Cannot export: the bore of %1 mm reaches the contour (at most %2 mm).</translation>
    </message>
    <message>
        <source>エクスポートできません: 幅 %1 mm のキー溝には、それより大きい軸穴が要ります (軸穴の直径 %2 mm)。</source>
        <translation>Cannot export: a keyway %1 mm wide needs a bore wider than it (the bore is %2 mm).</translation>
    </message>
    <message>
        <source>エクスポートできません: キー溝の深さ %1 mm は材料より深くなります (%2 mm まで)。</source>
        <translation>Cannot export: the keyway depth of %1 mm is deeper than the material (at most %2 mm).</translation>
    </message>
    <message>
        <source>エクスポートできません: ハブの直径 %1 mm では軸穴とキー溝が収まりません (%2 mm 以上)。</source>
        <translation>Cannot export: a hub of %1 mm diameter does not hold the bore and keyway (at least %2 mm).</translation>
    </message>
    <message>
        <source>エクスポートできません: ハブの直径 %1 mm が輪郭に届きます (%2 mm まで)。</source>
        <translation>Cannot export: the hub of %1 mm diameter reaches the contour (at most %2 mm).</translation>
    </message>
    <message>
        <source>エクスポートできません: この輪郭から有効な板の立体を作れませんでした。</source>
        <translation>Cannot export: no valid solid plate could be made of this contour.</translation>
    </message>
    <message>
        <source>エクスポートできません: 立体のモジュールを読み込めませんでした: %1</source>
        <translation>Cannot export: the solid module could not be loaded: %1</translation>
    </message>
    <message>
        <source>板厚は 0 mm より大きくしてください。</source>
        <translation>Enter a plate thickness above 0 mm.</translation>
    </message>
    <message>
        <source>キー溝には幅と深さの両方を入れてください (なしは 0 と 0)。</source>
        <translation>Give the keyway both a width and a depth (0 and 0 for none).</translation>
    </message>
    <message>
        <source>ハブには直径と長さの両方を入れてください (なしは 0 と 0)。</source>
        <translation>Give the hub both a diameter and a length (0 and 0 for none).</translation>
    </message>
    <message>
        <source>揺動中心距離 a は 0 mm より大きい値を入力してください。</source>
        <translation>Please enter a pivot distance a greater than 0 mm.</translation>
    </message>
    <message>
        <source>腕の長さ L は 0 mm より大きい値を入力してください。</source>
        <translation>Please enter an arm length L greater than 0 mm.</translation>
    </message>
    <message>
        <source>面のオフセット e は有限の値を入力してください。</source>
        <translation>Please enter a finite face offset e.</translation>
    </message>
    <message>
        <source>Rg + e = %1 mm は 0 mm より大きく揺動中心距離 a = %2 mm より小さくしてください (面が基礎円に接しません)。</source>
        <translation>Rg + e = %1 mm must be greater than 0 mm and less than the pivot distance a = %2 mm (the face cannot touch the base circle).</translation>
    </message>
    <message>
        <source>Rg + Rr = %1 mm は |a − L| = %2 mm より大きく a + L = %3 mm より小さくしてください (腕が基礎円に届きません)。</source>
        <translation>Rg + Rr = %1 mm must be greater than |a − L| = %2 mm and less than a + L = %3 mm (the arm cannot reach the base circle).</translation>
    </message>
    <message>
        <source>揺動角 %1° で腕の角度が %2° になり、0° から %3° の範囲を外れます。</source>
        <translation>The swing %1° turns the arm to %2°, outside 0° to %3°.</translation>
    </message>
    <message>
        <source>慣性モーメントは 0 kg·m² より大きい値を入力してください。</source>
        <translation>Please enter a moment of inertia greater than 0 kg·m².</translation>
    </message>
    <message>
        <source>グラフと設計書のモジュールを読み込めません。</source>
        <translation>The module of the plots and the design report cannot be loaded.</translation>
    </message>
    <message>
        <source>設計書を書き込めません。元のファイルは変更されていません。</source>
        <translation>The design report could not be written. The old file is unchanged.</translation>
    </message>
    <message>
        <source>G コードを書き出せません: カッター半径 %1 mm では工具経路がありません。0 mm より大きくしてください。</source>
        <translation>Cannot write the G-code: a cutter radius of %1 mm gives no cutter path. Make it above 0 mm.</translation>
    </message>
    <message>
        <source>G コードを書き出せません: 送り速度 %1 mm/min は 0 mm/min より大きくしてください。</source>
        <translation>Cannot write the G-code: the feed of %1 mm/min must be above 0 mm/min.</translation>
    </message>
    <message>
        <source>G コードを書き出せません: 主軸回転数 %1 rpm は 0 rpm 以上にしてください。</source>
        <translation>Cannot write the G-code: the spindle speed of %1 rpm must be at least 0 rpm.</translation>
    </message>
    <message>
        <source>G コードを書き出せません: 安全高さ %1 mm は 0 mm より大きく %2 mm までにしてください。</source>
        <translation>Cannot write the G-code: the safe height of %1 mm must be above 0 mm and at most %2 mm.</translation>
    </message>
    <message>
        <source>G コードを書き出せません: 切込み深さ %1 mm を 1 回 %2 mm ずつでは %3 回を超えます (深さは %4 mm まで)。</source>
        <translation>Cannot write the G-code: a depth of %1 mm in step-downs of %2 mm takes more than %3 passes (the depth at most %4 mm).</translation>
    </message>
</context>
<context>
    <name>Stress</name>
    <message>
        <source>ユーザー定義 (E %1 GPa、ν %2、許容 %3 MPa)</source>
        <translation>user-defined (E %1 GPa, ν %2, allowable %3 MPa)</translation>
    </message>
    <message>
        <source>接触応力: ナイフエッジでは計算しません (接触幅 0、理論上は無限大)</source>
        <translation>Contact stress: none for a knife edge (a contact of no width, infinite in theory)</translation>
    </message>
    <message>
        <source>接触応力: 接触力が必要です (動力学設定で従動節の動力学を設定)</source>
        <translation>Contact stress: the contact force is needed (set the follower dynamics)</translation>
    </message>
    <message>
        <source>ファイルの [Stress] が壊れています: 接触応力は未設定</source>
        <translation>The file&apos;s [Stress] block is damaged: no contact stress set</translation>
    </message>
    <message>
        <source>接触応力 (点接触) 最大 %1、許容 %2、安全率 %3</source>
        <translation>Contact stress (point contact) max %1, allowable %2, safety factor %3</translation>
    </message>
    <message>
        <source>接触応力 (線接触) 最大 %1、許容 %2、安全率 %3</source>
        <translation>Contact stress (line contact) max %1, allowable %2, safety factor %3</translation>
    </message>
    <message>
        <source>許容応力を超える %1</source>
        <translation>Over the allowable stress at %1</translation>
    </message>
    <message>
        <source>許容応力を超える範囲なし</source>
        <translation>Nowhere over the allowable stress</translation>
    </message>
    <message>
        <source>接触部の半幅 最大 %1</source>
        <translation>Contact half-width max %1</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>カム %1、従動節 %2、面幅 %3、クラウン半径 %4</source>
        <translation>Cam %1, follower %2, face width %3, crown radius %4</translation>
    </message>
    <message>
        <source>接触応力が許容 %1 を超える %2</source>
        <translation>Contact stress over the allowable %1 at %2</translation>
    </message>
    <message>
        <source>接触応力設定</source>
        <translation>Contact stress</translation>
    </message>
    <message>
        <source>接触応力を計算する(&amp;S)</source>
        <translation>Compute the contact &amp;stress</translation>
    </message>
    <message>
        <source>面幅(&amp;W):</source>
        <translation>Face &amp;width:</translation>
    </message>
    <message>
        <source>カムの材料(&amp;C):</source>
        <translation>&amp;Cam material:</translation>
    </message>
    <message>
        <source>ローラ (従動節) の材料(&amp;R):</source>
        <translation>&amp;Roller (follower) material:</translation>
    </message>
    <message>
        <source>0 mm (円筒ローラ)</source>
        <translation>0 mm (cylindrical roller)</translation>
    </message>
    <message>
        <source>クラウン半径(&amp;K):</source>
        <translation>Crown radius (&amp;K):</translation>
    </message>
    <message>
        <source>接触力は動力学設定の値から計算します。</source>
        <translation>The contact force comes from the follower dynamics.</translation>
    </message>
    <message>
        <source>ユーザー定義</source>
        <translation>User-defined</translation>
    </message>
    <message>
        <source>E (GPa), ν, 許容応力 (MPa):</source>
        <translation>E (GPa), ν, allowable (MPa):</translation>
    </message>
    <message>
        <source>接触応力</source>
        <translation>Contact stress</translation>
    </message>
    <message>
        <source>許容 %1</source>
        <translation>allowable %1</translation>
    </message>
    <message>
        <source>最大 %1</source>
        <translation>max %1</translation>
    </message>
</context>
<context>
    <name>Sizing</name>
    <message>
        <source>オフセット c</source>
        <translation>offset c</translation>
    </message>
    <message>
        <source>c の範囲を指定</source>
        <translation>c within</translation>
    </message>
    <message>
        <source>c の下限は上限以下にしてください。</source>
        <translation>Make the lower end of c no more than its upper end.</translation>
    </message>
    <message>
        <source>平面従節ではオフセットは輪郭を変えません</source>
        <translation>The offset does not change a flat-faced cam</translation>
    </message>
    <message>
        <source>オフセット c も求めると、c に対する図を示します</source>
        <translation>With the offset c searched too, the chart against c shows here</translation>
    </message>
    <message>
        <source>圧力角 (上昇)</source>
        <translation>pressure angle (rise)</translation>
    </message>
    <message>
        <source>圧力角 (下降)</source>
        <translation>pressure angle (return)</translation>
    </message>
    <message>
        <source>ピッチ曲線の曲率半径</source>
        <translation>radius of the pitch curve</translation>
    </message>
    <message>
        <source>アンダーカット</source>
        <translation>undercut</translation>
    </message>
    <message>
        <source>尖り</source>
        <translation>cusp</translation>
    </message>
    <message>
        <source>平面従節の幅</source>
        <translation>face width</translation>
    </message>
    <message>
        <source>輪郭なし (オフセット過大)</source>
        <translation>no contour (offset too large)</translation>
    </message>
    <message>
        <source>範囲の下限</source>
        <translation>the range&apos;s lower end</translation>
    </message>
    <message>
        <source>寸法決定</source>
        <translation>Size the cam</translation>
    </message>
    <message>
        <source>下降を別に指定</source>
        <translation>separate for the return</translation>
    </message>
    <message>
        <source>面の幅を制限</source>
        <translation>limit the face width</translation>
    </message>
    <message>
        <source>揺動腕が基礎円に届かない</source>
        <translation>the arm cannot reach the base circle</translation>
    </message>
    <message>
        <source>旋回中心距離 a も求める</source>
        <translation>also find the pivot distance a</translation>
    </message>
    <message>
        <source>a の範囲を指定</source>
        <translation>a within</translation>
    </message>
    <message>
        <source>a の下限は上限以下にしてください。</source>
        <translation>The smallest a must not be more than the largest.</translation>
    </message>
    <message>
        <source>旋回中心距離 a</source>
        <translation>pivot distance a</translation>
    </message>
    <message>
        <source>旋回中心距離 a も求めると、a に対する図を示します</source>
        <translation>With the pivot distance a searched too, the chart against a shows here</translation>
    </message>
    <message>
        <source>オフセット c も求める (正負とも)</source>
        <translation>also find the offset c (both signs)</translation>
    </message>
    <message>
        <source>制限</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>圧力角の上限 (上昇):</source>
        <translation>Pressure angle limit (rise):</translation>
    </message>
    <message>
        <source>圧力角の上限 (下降):</source>
        <translation>Pressure angle limit (return):</translation>
    </message>
    <message>
        <source>最小ピッチ曲率半径 ≥</source>
        <translation>Smallest pitch radius ≥</translation>
    </message>
    <message>
        <source>平面従節の幅:</source>
        <translation>Face width:</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>基礎円半径 Rg の下限:</source>
        <translation>Base circle Rg from:</translation>
    </message>
    <message>
        <source>基礎円半径 Rg の上限:</source>
        <translation>Base circle Rg up to:</translation>
    </message>
    <message>
        <source>計算</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>変位曲線が空か不正なため、寸法を決められません。</source>
        <translation>The displacement table is empty or faulty: there is nothing to size.</translation>
    </message>
    <message>
        <source>Rg の下限は上限より小さくしてください。</source>
        <translation>Make the lower end of Rg less than its upper end.</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>at</translation>
    </message>
    <message>
        <source>最小の基礎円半径 Rg</source>
        <translation>Smallest base circle Rg</translation>
    </message>
    <message>
        <source>決め手</source>
        <translation>Binding</translation>
    </message>
    <message>
        <source>範囲内に制限を満たす設計はありません</source>
        <translation>No design in the range meets the limits</translation>
    </message>
    <message>
        <source>満たせない制限</source>
        <translation>Limit that cannot be met</translation>
    </message>
    <message>
        <source>上昇</source>
        <translation>rise</translation>
    </message>
    <message>
        <source>下降</source>
        <translation>return</translation>
    </message>
    <message>
        <source>最小輪郭曲率半径</source>
        <translation>smallest contour radius</translation>
    </message>
    <message>
        <source>最小ピッチ曲率半径</source>
        <translation>smallest pitch radius</translation>
    </message>
    <message>
        <source>最大圧力角</source>
        <translation>Largest pressure angle</translation>
    </message>
    <message>
        <source>輪郭曲率半径</source>
        <translation>Contour radius</translation>
    </message>
    <message>
        <source>ピッチ曲率半径</source>
        <translation>Pitch radius</translation>
    </message>
    <message>
        <source>圧力角の上限 (上昇)</source>
        <translation>limit (rise)</translation>
    </message>
    <message>
        <source>圧力角の上限 (下降)</source>
        <translation>limit (return)</translation>
    </message>
    <message>
        <source>曲率半径の下限</source>
        <translation>radius limit</translation>
    </message>
    <message>
        <source>最適値</source>
        <translation>optimum</translation>
    </message>
    <message>
        <source>基礎円半径 Rg</source>
        <translation>Base circle Rg</translation>
    </message>
</context>
<context>
    <name>Plots</name>
    <message>
        <source>θ [°]</source>
        <translation>θ [°]</translation>
    </message>
    <message>
        <source>接触応力</source>
        <translation>Contact stress</translation>
    </message>
    <message>
        <source>許容 %1</source>
        <translation>limit %1</translation>
    </message>
    <message>
        <source>無限大</source>
        <translation>Infinite</translation>
    </message>
    <message>
        <source>全体表示</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>画像として保存...</source>
        <translation>Save as image...</translation>
    </message>
    <message>
        <source>0 N</source>
        <translation>0 N</translation>
    </message>
    <message>
        <source>2 × Rr %1</source>
        <translation>2 × Rr %1</translation>
    </message>
    <message>
        <source>Rr %1</source>
        <translation>Rr %1</translation>
    </message>
    <message>
        <source>ピッチ曲線</source>
        <translation>pitch curve</translation>
    </message>
    <message>
        <source>上限 +%1</source>
        <translation>limit +%1</translation>
    </message>
    <message>
        <source>上限 −%1</source>
        <translation>limit −%1</translation>
    </message>
    <message>
        <source>加速度</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>圧力角</source>
        <translation>Pressure angle</translation>
    </message>
    <message>
        <source>変位</source>
        <translation>Lift</translation>
    </message>
    <message>
        <source>接触力</source>
        <translation>Contact force</translation>
    </message>
    <message>
        <source>曲率半径</source>
        <translation>Radius of curvature</translation>
    </message>
    <message>
        <source>躍度</source>
        <translation>Jerk</translation>
    </message>
    <message>
        <source>輪郭</source>
        <translation>contour</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Velocity</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>揺動平面従動節</source>
        <translation>Oscillating flat-faced follower</translation>
    </message>
    <message>
        <source>揺動ローラ従動節</source>
        <translation>Oscillating roller follower</translation>
    </message>
    <message>
        <source>揺動ナイフエッジ従動節</source>
        <translation>Oscillating knife-edge follower</translation>
    </message>
    <message>
        <source>揺動中心距離 a</source>
        <translation>Pivot distance a</translation>
    </message>
    <message>
        <source>腕の長さ L</source>
        <translation>Arm length L</translation>
    </message>
    <message>
        <source>面のオフセット e</source>
        <translation>Face offset e</translation>
    </message>
    <message>
        <source>揺動中心の側</source>
        <translation>Pivot side</translation>
    </message>
    <message>
        <source>揺動角の単位</source>
        <translation>Swing unit</translation>
    </message>
    <message>
        <source>慣性モーメント J</source>
        <translation>Moment of inertia J</translation>
    </message>
    <message>
        <source>ねじりばね定数 k</source>
        <translation>Torsion spring rate k</translation>
    </message>
    <message>
        <source>初期トルク T0</source>
        <translation>Preload torque T0</translation>
    </message>
    <message>
        <source>外部トルク</source>
        <translation>External torque</translation>
    </message>
    <message>
        <source>揺動角 [°]</source>
        <translation>Swing [°]</translation>
    </message>
    <message>
        <source>接触応力</source>
        <translation>Contact stress</translation>
    </message>
    <message>
        <source>%1 / %2 ページ</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>θ = 0°</source>
        <translation>θ = 0°</translation>
    </message>
    <message>
        <source>時計回り (CW)</source>
        <translation>clockwise (CW)</translation>
    </message>
    <message>
        <source>反時計回り (CCW)</source>
        <translation>counter-clockwise (CCW)</translation>
    </message>
    <message>
        <source>平面従動節</source>
        <translation>flat-faced follower</translation>
    </message>
    <message>
        <source>ローラ従動節</source>
        <translation>roller follower</translation>
    </message>
    <message>
        <source>ナイフエッジ従動節</source>
        <translation>knife-edge follower</translation>
    </message>
    <message>
        <source>カム設計書</source>
        <translation>Cam design report</translation>
    </message>
    <message>
        <source>(無題)</source>
        <translation>(untitled)</translation>
    </message>
    <message>
        <source>設計ファイル</source>
        <translation>Design file</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>プログラム</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>単位</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>長さ mm、角度 °、力 N、回転数 rpm</source>
        <translation>length mm, angle °, force N, speed rpm</translation>
    </message>
    <message>
        <source>諸元</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>従節</source>
        <translation>Follower</translation>
    </message>
    <message>
        <source>基礎円半径 Rg</source>
        <translation>Base-circle radius Rg</translation>
    </message>
    <message>
        <source>ローラ半径 Rr</source>
        <translation>Roller radius Rr</translation>
    </message>
    <message>
        <source>オフセット c</source>
        <translation>Offset c</translation>
    </message>
    <message>
        <source>回転方向</source>
        <translation>Sense of rotation</translation>
    </message>
    <message>
        <source>回転数</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>計算刻み</source>
        <translation>Calculation step</translation>
    </message>
    <message>
        <source>従節の質量 m</source>
        <translation>Follower mass m</translation>
    </message>
    <message>
        <source>ばね定数 k</source>
        <translation>Spring rate k</translation>
    </message>
    <message>
        <source>初期荷重 F0</source>
        <translation>Preload F0</translation>
    </message>
    <message>
        <source>減衰比 ζ</source>
        <translation>Damping ratio ζ</translation>
    </message>
    <message>
        <source>外部荷重</source>
        <translation>External load</translation>
    </message>
    <message>
        <source>カム形状</source>
        <translation>Cam profile</translation>
    </message>
    <message>
        <source>縮尺 %1 (θ = 0° の位置、一点鎖線: 基礎円、破線: ピッチ曲線)</source>
        <translation>Scale %1 (at θ = 0°; dash-dot: base circle, dashed: pitch curve)</translation>
    </message>
    <message>
        <source>回転方向: %1</source>
        <translation>Sense of rotation: %1</translation>
    </message>
    <message>
        <source>変位表</source>
        <translation>Displacement table</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>角度 [°]</source>
        <translation>Angle [°]</translation>
    </message>
    <message>
        <source>変位 [mm]</source>
        <translation>Lift [mm]</translation>
    </message>
    <message>
        <source>曲線</source>
        <translation>Law</translation>
    </message>
    <message>
        <source>線図</source>
        <translation>Plots</translation>
    </message>
    <message>
        <source>区間 [°]</source>
        <translation>Interval [°]</translation>
    </message>
    <message>
        <source>最大速度 [%1]</source>
        <translation>Peak v [%1]</translation>
    </message>
    <message>
        <source>最大加速度 [%1]</source>
        <translation>Peak a [%1]</translation>
    </message>
    <message>
        <source>最大躍度 [%1]</source>
        <translation>Peak j [%1]</translation>
    </message>
    <message>
        <source>設計チェック</source>
        <translation>Design check</translation>
    </message>
</context>
<context>
    <name>Motion</name>
    <message>
        <source>区間 %1°–%2°、リフト %3–%4</source>
        <translation>Interval %1°–%2°, lift %3–%4</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>リフト</source>
        <translation>Lift</translation>
    </message>
    <message>
        <source>量</source>
        <translation>Of</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>At</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>隣に一致</source>
        <translation>Match neighbour</translation>
    </message>
    <message>
        <source>行を追加</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>行を削除</source>
        <translation>Delete row</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>CSV 読み込み…</source>
        <translation>Open CSV…</translation>
    </message>
    <message>
        <source>始点</source>
        <translation>start</translation>
    </message>
    <message>
        <source>終点</source>
        <translation>end</translation>
    </message>
    <message>
        <source>行 %1: 数値ではありません</source>
        <translation>Row %1: not a number</translation>
    </message>
    <message>
        <source>点の数: %1</source>
        <translation>Points: %1</translation>
    </message>
    <message>
        <source>次数: %1 (条件 %2 と両端のリフト)</source>
        <translation>Degree: %1 (%2 conditions and the lifts at both ends)</translation>
    </message>
    <message>
        <source>条件の数: %1</source>
        <translation>Conditions: %1</translation>
    </message>
    <message>
        <source>%1 行目が読めません (角度とリフトの二つの数)</source>
        <translation>Line %1 does not read (two numbers: angle and lift)</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>%1 を読めません</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>条件または点が多すぎます (%1)</source>
        <translation>Too many conditions or points (%1)</translation>
    </message>
    <message>
        <source>行 %1: 端のリフトは表が与えます</source>
        <translation>Row %1: the table gives the lift at the ends</translation>
    </message>
    <message>
        <source>行 %1 と %2: 同じ角度で同じ量を二度与えています</source>
        <translation>Rows %1 and %2 give the same quantity twice at one angle</translation>
    </message>
    <message>
        <source>この条件では多項式が一つに決まりません (特異)</source>
        <translation>These conditions do not fix one polynomial (singular)</translation>
    </message>
    <message>
        <source>行 %1: 隣に一致は区間の端だけです</source>
        <translation>Row %1: match the neighbour only at an end of the interval</translation>
    </message>
    <message>
        <source>行 %1: s, v, a, j のどれでもありません</source>
        <translation>Row %1: not s, v, a or j</translation>
    </message>
    <message>
        <source>行 %1: 角度が区間の外です</source>
        <translation>Row %1: the angle lies outside the interval</translation>
    </message>
    <message>
        <source>行 %1: 角度が前の行より小さい</source>
        <translation>Row %1: the angle is below the row before</translation>
    </message>
    <message>
        <source>行 %1 と %2: 角度が同じです</source>
        <translation>Rows %1 and %2 have the same angle</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>制限を満たす最小の基礎円半径とオフセットを求める
寸法決定</source>
        <translation>Find the smallest base circle and offset that meet the limits
Size the cam</translation>
    </message>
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
        <translation>Edit the cam&apos;s displacement table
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
        <translation>Set the cam&apos;s display colors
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
        <translation>Show the program&apos;s information, version and copyright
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
    <message>
        <source>ｶﾑの正確な輪郭を DXF, SVG, CSV で書き出す
ｴｸｽﾎﾟｰﾄ</source>
        <translation>Export the cam&apos;s exact contour as DXF, SVG or CSV
Export</translation>
    </message>
    <message>
        <source>ｳｨﾝﾄﾞｳの図を表示の大きさで PNG か SVG に保存
画像として保存</source>
        <translation>Save the window&apos;s drawing at its displayed size as PNG or SVG
Save as image</translation>
    </message>
    <message>
        <source>躍度線図の表示または非表示
躍度線図</source>
        <translation>Show or hide the jerk curve
Jerk</translation>
    </message>
    <message>
        <source>圧力角線図と上限の表示または非表示
圧力角線図</source>
        <translation>Show or hide the pressure angle curve and its limit
Pressure angle</translation>
    </message>
    <message>
        <source>設計チェックの表示または非表示
設計チェック</source>
        <translation>Show or hide the design check
Design check</translation>
    </message>
    <message>
        <source>接触力線図の表示または非表示
接触力線図</source>
        <translation>Show or hide the contact force curve
Contact force</translation>
    </message>
    <message>
        <source>従節の質量,ばね,減衰,外力の設定
動力学設定</source>
        <translation>Set the follower&apos;s mass, spring, damping and external load
Follower dynamics</translation>
    </message>
    <message>
        <source>直前の変更を元に戻す
元に戻す</source>
        <translation>Undo the last change of the design
Undo</translation>
    </message>
    <message>
        <source>元に戻した変更をやり直す
やり直し</source>
        <translation>Redo the change last undone
Redo</translation>
    </message>
    <message>
        <source>ｶﾑの基礎円半径,従節,ｵﾌｾｯﾄ,回転方向の変更
カム設定</source>
        <translation>Change the cam&apos;s base radius, follower, offset and direction
Cam parameters</translation>
    </message>
    <message>
        <source>接触の面幅,カムとローラの材料,クラウン半径の設定
接触応力設定</source>
        <translation>Set the contact&apos;s face width, the cam and roller materials and the crown radius
Contact stress</translation>
    </message>
    <message>
        <source>輪郭を接触応力で色分けして表示
応力で色分け</source>
        <translation>Colour the contour by its contact stress
Stress colours</translation>
    </message>
    <message>
        <source>グラフの表示または非表示
グラフ</source>
        <translation>Show or hide the plots
Plots</translation>
    </message>
    <message>
        <source>設計の図、諸元、変位表、線図、チェックを PDF に書き出す
設計書</source>
        <translation>Write the design&apos;s drawing, parameters, displacement table, plots and check as a PDF
Design report</translation>
    </message>
    <message>
        <source>設計書を印刷
印刷</source>
        <translation>Print the design report
Print</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Lobrix - ｶﾑ曲線図</source>
        <translation>Lobrix - Cam diagram</translation>
    </message>
    <message>
        <source>Lobrix - 設計チェック</source>
        <translation>Lobrix - Design check</translation>
    </message>
    <message>
        <source>Lobrix - グラフ</source>
        <translation>Lobrix - Plots</translation>
    </message>
</context>
</TS>
