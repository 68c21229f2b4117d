/*
 * Builds the two help texts and the version line as constant character arrays during compilation,
 * so that printing one needs no formatting or allocation at run time. Each language supplies three
 * fixed pieces, and the algorithm names that go between them come from DigestAlgorithmTable, so a
 * new row there appears in both texts without an edit here. PutHelpText joins pieces and names;
 * MakeHelpText runs it once to learn the size and again to fill an array of that size.
 * CommandLineHelpText then picks the finished array by language code.
 */
#pragma once

#include "OrvexVersion.h"
#include "platform/base/DigestAlgorithms.h"

#include <array>
#include <cstddef>
#include <string_view>

// What `orvex --help` and `orvex --version` print (UTF-8), made when the program is compiled: the
// executable prints them itself, before any library of the program is loaded.

namespace command_line_texts_detail {

// A help text: its first lines (`start`), the algorithms named in prose from the algorithm table,
// `middle`, their command-line names, and `rest`. Japanese, the program's own language, and
// English for every other language.
struct THelpPieces
{
    // Ends inside an open parenthesis, which the prose names fill and `middle` closes.
    std::string_view start;
    // Ends with the indent of the line on which the command-line names begin.
    std::string_view middle;
    // Begins with the line break that ends the last line of command-line names.
    std::string_view rest;
};

// Adjacent literals join into one piece, and only the commas between literals divide the three. A
// lost comma would still compile: two pieces would merge, `rest` would be empty and the names
// would land in the wrong place.
inline constexpr THelpPieces JapaneseHelp {
    "使い方: orvex [オプション] [パス...]\n"
    "       orvex --no-window [-a 名前] [--tag] パス...\n"
    "       orvex --check --no-window [-a 名前] [リスト...]\n"
    "ファイルのダイジェスト (",
    ") を求め、リストと照合します。\n"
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
    "                    ",
    "\n"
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
    "                 (ウィンドウへのドロップと同じ)\n"};

// Holds the same options as the Japanese text, so a changed option has to be edited in both.
inline constexpr THelpPieces EnglishHelp {"Usage: orvex [OPTION]... [PATH]...\n"
                                          "       orvex --no-window [-a NAME] [--tag] PATH...\n"
                                          "       orvex --check --no-window [-a NAME] [LIST]...\n"
                                          "Compute file digests (",
    ") and check files against lists.\n"
    "\n"
    "Options:\n"
    "  -h, --help     display this help and exit\n"
    "  -v, --version  output version information and exit\n"
    "  -c, --check    read the paths as list files, verify the files they name\n"
    "                 and show the results\n"
    "  --no-window    open no window; print the digests of the paths one line each,\n"
    "                 as sha256sum does (a folder's files for a folder)\n"
    "\n"
    "With --no-window:\n"
    "  -a, --algorithm NAME  the algorithm (in any letter case; sha256 by default):\n"
    "                    ",
    "\n"
    "  --tag             print the tagged form (SHA256 (NAME) = VALUE)\n"
    "\n"
    "With --check:\n"
    "  --no-window       open no window; print the results as sha256sum -c does\n"
    "                    (standard input when no list is given); with -a every\n"
    "                    line is verified with that algorithm\n"
    "With --check --no-window:\n"
    "  --quiet           don't print OK for each successfully verified file\n"
    "  --status          print nothing; the exit status shows the result\n"
    "  --ignore-missing  don't fail for missing files\n"
    "  --strict          fail for improperly formatted lines\n"
    "Exit status (--no-window): 0 all matched, 1 some failed (or files unreadable),\n"
    "2 wrong usage or a list that cannot be read\n"
    "\n"
    "  --no-window --update [--prune] LIST...\n"
    "                 append the files in a list's folder that the list lacks, in the\n"
    "                 list's algorithm, layout, encoding and line ends; keep the lines\n"
    "                 there and print the files gone (NAME: MISSING) and the files\n"
    "                 whose value changed (NAME: CHANGED)\n"
    "  --prune        remove the lines of the files gone from the list\n"
    "Exit status (--update): 0 no change, 1 changes, 2 a list that cannot be read\n"
    "or written\n"
    "\n"
    "Arguments:\n"
    "  PATH           files or folders to add to the file list at start-up\n"
    "                 (as a drop on the window does)\n"};

inline constexpr std::string_view AlgorithmSeparator = ", ";

// Writes the help text of `pieces` to `out` (when given) and gives its length.
constexpr std::size_t PutHelpText(const THelpPieces& pieces, char* out)
{
    // Counts bytes, not characters, so a multi-byte UTF-8 character adds more than one.
    std::size_t length = 0;
    // Counts every byte even when `out` is null, so the measuring run and the writing run take the
    // same path and cannot disagree on the length. No terminating NUL is written or counted.
    const auto put = [&](std::string_view piece) {
        for (const char c : piece) {
            if (out != nullptr)
                out[length] = c;
            ++length;
        }
    };
    put(pieces.start);
    // Gives "MD5, SHA-1, SHA-256" and so on, with no separator before the first name or after the
    // last.
    for (std::size_t i = 0; i < DigestAlgorithmCount; ++i) {
        if (i > 0)
            put(AlgorithmSeparator);
        put(DigestAlgorithmTable[i].prose);
    }
    put(pieces.middle);
    for (std::size_t i = 0; i < DigestAlgorithmCount; ++i) {
        // Starts a new line after every eighth name, indented like the end of `middle`. With 15
        // rows, indexes 0 to 7 (md5 to sha3-256) fill the first line and 8 to 14 (sha3-384 to
        // xxh128) the second. The test for i > 0 matters because 0 % 8 is also 0 and would break
        // the line before the first name.
        if (i > 0)
            put(i % 8 == 0 ? "\n                    " : " ");
        put(DigestAlgorithmTable[i].commandLineName);
    }
    put(pieces.rest);
    return length;
}

// The pieces are a template argument, not a function parameter, because the array's size must be a
// constant expression that depends on them.
template<const THelpPieces& Pieces> constexpr auto MakeHelpText()
{
    // The extra element stays zero from the `{}` and is the terminating NUL, which PutHelpText
    // doesn't write.
    std::array<char, PutHelpText(Pieces, nullptr) + 1> text {};
    PutHelpText(Pieces, text.data());
    return text;
}

// The two arrays differ in type whenever their lengths differ, so callers get a plain pointer to
// the first character instead.
inline constexpr auto JapaneseHelpText = MakeHelpText<JapaneseHelp>();
inline constexpr auto EnglishHelpText = MakeHelpText<EnglishHelp>();

} // namespace command_line_texts_detail

// The help text in the interface language `code` (InterfaceLanguage.h), NUL-terminated: Japanese
// for Japanese, English for every other language.
constexpr const char* CommandLineHelpText(const char* code)
{
    // Matches exactly "ja": "JA" and "ja_JP" give English. The comparisons stop at the first
    // mismatch, so an empty or one-letter code is not read past its NUL; `code` must not be null.
    // The result points to static storage and is not to be freed.
    return code[0] == 'j' && code[1] == 'a' && code[2] == '\0'
        ? command_line_texts_detail::JapaneseHelpText.data()
        : command_line_texts_detail::EnglishHelpText.data();
}

// ORVEX_VERSION has to be a string literal, since it is joined with its neighbours by literal
// concatenation.
inline constexpr char CommandLineVersionText[] = "orvex " ORVEX_VERSION "\n";
