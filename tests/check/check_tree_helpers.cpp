/*
 * Runs checksum tools on files in a temporary folder, so that what they print and their exit codes
 * can stand as the expected result for Orvex. Tests write the files first, then ListBy makes lists
 * through Run, failing the test when the tool does not exit with 0. AsOrvexReport takes a report
 * from Run and changes only the prefix of its messages.
 */
#include "CheckTree.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

void TCheckTree::Write(const QByteArray& name, const QByteArray& bytes) const
{
    const QString path = dir_.filePath(QFile::decodeName(name));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TCheckTree::~TCheckTree()
{
    // This body runs before dir_ is destroyed, so the files are gone when QTemporaryDir removes
    // the folder.
    for (const QByteArray& path : native_)
        ::unlink(path.constData());
}

void TCheckTree::WriteNative(const QByteArray& name, const QByteArray& bytes) const
{
    const QByteArray path = NativeFolder() + '/' + name;
    // Noted before the file is opened, because a failed assertion below returns at once.
    native_.push_back(path);
    const int handle = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(handle, 0) << path.toStdString();
    EXPECT_EQ(::write(handle, bytes.constData(), std::size_t(bytes.size())), bytes.size());
    ::close(handle);
}

void TCheckTree::Remove(const QByteArray& name) const
{
    ASSERT_TRUE(QFile::remove(dir_.filePath(QFile::decodeName(name))));
}

void TCheckTree::MakeUnreadable(const QByteArray& name) const
{
    // The name must be free first, since mkdir fails on one that exists.
    Remove(name);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QFile::decodeName(name)));
}

TCheckReport TCheckTree::Run(
    const QString& program, const QList<QByteArray>& arguments, const QByteArray& input) const
{
    QProcess process;
    process.setWorkingDirectory(dir_.path());
    QStringList texts;
    for (const QByteArray& argument : arguments)
        texts << QFile::decodeName(argument);
    process.start(program, texts);
    process.write(input);
    // Ends the program's input; one that reads it to the end would otherwise wait for the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << program.toStdString() << " did not finish";
    // A crash gives -1, which is no exit code a program can return.
    return {process.readAllStandardOutput(), process.readAllStandardError(),
        process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

QByteArray TCheckTree::ListBy(const QString& program, const QList<QByteArray>& arguments) const
{
    const TCheckReport report = Run(program, arguments);
    EXPECT_EQ(report.status, 0) << report.err.toStdString();
    return report.out;
}

TCheckReport AsOrvexReport(TCheckReport report, const QByteArray& tool)
{
    QByteArrayList lines = report.err.split('\n');
    // The tool names itself as it was started, here by its full path.
    for (QByteArray& line : lines) {
        // With tool "md5sum", "/usr/bin/md5sum: WARNING: x" has end 9, and slicing from 9 + 6 + 2
        // = 17 gives "orvex: WARNING: x". A match after a space belongs to the message itself, so
        // that line stays as it is.
        const qsizetype end = line.indexOf(tool + ": ");
        if (end >= 0 && (end == 0 || line.first(end).endsWith('/'))
            && !line.first(end).contains(' '))
            line = "orvex: " + line.sliced(end + tool.size() + 2);
    }
    report.err = lines.join('\n');
    return report;
}
