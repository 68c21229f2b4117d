#pragma once

#include "platform/base/DigestAlgorithms.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Comparisons that need no list: a value copied from somewhere (a web page, a mail) against the
// selected files' values, and two files against each other.

// The first value in a text that is as wide as some algorithm's values, read as a list line is
// ("SHA256 (name) = value", "value  name", or a bare run of hex digits anywhere), with the name
// its line gives and the algorithm its tag or its width tells.
struct TClipboardValue
{
    QByteArray value; // upper-case hex digits
    TDigestAlgorithm algorithm;
    QString name; // empty when the line names no file
};

// None when the text holds no such value.
std::optional<TClipboardValue> ClipboardValue(const QString& text);

// Whether a file's value (hex digits of either case) is the clipboard's.
bool SameValue(QByteArrayView fileValue, const TClipboardValue& value);

// What a row shows of the comparison: "OK (SHA256)" or "不一致 (SHA256)".
QString ValueComparisonText(bool same, TDigestAlgorithm algorithm);

// Two files compared byte for byte (equal bytes are equal digests of every algorithm, without
// choosing one): the same, or where they differ.
struct TTwoFilesComparison
{
    bool same = false;
    qint64 sizeA = 0;
    qint64 sizeB = 0;
    // The offset of the first byte that differs, when both could be read that far (a shorter
    // file's end counts as a difference at its size).
    std::optional<qint64> firstDifference;
    // Why a file could not be read: its path and the system's reason.
    QString problem;
};

TTwoFilesComparison CompareTwoFiles(const QByteArray& pathA, const QByteArray& pathB);

// "同じ内容です", or "異なります" with the sizes and the first differing byte's offset, or why a
// file could not be read.
QString TwoFilesComparisonText(const TTwoFilesComparison& comparison);
