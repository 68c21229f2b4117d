#pragma once

#include "lists/ListWriters.h"

#include <QStringList>
#include <vector>

// A file list as the main window shows it: file name, value, type, size, time stamp.
class FakeList : public TListTexts
{
public:
    QStringList captions {
        u"ファイル名"_qs, u"値"_qs, u"タイプ"_qs, u"サイズ"_qs, u"タイムスタンプ"_qs};
    std::vector<QStringList> rows;

    // The native bytes of each row's path; a row's cell shows them decoded.
    std::vector<QByteArray> paths;

    void add(const QString& path, const QString& value, const QString& type = {})
    {
        addBytes(path.toUtf8(), value, type);
    }
    void addBytes(const QByteArray& path, const QString& value, const QString& type = {})
    {
        rows.push_back({QString::fromUtf8(path), value, type, u"3"_qs, u"2024/05/06 7:08:10"_qs});
        paths.push_back(path);
    }

    int columnCount() const override { return static_cast<int>(captions.size()); }
    QString caption(int column) const override { return captions[column]; }
    qsizetype rowCount() const override { return static_cast<qsizetype>(rows.size()); }
    QString cell(qsizetype row, int column) const override { return rows[row][column]; }
    QByteArray pathBytes(qsizetype row) const override { return paths[row]; }
};
