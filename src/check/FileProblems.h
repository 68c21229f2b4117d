#pragma once

#include <QByteArray>
#include <string>
#include <vector>

// Why a file named by a list could not be verified, as the words of the system's error messages.
struct TFileProblem
{
    bool missing = false; // the file does not exist (what --ignore-missing passes over)
    QByteArray text; // "No such file or directory", "Is a directory", ...
    int error = 0; // the system's error number, where the text is one's
};

// Looks at the path again after its digest failed: the error of opening it, else what it is
// when it is no regular file, else the failure its digest reported.
TFileProblem ProblemOfFile(const QByteArray& path, const std::vector<std::string>& digestMessages);

// The text of a system error number in the locale's words.
QByteArray SystemErrorText(int error);

// Which of a row's candidate paths it means: the first that is a regular file, else the first
// that is there at all (its digest then fails and says why), else none (-1) with the error of
// looking up the first.
struct TChosenCandidate
{
    qsizetype index = -1;
    bool regular = false;
    int error = 0;
};
TChosenCandidate ChooseCandidate(const std::vector<QByteArray>& candidates);
