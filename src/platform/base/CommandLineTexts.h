#pragma once

#include "OrvexVersion.h"

// What `orvex --help` and `orvex --version` print (UTF-8). Plain C arrays: the executable prints
// them itself, before any library of the program is loaded.
inline constexpr char CommandLineHelpText[]
    = "使い方: orvex [オプション] [パス...]\n"
      "ファイルのダイジェスト (MD5, SHA-1, SHA-256, SHA-384, SHA-512) "
      "を求め、リストと照合します。\n"
      "\n"
      "オプション:\n"
      "  -h, --help     この説明を表示して終了します\n"
      "  -v, --version  バージョンを表示して終了します\n"
      "  -c, --check    パスをリストファイルとして読み、書かれたファイルを\n"
      "                 検証して結果を表示します\n"
      "\n"
      "--check と共に:\n"
      "  --no-window       ウィンドウを開かず、sha256sum -c と同じ形で結果を\n"
      "                    出力します (リストがなければ標準入力を読みます)\n"
      "--no-window と共に:\n"
      "  --quiet           OK の行を出力しません\n"
      "  --status          何も出力せず、終了コードで結果を示します\n"
      "  --ignore-missing  存在しないファイルを失敗としません\n"
      "  --strict          形式の正しくない行を失敗とします\n"
      "終了コード (--no-window): 0 すべて一致、1 失敗あり、2 使い方の誤りか\n"
      "読めないリスト\n"
      "\n"
      "引数:\n"
      "  パス           起動後にファイル一覧へ追加するファイルやフォルダー\n"
      "                 (ウィンドウへのドロップと同じ)\n";

inline constexpr char CommandLineVersionText[] = "orvex " ORVEX_VERSION "\n";
