#pragma once

// A small tree to verify: files written, lists made by coreutils' own tools in the tree's folder,
// and the tools' reports to compare with.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

// What a checker printed and how it ended.
struct TCheckReport
{
    QByteArray out;
    QByteArray err;
    int status = -1;

    friend bool operator==(const TCheckReport&, const TCheckReport&) = default;
};

class TCheckTree
{
public:
    // Removes the files written by native name, which QTemporaryDir cannot remove.
    ~TCheckTree();

    QString Folder() const { return dir_.path(); }
    QByteArray NativeFolder() const { return QFile::encodeName(dir_.path()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    void Write(const QByteArray& name, const QByteArray& bytes) const;
    // A file whose name is these bytes, UTF-8 or not.
    void WriteNative(const QByteArray& name, const QByteArray& bytes) const;
    void Remove(const QByteArray& name) const;
    // Replaces the file with a folder of its name: a file that is there and cannot be read, also
    // by root.
    void MakeUnreadable(const QByteArray& name) const;

    // Runs a program in the tree's folder, the arguments raw bytes.
    TCheckReport Run(const QString& program, const QList<QByteArray>& arguments,
        const QByteArray& input = {}) const;
    // `program` (sha256sum, md5sum, ...) run on the names; its standard output.
    QByteArray ListBy(const QString& program, const QList<QByteArray>& arguments) const;

private:
    QTemporaryDir dir_;
    mutable std::vector<QByteArray> native_;
};

// A coreutils report as Orvex gives it: its messages begin with "orvex:" instead of the tool's
// name.
TCheckReport AsOrvexReport(TCheckReport report, const QByteArray& tool);
