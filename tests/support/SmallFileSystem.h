#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>

// A tmpfs of a few KiB mounted on a scratch folder while the object lives, so that a write there
// fails with ENOSPC as on a full disk. Mounting needs root (CAP_SYS_ADMIN); where it is not
// permitted, SkipReason() tells why and the test skips (SKIP_WITHOUT_SMALL_FILE_SYSTEM).
class TSmallFileSystem
{
public:
    explicit TSmallFileSystem(std::size_t bytes);
    ~TSmallFileSystem();
    TSmallFileSystem(const TSmallFileSystem&) = delete;
    TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;

    // Empty once mounted.
    const QString& SkipReason() const { return skipReason_; }
    QString Path() const { return folder_.path(); }
    QString FilePath(const QString& name) const { return folder_.filePath(name); }

    // Takes all the space left with a file of its own; Unfill removes it again.
    void Fill() const;
    void Unfill() const;
    // Mounts it again read-only: no file can be made or written there, even by root.
    bool MakeReadOnly() const;
    // The names in the folder (hidden ones too), the filler left out.
    QStringList Entries() const;

private:
    QString FillerPath() const;

    QTemporaryDir folder_;
    QString skipReason_;
};

#define SKIP_WITHOUT_SMALL_FILE_SYSTEM(fileSystem)                                                 \
    if (!(fileSystem).SkipReason().isEmpty())                                                      \
    GTEST_SKIP() << (fileSystem).SkipReason().toStdString()
