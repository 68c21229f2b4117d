#pragma once

#include "OrvexVersion.h"
#include "platform/base/DigestAlgorithms.h"

#include <array>
#include <cstddef>
#include <string_view>

// What `orvex --help` and `orvex --version` print (UTF-8), made when the program is compiled: the
// executable prints them itself, before any library of the program is loaded.

namespace command_line_texts_detail {

// The help text: its first lines, the algorithms named in prose from the algorithm table,
// HelpTextMiddle, their command-line names, and HelpTextRest.
inline constexpr std::string_view HelpTextStart
    = "使い方: orvex [オプション] [パス...]\n"
      "       orvex --no-window [-a 名前] [--tag] パス...\n"
      "       orvex --check --no-window [-a 名前] [リスト...]\n"
      "ファイルのダイジェスト (";
inline constexpr std::string_view HelpTextMiddle
    = ") を求め、リストと照合します。\n"
      "\n"
      "オプション:\n"
      "  -h, --help     この説明を表示して終了します\n"
      "  -v, --version  バージョンを表示して終了します\n"
      "  -c, --check    パスをリストファイルとして読み、書かれたファイルを\n"
      "                 検証して結果を表示します\n"
      "  --no-window    ウィンドウを開かず、パスのダイジェストを sha256sum と\n"
      "                 同じ形で 1 行ずつ出力します (フォルダーはその中を)\n"
      "\n"
      "--no-window と共に:\n"
      "  -a, --algorithm 名前  アルゴリズム (大文字小文字は問いません。既定は sha256):\n"
      "                    ";
inline constexpr std::string_view HelpTextRest
    = "\n"
      "  --tag             タグ付きの形 (SHA256 (名前) = 値) で出力します\n"
      "\n"
      "--check と共に:\n"
      "  --no-window       ウィンドウを開かず、sha256sum -c と同じ形で結果を\n"
      "                    出力します (リストがなければ標準入力を読みます)。\n"
      "                    -a があれば、どの行もそのアルゴリズムで検証します\n"
      "--check --no-window と共に:\n"
      "  --quiet           OK の行を出力しません\n"
      "  --status          何も出力せず、終了コードで結果を示します\n"
      "  --ignore-missing  存在しないファイルを失敗としません\n"
      "  --strict          形式の正しくない行を失敗とします\n"
      "終了コード (--no-window): 0 すべて一致、1 失敗あり (読めないファイル)、\n"
      "2 使い方の誤りか読めないリスト\n"
      "\n"
      "  --no-window --update [--prune] リスト...\n"
      "                 リストのフォルダーにあってリストにないファイルを、リストの\n"
      "                 アルゴリズム・形式・文字コード・改行で末尾に追加します。\n"
      "                 既存の行はそのまま残し、なくなったファイル (名前: MISSING) と\n"
      "                 値の変わったファイル (名前: CHANGED) を出力します\n"
      "  --prune        なくなったファイルの行をリストから削除します\n"
      "終了コード (--update): 0 変化なし、1 変化あり、2 読めないか書けないリスト\n"
      "\n"
      "引数:\n"
      "  パス           起動後にファイル一覧へ追加するファイルやフォルダー\n"
      "                 (ウィンドウへのドロップと同じ)\n";
inline constexpr std::string_view AlgorithmSeparator = ", ";

// Writes the help text to `out` (when given) and gives its length.
constexpr std::size_t PutHelpText(char* out)
{
    std::size_t length = 0;
    const auto put = [&](std::string_view piece) {
        for (const char c : piece) {
            if (out != nullptr)
                out[length] = c;
            ++length;
        }
    };
    put(HelpTextStart);
    for (std::size_t i = 0; i < DigestAlgorithmCount; ++i) {
        if (i > 0)
            put(AlgorithmSeparator);
        put(DigestAlgorithmTable[i].prose);
    }
    put(HelpTextMiddle);
    for (std::size_t i = 0; i < DigestAlgorithmCount; ++i) {
        if (i > 0)
            put(i % 8 == 0 ? "\n                    " : " ");
        put(DigestAlgorithmTable[i].commandLineName);
    }
    put(HelpTextRest);
    return length;
}

constexpr auto MakeHelpText()
{
    std::array<char, PutHelpText(nullptr) + 1> text {};
    PutHelpText(text.data());
    return text;
}

} // namespace command_line_texts_detail

// NUL-terminated.
inline constexpr auto CommandLineHelpText = command_line_texts_detail::MakeHelpText();

inline constexpr char CommandLineVersionText[] = "orvex " ORVEX_VERSION "\n";
