/*
 * Turns the raw argv into one TCommandLine: either a message with an exit status, or the paths and
 * requests the program is to carry out. ParseCommandLine first drops the toolkit's options, then
 * lets QCommandLineParser judge decoded copies of the rest, while the paths are picked out of the
 * undecoded bytes. Option combinations are checked before a request is built, and the first
 * problem found ends the parse. CurrentFolder and RawArguments supply its two inputs, and
 * ReportCommandLine prints a result whose `run` is false.
 */
#include "CommandLine.h"

#include "platform/base/CommandLineTexts.h"
#include "platform/text/InterfaceTranslation.h"

#include <QByteArrayList>
#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// The nonzero status makes ReportCommandLine send this text to standard error. Both lines get
// their newline here, so `problem` comes without one.
TCommandLine UsageError(const QString& problem)
{
    TCommandLine result;
    result.run = false;
    result.exitStatus = CommandLineUsageError;
    result.message = QStringLiteral("orvex: ") + problem + u'\n'
        + InterfaceText("CommandLine",
            QT_TRANSLATE_NOOP("CommandLine", "使い方は orvex --help で表示されます。"))
        + u'\n';
    return result;
}

// Unlike UsageError this adds no newline, so `message` must bring its own ending.
TCommandLine Finished(int exitStatus, const QString& message)
{
    TCommandLine result;
    result.run = false;
    result.exitStatus = exitStatus;
    result.message = message;
    return result;
}

// The toolkit's own options, which it takes out of argv when it starts (QGuiApplication,
// QApplication and the X11 platform plugin): `-name value`, `--name value`, and for some
// `-name=value`. They are the toolkit's wherever they stand, as the toolkit reads them.
struct TToolkitOption
{
    // Without its leading dashes; ToolkitOptionLength strips one or two from the argument before
    // comparing.
    QByteArrayView name;
    bool takesValue;
    bool joinedValue; // also `-name=value`
};

// Names are compared whole, so the order of the rows does not matter. A row without `joinedValue`
// does not match the `=` form: `-platform=xcb` stays with the program's own arguments and fails
// there as an unknown option.
constexpr TToolkitOption ToolkitOptions[] = {
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"geometry", true, false},
    {"qwindowtitle", true, false},
    {"title", true, false},
    {"qwindowicon", true, false},
    {"icon", true, false},
    {"session", true, false},
    {"display", true, false},
    {"name", true, false},
    {"visual", true, false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"qmljsdebugger", false, true},
    {"reverse", false, false},
    {"testability", false, false},
    {"widgetcount", false, false},
    {"nograb", false, false},
    {"dograb", false, false},
};

// How many arguments from `at` on are a toolkit option with its value; 0 when none is.
std::size_t ToolkitOptionLength(const std::vector<QByteArray>& arguments, std::size_t at)
{
    QByteArrayView argument = arguments[at];
    if (!argument.startsWith('-'))
        return 0;
    // A lone "-" or "--" becomes empty here and matches no row, so both stay with the program's
    // own arguments.
    argument = argument.sliced(argument.startsWith("--") ? 2 : 1);
    const bool hasMore = at + 1 < arguments.size();
    for (const TToolkitOption& option : ToolkitOptions) {
        // An option that wants a value but stands last counts as 0. It then reaches the program's
        // own parser, which reports it as unknown, unless an earlier "--" makes it a positional
        // argument.
        if (argument == option.name)
            return !option.takesValue ? 1 : hasMore ? 2 : 0;
        // The "=" must follow the name directly. For `-stylesheet=x` the row "style" leaves
        // "sheet=x" and is passed by, then the row "stylesheet" leaves "=x" and matches.
        if (option.joinedValue && argument.startsWith(option.name)
            && argument.sliced(option.name.size()).startsWith('='))
            return 1;
    }
    return 0;
}

// The arguments without argv[0] and without the toolkit's options.
std::vector<QByteArray> OwnArguments(const std::vector<QByteArray>& arguments)
{
    std::vector<QByteArray> own;
    for (std::size_t i = 1; i < arguments.size();) {
        const std::size_t toolkit = ToolkitOptionLength(arguments, i);
        if (toolkit == 0)
            own.push_back(arguments[i]);
        // A toolkit option moves on by its length of 1 or 2, any other argument by 1. `orvex
        // -platform xcb a.txt` skips two arguments at i = 1 and keeps only a.txt from i = 3.
        i += std::max<std::size_t>(toolkit, 1);
    }
    return own;
}

// The options that take a value in the next argument.
bool TakesValue(QByteArrayView option)
{
    return option == "-a" || option == "--algorithm";
}

// The positional arguments in their raw bytes: an argument is positional when it does not start
// with "-", is "-" itself, or follows "--", and is not the value of the option before it (the
// parser's rule).
std::vector<QByteArray> PositionalBytes(const std::vector<QByteArray>& own)
{
    std::vector<QByteArray> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const QByteArray& argument = own[i];
        // Only the first "--" is dropped as the end of the options. After it everything is
        // positional, a second "--" and names such as "-x" included.
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (optionsEnded || !argument.startsWith('-') || argument == "-")
            positional.push_back(argument);
        else if (TakesValue(argument))
            ++i;
    }
    return positional;
}

// The command-line names of the algorithms, as the usage error for an unknown one lists them.
QString AlgorithmNames()
{
    QStringList names;
    // The names are passed with their length, so they need no terminating zero.
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        names << QString::fromLatin1(
            row.commandLineName.data(), qsizetype(row.commandLineName.size()));
    return names.join(u' ');
}

// `path` made absolute against `folder`, without "." and empty segments ("orvex ." gives the
// folder itself). ".." is kept: resolving it by text would be wrong across links. Without a
// current folder (it was removed) a relative path stays relative.
QByteArray AbsolutePath(const QByteArray& path, const QByteArray& folder)
{
    // A relative path is put behind the folder: "./a//b" in "/home/u" is joined as
    // "/home/u/./a//b" and ends as "/home/u/a/b".
    const QByteArray joined = path.startsWith('/') || folder.isEmpty() ? path : folder + '/' + path;
    QByteArrayList kept;
    for (const QByteArray& segment : joined.split('/')) {
        if (!segment.isEmpty() && segment != ".")
            kept << segment;
    }
    // Splitting turned the leading slash into an empty segment, which the loop dropped, so it has
    // to be put back. A trailing slash is lost for good.
    const bool absolute = joined.startsWith('/');
    // Nothing is kept for "/" or for "." without a folder; an empty result would name no file, so
    // these give "/" and ".".
    if (kept.isEmpty())
        return absolute ? QByteArray("/") : QByteArray(".");
    return (absolute ? QByteArray("/") : QByteArray()) + kept.join('/');
}

} // namespace

TCommandLine ParseCommandLine(
    const std::vector<QByteArray>& arguments, const QByteArray& currentFolder)
{
    QCommandLineParser parser;
    // A word after a single dash is one long option: `-check` means `--check`, not a cluster of
    // -c, -h and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // In each list of names the long one stands last, which the messages about missing companions
    // rely on. The descriptions are empty because the help text comes from CommandLineHelpText.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption check({QStringLiteral("c"), QStringLiteral("check")}, QString());
    const QCommandLineOption noWindow(QStringLiteral("no-window"), QString());
    const QCommandLineOption quiet(QStringLiteral("quiet"), QString());
    const QCommandLineOption status(QStringLiteral("status"), QString());
    const QCommandLineOption ignoreMissing(QStringLiteral("ignore-missing"), QString());
    const QCommandLineOption strict(QStringLiteral("strict"), QString());
    const QCommandLineOption algorithm(
        {QStringLiteral("a"), QStringLiteral("algorithm")}, QString(), QStringLiteral("NAME"));
    const QCommandLineOption tag(QStringLiteral("tag"), QString());
    const QCommandLineOption update(QStringLiteral("update"), QString());
    const QCommandLineOption prune(QStringLiteral("prune"), QString());
    parser.addOptions({help, version, check, noWindow, quiet, status, ignoreMissing, strict,
        algorithm, tag, update, prune});
    const std::vector<QByteArray> own = OwnArguments(arguments);
    // The parser takes the first text for the program's name and skips it, so something must stand
    // here in place of argv[0].
    QStringList texts {QStringLiteral("orvex")};
    // Decoding can lose bytes that are not valid in the local encoding. These texts therefore
    // serve the parser only, and paths are taken from `own`.
    for (const QByteArray& argument : own)
        texts << QString::fromLocal8Bit(argument);
    // parse() reports failure by its result, where process() would print and end the program
    // itself. The list of unknown names is empty for other failures, such as `-a` with no value
    // after it; the parser's own text is used then.
    if (!parser.parse(texts)) {
        QStringList unknown;
        for (const QString& name : parser.unknownOptionNames())
            unknown << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        return UsageError(unknown.isEmpty()
                ? parser.errorText()
                : InterfaceText(
                      "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "不明なオプションです: "))
                    + unknown.join(QStringLiteral(", ")));
    }
    // Help and version come before the checks of combinations, so `--help --quiet` shows the help.
    // With both given, help wins.
    if (parser.isSet(help))
        return Finished(
            0, QString::fromUtf8(CommandLineHelpText(InterfaceLanguage().toLatin1().constData())));
    if (parser.isSet(version))
        return Finished(0, QString::fromUtf8(CommandLineVersionText));
    // Options that only mean something beside another: the check's beside --check, and with
    // --no-window those of the report, the algorithm beside --no-window, the tag in the digest
    // mode only.
    const std::pair<const QCommandLineOption*, const QCommandLineOption*> needs[]
        = {{&quiet, &check}, {&status, &check}, {&ignoreMissing, &check}, {&strict, &check},
            {&quiet, &noWindow}, {&status, &noWindow}, {&ignoreMissing, &noWindow},
            {&strict, &noWindow}, {&algorithm, &noWindow}, {&tag, &noWindow}, {&update, &noWindow},
            {&prune, &update}};
    // An option in two rows needs both companions, and the first row that fails gives the message:
    // `--quiet` alone is told about --check, `--check --quiet` about --no-window. Past this loop,
    // --update implies --no-window and --prune implies both.
    for (const auto& [option, needed] : needs) {
        if (parser.isSet(*option) && !parser.isSet(*needed))
            return UsageError(InterfaceText(
                "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "--%1 は --%2 と共に使います"))
                                  .arg(option->names().constLast(), needed->names().constLast()));
    }
    if (parser.isSet(check) && parser.isSet(update))
        return UsageError(InterfaceText("CommandLine",
            QT_TRANSLATE_NOOP("CommandLine", "--check と --update は同時に使えません")));
    if (parser.isSet(tag) && (parser.isSet(check) || parser.isSet(update)))
        return UsageError(InterfaceText("CommandLine",
            QT_TRANSLATE_NOOP("CommandLine", "--tag は --check や --update と共には使えません")));
    if (parser.isSet(algorithm) && parser.isSet(update))
        return UsageError(InterfaceText("CommandLine",
            QT_TRANSLATE_NOOP("CommandLine", "--algorithm は --update と共には使えません")));
    // Stays empty without `-a`: a digest request then falls back to SHA256, while a check request
    // passes the absence on.
    std::optional<TDigestAlgorithm> chosen;
    if (parser.isSet(algorithm)) {
        const QByteArray name = parser.value(algorithm).toLocal8Bit();
        chosen = DigestAlgorithmOfNameInAnyCase(
            std::string_view(name.data(), std::size_t(name.size())));
        // Both values go into one arg() call, so a "%2" typed as part of the name is not itself
        // replaced.
        if (!chosen)
            return UsageError(InterfaceText("CommandLine",
                QT_TRANSLATE_NOOP(
                    "CommandLine", "不明なアルゴリズムです: %1\n使えるアルゴリズム: %2"))
                                  .arg(parser.value(algorithm), AlgorithmNames()));
    }
    TCommandLine result;
    const std::vector<QByteArray> positional = PositionalBytes(own);
    if (parser.isSet(check)) {
        // Only a check in a window must name a list; with --no-window the request is made with
        // `lists` empty.
        if (positional.empty() && !parser.isSet(noWindow))
            return UsageError(InterfaceText("CommandLine",
                QT_TRANSLATE_NOOP(
                    "CommandLine", "--check には検証するリストファイルを指定します")));
        // The values follow the order of TCheckRequest's fields. Five of them are bool in a row,
        // so the compiler would not notice two being swapped.
        result.check
            = TCheckRequest {parser.isSet(noWindow), parser.isSet(quiet), parser.isSet(status),
                parser.isSet(ignoreMissing), parser.isSet(strict), positional, chosen};
    } else if (parser.isSet(noWindow) && !parser.isSet(update)) {
        if (positional.empty())
            return UsageError(InterfaceText("CommandLine",
                QT_TRANSLATE_NOOP(
                    "CommandLine", "--no-window にはダイジェストを求めるパスを指定します")));
        // The paths stay as typed, and the early return leaves `result.paths` empty.
        result.digest = TDigestRequest {
            chosen.value_or(TDigestAlgorithm::SHA256), parser.isSet(tag), positional};
        return result;
    }
    if (parser.isSet(update) && positional.empty())
        return UsageError(InterfaceText("CommandLine",
            QT_TRANSLATE_NOOP("CommandLine", "--update には更新するリストファイルを指定します")));
    Q_ASSERT(qsizetype(positional.size()) == parser.positionalArguments().size());
    // An empty argument names no file; made absolute it would add the whole current folder.
    for (const QByteArray& path : positional) {
        if (!path.isEmpty())
            result.paths.push_back(AbsolutePath(path, currentFolder));
    }
    // Has to follow the loop above, since the request copies the absolute paths it collected.
    if (parser.isSet(update))
        result.update = TUpdateRequest {parser.isSet(prune), result.paths};
    return result;
}

QByteArray CurrentFolder()
{
    // With an error code, current_path reports a removed folder here instead of throwing. The
    // empty result makes AbsolutePath leave relative paths relative.
    std::error_code failure;
    const std::filesystem::path folder = std::filesystem::current_path(failure);
    return failure ? QByteArray() : QByteArray::fromStdString(folder.native());
}

std::vector<QByteArray> RawArguments(int argc, char** argv)
{
    // Each argument is copied, so the result does not change when the toolkit later takes its
    // options out of argv.
    return std::vector<QByteArray>(argv, argv + argc);
}

int ReportCommandLine(const TCommandLine& commandLine)
{
    const QByteArray text = commandLine.message.toLocal8Bit();
    std::FILE* stream = commandLine.exitStatus == 0 ? stdout : stderr;
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stream);
    // Pushes the text out of the stream's buffer before the status is returned.
    std::fflush(stream);
    return commandLine.exitStatus;
}
