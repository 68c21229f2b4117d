#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <functional>
#include <vector>

// Bringing a list up to date with its folder (`orvex --no-window --update LIST`, the digest list
// window's "リストを更新"): the files under the list's folder that it does not name are digested
// with the list's algorithm and appended in the list's own layout, encoding and line ends. Every
// line already there is kept byte for byte; a listed file that is missing or whose value no longer
// matches is reported, never rewritten.

// What a listed file was found to be.
enum class TListedFileState { Missing, Changed, Unreadable };

struct TListUpdateFinding
{
    QByteArray name; // as `sha256sum -c` prints it (UTF-8, escaped when it holds a line feed)
    TListedFileState state;
};

struct TListUpdate
{
    // 0: nothing listed changed or went missing; 1: something did; 2: the list could not be read,
    // understood or written (`error` says why, the list is as it was).
    int status = 0;
    QByteArray error;
    std::vector<TListUpdateFinding> findings; // in list order
    std::vector<QByteArray> added; // the new files' names as printed, in the walk's order
    std::vector<QByteArray> unreadableNew; // new files that could not be read: not added
    qsizetype pruned = 0; // lines of missing files dropped
};

inline constexpr int ListUpdateNothingChanged = 0;
inline constexpr int ListUpdateChanged = 1;
inline constexpr int ListUpdateTrouble = 2;

// Updates the list at `listPath` (an absolute native path). With `prune` the lines of missing
// files are dropped too. The list is replaced atomically, and only when a line is added or dropped.
// `letMessagesRun`, when given, is called after each file looked at and each file digested (a
// window's pump keeps the windows painting through a large folder).
TListUpdate UpdateList(
    const QByteArray& listPath, bool prune, const std::function<void()>& letMessagesRun = {});

// The text of a finding: "NAME: MISSING", "NAME: CHANGED", "NAME: FAILED open or read".
QByteArray FindingLine(const TListUpdateFinding& finding);

// Updates each list in turn and reports on `out` (a finding a line) and `err` (why a list could
// not be updated, new files that could not be read). Returns the highest status.
int UpdateListsWithoutWindow(
    const std::vector<QByteArray>& lists, bool prune, std::FILE* out, std::FILE* err);

// The summary of an update for the digest list window: what was added, then each change, each
// missing file and each file that could not be read, by name.
QString ListUpdateSummary(const TListUpdate& update, const QString& listName);
