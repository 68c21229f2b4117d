// The size check before a list file is read.
#include "lists/ListFileCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ListFileCheckTest, RefusesWhatIsFoundAndSmallerThan16Bytes)
{
    QTemporaryDir scratch;
    const auto fileOf = [&scratch](const char* name, qint64 size) {
        QFile file(scratch.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return file.fileName();
    };
    struct Case
    {
        QString path;
        bool refused;
    };
    const Case cases[] = {
        {fileOf("empty", 0), true},
        {fileOf("fifteen", 15), true},
        {fileOf("sixteen", 16), false},
        // A sparse file of 4 GiB + 8 bytes: its low 32 bits alone would read as 8.
        {fileOf("huge", (qint64(1) << 32) + 8), false},
        {scratch.path(), true},
        {scratch.filePath("missing.md5"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(TooSmallForList(c.path), c.refused);
    }
}
