<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>ByteProgress</name>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 分 %2 秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 時間 %2 分</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>全体 %1 / %2</source>
        <translation>total %1 / %2</translation>
    </message>
    <message>
        <source>残り %1</source>
        <translation>%1 left</translation>
    </message>
</context>
<context>
    <name>CheckResults</name>
    <message>
        <source>名前違い</source>
        <translation>Renamed</translation>
    </message>
    <message>
        <source>不一致</source>
        <translation>Mismatch</translation>
    </message>
    <message>
        <source>未計算</source>
        <translation>Not computed</translation>
    </message>
    <message>
        <source>ファイルなし</source>
        <translation>Missing</translation>
    </message>
    <message>
        <source>読めません</source>
        <translation>Unreadable</translation>
    </message>
    <message>
        <source>%1 ビット</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>同名のファイル: </source>
        <translation>File of that name: </translation>
    </message>
    <message>
        <source>読めません: </source>
        <translation>Unreadable: </translation>
    </message>
    <message>
        <source>その値: </source>
        <translation>Its value: </translation>
    </message>
    <message>
        <source>値はまだ計算されていません</source>
        <translation>Its value has not been computed yet</translation>
    </message>
    <message>
        <source> の値しかありません: </source>
        <translation> value only: </translation>
    </message>
</context>
<context>
    <name>CheckSummary</name>
    <message>
        <source>&#x3000;</source>
        <translation> — </translation>
    </message>
    <message>
        <source> ・ </source>
        <translation>, </translation>
    </message>
    <message>
        <source>リストにないファイル %1</source>
        <translation>not in the list %1</translation>
    </message>
    <message>
        <source>中止しました: %1 件中 %2 件を比較</source>
        <translation>Stopped: %2 of %1 compared</translation>
    </message>
    <message>
        <source>すべて OK</source>
        <translation>All OK</translation>
    </message>
    <message>
        <source>問題あり</source>
        <translation>Problems found</translation>
    </message>
    <message>
        <source>比較 %1 件: </source>
        <translation>Compared %1: </translation>
    </message>
    <message>
        <source>%1 件読み込みました (%2)</source>
        <translation>Read %1 (%2)</translation>
    </message>
    <message>
        <source>: ダイジェスト値が見つかりませんでした</source>
        <translation>: no digest values found</translation>
    </message>
    <message>
        <source> の値</source>
        <translation> value</translation>
    </message>
    <message>
        <source>%1 で検証</source>
        <translation>verified with %1</translation>
    </message>
    <message>
        <source>未対応のアルゴリズム (%1) %2 行</source>
        <translation>%2 lines of an algorithm not supported (%1)</translation>
    </message>
    <message>
        <source>未比較 %1</source>
        <translation>not compared %1</translation>
    </message>
    <message>
        <source>中止しました: %1 件中 %2 件を照合</source>
        <translation>Stopped: %2 of %1 verified</translation>
    </message>
    <message>
        <source>比較した行は OK</source>
        <translation>Compared rows OK</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>使い方は orvex --help で表示されます。</source>
        <translation>Try &apos;orvex --help&apos; for more information.</translation>
    </message>
    <message>
        <source>不明なオプションです: </source>
        <translation>unrecognized option: </translation>
    </message>
    <message>
        <source>--%1 は --%2 と共に使います</source>
        <translation>--%1 is only used with --%2</translation>
    </message>
    <message>
        <source>--check には検証するリストファイルを指定します</source>
        <translation>--check needs the list files to verify</translation>
    </message>
    <message>
        <source>--check と --update は同時に使えません</source>
        <translation>--check and --update cannot be used together</translation>
    </message>
    <message>
        <source>--update には更新するリストファイルを指定します</source>
        <translation>--update needs the list files to update</translation>
    </message>
    <message>
        <source>--tag は --check や --update と共には使えません</source>
        <translation>--tag cannot be used with --check or --update</translation>
    </message>
    <message>
        <source>--algorithm は --update と共には使えません</source>
        <translation>--algorithm cannot be used with --update</translation>
    </message>
    <message>
        <source>不明なアルゴリズムです: %1
使えるアルゴリズム: %2</source>
        <translation>unknown algorithm: %1
algorithms: %2</translation>
    </message>
    <message>
        <source>--no-window にはダイジェストを求めるパスを指定します</source>
        <translation>--no-window needs the paths to digest</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source> は既に存在します。
上書きしますか？</source>
        <translation> already exists.
Do you want to replace it?</translation>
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
        <source> は Shift-JIS で書けません。UTF-8 で保存しますか?</source>
        <translation> cannot be written in Shift-JIS. Save as UTF-8?</translation>
    </message>
</context>
<context>
    <name>Exception</name>
    <message>
        <source>通常のファイルではありません</source>
        <translation>It is not a regular file</translation>
    </message>
    <message>
        <source>ファイル %1 は開けません</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>ファイル %1 は読み込み中に変更されました</source>
        <translation>File %1 changed while it was read</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません</source>
        <translation>Cannot create file %1</translation>
    </message>
    <message>
        <source>ファイル %1 を作成できません。</source>
        <translation>Cannot create file %1. </translation>
    </message>
    <message>
        <source>リストのインデックスが範囲を超えています (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
</context>
<context>
    <name>FontNames</name>
    <message>
        <source>ＭＳ ゴシック</source>
        <translation>MS Gothic</translation>
    </message>
    <message>
        <source>ＭＳ Ｐゴシック</source>
        <translation>MS PGothic</translation>
    </message>
</context>
<context>
    <name>ListUpdate</name>
    <message>
        <source>%1 件追加</source>
        <translation>%1 added</translation>
    </message>
    <message>
        <source>変更</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>読めません</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>%1 %2 件 (%3)</source>
        <translation>%1 %2 (%3)</translation>
    </message>
    <message>
        <source>%1 行削除</source>
        <translation>%1 lines removed</translation>
    </message>
    <message>
        <source>読めずに追加しなかったファイル %1 件</source>
        <translation>%1 unreadable files not added</translation>
    </message>
    <message>
        <source>変化なし</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>変化あり</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>%1 を更新 (%2): %3</source>
        <translation>%1 updated (%2): %3</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsFile</name>
    <message>
        <source>リストにない</source>
        <translation>Not in list</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>合致したファイル</source>
        <translation>Matched file</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>同名のファイル</source>
        <translation>File of that name</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>Orvexの件</source>
        <translation>About Orvex</translation>
    </message>
    <message>
        <source>での報告です。</source>
        <translation>: a report.</translation>
    </message>
    <message>
        <source>このソフトは、フリーなソフトウェアです。
誰で自由に利用できます。
細かいことは、readme.txt を読んでください。

バグ報告は作者のサイトまで。
</source>
        <translation>This is free software.
Anyone may use it freely.
For the details, read readme.txt.

Report bugs on the author&apos;s site.
</translation>
    </message>
    <message>
        <source>ダイジェスト: </source>
        <translation>Digests: </translation>
    </message>
</context>
<context>
    <name>TAddHashValueForm</name>
    <message>
        <source>Orvex - 貼り付けて追加してください</source>
        <translation>Orvex - Paste Values to Add</translation>
    </message>
    <message>
        <source>値を含むテキスト</source>
        <translation>Text holding values</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>pasted</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source> 個追加されました。</source>
        <translation> added.</translation>
    </message>
    <message>
        <source>それらしい文字列は見あたりませんでした。</source>
        <translation>No digest values were found in the text.</translation>
    </message>
</context>
<context>
    <name>TConfigForm</name>
    <message>
        <source>Orvex - 設定</source>
        <translation>Orvex - Settings</translation>
    </message>
    <message>
        <source>設定の項目</source>
        <translation>Setting pages</translation>
    </message>
    <message>
        <source>全般</source>
        <translation>General</translation>
    </message>
    <message>
        <source>フォーム</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>値は小文字で出力</source>
        <translation>Write values in lower case</translation>
    </message>
    <message>
        <source>D&amp;&amp;Dで追加されたファイルは勝手に選択する</source>
        <translation>Select the files added by drag and drop</translation>
    </message>
    <message>
        <source>デフォルト</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>フォーム周り</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>フォームの位置とサイズを憶える</source>
        <translation>Remember window positions and sizes</translation>
    </message>
    <message>
        <source>この文字列はテスト用の文字列です</source>
        <translation>This is a sample text</translation>
    </message>
    <message>
        <source>フォント変更(&amp;F)</source>
        <translation>Change &amp;Font...</translation>
    </message>
    <message>
        <source>背景色変更(&amp;B)</source>
        <translation>Change &amp;Background...</translation>
    </message>
</context>
<context>
    <name>TFileListModel</name>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>タイプ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>タイムスタンプ</source>
        <translation>Time stamp</translation>
    </message>
</context>
<context>
    <name>TFontChooser</name>
    <message>
        <source>色(&amp;C):</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TGetHashValProcessingForm</name>
    <message>
        <source>処理中</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>進行状況</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>処理した件数</source>
        <translation>Rows processed</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>読んだバイト数</source>
        <translation>bytes read</translation>
    </message>
</context>
<context>
    <name>THashListForm</name>
    <message>
        <source>Orvex - リスト</source>
        <translation>Orvex - List</translation>
    </message>
    <message>
        <source>Orvex - 結果の保存</source>
        <translation>Orvex - Save Results</translation>
    </message>
    <message>
        <source>カンマ区切り(*.csv)</source>
        <translation>Comma-separated(*.csv)</translation>
    </message>
    <message>
        <source>カンマ区切り UTF-8(*.csv)</source>
        <translation>Comma-separated UTF-8(*.csv)</translation>
    </message>
    <message>
        <source>値の一覧</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>リストの値と比較の結果</source>
        <translation>The list&apos;s values and the comparison&apos;s results</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add...</translation>
    </message>
    <message>
        <source>比較(&amp;P)</source>
        <translation>Com&amp;pare</translation>
    </message>
    <message>
        <source>全選択(&amp;S)</source>
        <translation>&amp;Select All</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>全削除(&amp;E)</source>
        <translation>Delete A&amp;ll</translation>
    </message>
    <message>
        <source>結果を保存(&amp;R)...</source>
        <translation>Save &amp;Results...</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>選択アイテムを削除(&amp;D)</source>
        <translation>&amp;Delete Selected Items</translation>
    </message>
    <message>
        <source>リストで検証(&amp;V)...</source>
        <translation>&amp;Verify with List...</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>アイテムを全部消しますが、よろしいですか？</source>
        <translation>All items will be removed. Are you sure?</translation>
    </message>
    <message>
        <source>リストを更新(&amp;U)...</source>
        <translation>&amp;Update List...</translation>
    </message>
    <message>
        <source>クリップボードの値と比較(&amp;B)</source>
        <translation>Compare with the Clip&amp;board Value</translation>
    </message>
    <message>
        <source>クリップボードにダイジェストの値がありません</source>
        <translation>The clipboard holds no digest value</translation>
    </message>
    <message>
        <source>クリップボードの値: %1 (選択した %2 行のどれとも違います)</source>
        <translation>Clipboard value: %1 (unlike all %2 selected rows)</translation>
    </message>
    <message>
        <source>クリップボードの値: %1 (%2)</source>
        <translation>Clipboard value: %1 (%2)</translation>
    </message>
    <message>
        <source>%1 を更新できません: %2</source>
        <translation>Cannot update %1: %2</translation>
    </message>
</context>
<context>
    <name>THashListModel</name>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>合致したファイル</source>
        <translation>Matched file</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>ファイル一覧</source>
        <translation>File list</translation>
    </message>
    <message>
        <source>追加したファイルとその値</source>
        <translation>The files added and their values</translation>
    </message>
    <message>
        <source>ダイジェストの種類</source>
        <translation>Digest type</translation>
    </message>
    <message>
        <source>全選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>選択解除(&amp;D)</source>
        <translation>&amp;Deselect</translation>
    </message>
    <message>
        <source>全消去(&amp;C)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>実行(&amp;E)</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>選択したファイルの値</source>
        <translation>Value of the selected file</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ファイルを追加(&amp;A)...</source>
        <translation>&amp;Add Files...</translation>
    </message>
    <message>
        <source>フォルダーを追加(&amp;D)...</source>
        <translation>Add &amp;Folder...</translation>
    </message>
    <message>
        <source>リスト読み込み(&amp;L)</source>
        <translation>&amp;Load List</translation>
    </message>
    <message>
        <source>リストで検証(&amp;V)...</source>
        <translation>&amp;Verify with List...</translation>
    </message>
    <message>
        <source>リストを保存(&amp;S)</source>
        <translation>&amp;Save List</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>その他(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>リスト窓を表示(&amp;L)</source>
        <translation>Show &amp;List Window</translation>
    </message>
    <message>
        <source>エディットを表示(&amp;E)</source>
        <translation>Show &amp;Edit Box</translation>
    </message>
    <message>
        <source>グリッドを表示(&amp;G)</source>
        <translation>Show &amp;Grid</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>このソフトについて(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>選択ファイルの値を求める(&amp;S)</source>
        <translation>&amp;Compute Selected Files</translation>
    </message>
    <message>
        <source>値をコピー(&amp;C)</source>
        <translation>Co&amp;py Value</translation>
    </message>
    <message>
        <source>選択解除(&amp;T)</source>
        <translation>&amp;Deselect</translation>
    </message>
    <message>
        <source>選択アイテムを削除(&amp;D)</source>
        <translation>Remove &amp;Selected Items</translation>
    </message>
    <message>
        <source>全アイテムを消去(&amp;E)</source>
        <translation>Clear All &amp;Items</translation>
    </message>
    <message>
        <source>Orvex - リストの保存</source>
        <translation>Orvex - Save List</translation>
    </message>
    <message>
        <source>GNU md5sum 互換(*.md5)</source>
        <translation>GNU md5sum compatible(*.md5)</translation>
    </message>
    <message>
        <source>カンマ区切り(*.csv)</source>
        <translation>Comma-separated(*.csv)</translation>
    </message>
    <message>
        <source>GNU md5sum 互換 UTF-8(*.md5)</source>
        <translation>GNU md5sum compatible UTF-8(*.md5)</translation>
    </message>
    <message>
        <source>Orvex - ファイルを追加</source>
        <translation>Orvex - Add Files</translation>
    </message>
    <message>
        <source>すべてのファイル</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Orvex - フォルダーを追加</source>
        <translation>Orvex - Add Folder</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>アイテムを全部消しますが、よろしいですか？</source>
        <translation>All items will be removed. Are you sure?</translation>
    </message>
    <message>
        <source>すべてのファイル(*.*)</source>
        <translation>All files(*.*)</translation>
    </message>
    <message>
        <source>このファイルは読んでもしょうがない気がするので読みません。</source>
        <translation>This file does not look worth reading; it is not read.</translation>
    </message>
    <message>
        <source>リストに値がありません: </source>
        <translation>The list holds no values: </translation>
    </message>
    <message>
        <source>クリップボードの値と比較(&amp;B)</source>
        <translation>Compare with the Clip&amp;board Value</translation>
    </message>
    <message>
        <source>2 つのファイルを比較(&amp;2)</source>
        <translation>Compare the &amp;2 Files</translation>
    </message>
    <message>
        <source>クリップボードにダイジェストの値がありません</source>
        <translation>The clipboard holds no digest value</translation>
    </message>
    <message>
        <source>読めません</source>
        <translation>Unreadable</translation>
    </message>
    <message>
        <source>クリップボードの値 (%1%2): </source>
        <translation>Clipboard value (%1%2): </translation>
    </message>
    <message>
        <source>%1 %2 件、%3 %4 件</source>
        <translation>%1 %2, %3 %4</translation>
    </message>
    <message>
        <source>チェックサムのリスト</source>
        <translation>Checksum lists</translation>
    </message>
</context>
<context>
    <name>TProcessingForm</name>
    <message>
        <source>追加中</source>
        <translation>Adding</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TQtFileDialog</name>
    <message>
        <source>ファイルの種類(&amp;T):</source>
        <translation>Files of &amp;type:</translation>
    </message>
</context>
<context>
    <name>ValueComparison</name>
    <message>
        <source>不一致 (%1)</source>
        <translation>Mismatch (%1)</translation>
    </message>
    <message>
        <source>比較できません: </source>
        <translation>Cannot compare: </translation>
    </message>
    <message>
        <source>同じ内容です</source>
        <translation>Same contents</translation>
    </message>
    <message>
        <source>異なります</source>
        <translation>Different</translation>
    </message>
    <message>
        <source> (サイズ %1 バイトと %2 バイト</source>
        <translation> (sizes %1 and %2 bytes</translation>
    </message>
    <message>
        <source> (サイズは同じ %1 バイト</source>
        <translation> (same size, %1 bytes</translation>
    </message>
    <message>
        <source>、最初の違いは %1 バイト目 (0 から数えて)</source>
        <translation>, first difference at byte %1, counting from 0</translation>
    </message>
</context>
</TS>
