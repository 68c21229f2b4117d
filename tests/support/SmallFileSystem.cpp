/*
 * Mounts a size-limited tmpfs over a temporary folder and takes it down again, so tests can meet a
 * full or read-only disk. A failed mount does not throw; it leaves a reason, and an empty reason
 * is what marks the folder as mounted. Check it before filling, since the filler would otherwise
 * go to the ordinary disk.
 */
#include "SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString fillerName = QStringLiteral("filler");

} // namespace

TSmallFileSystem::TSmallFileSystem(std::size_t bytes)
{
    const QByteArray options = "size=" + QByteArray::number(qulonglong(bytes));
    if (::mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", 0, options.constData())
        != 0) {
        skipReason_ = QStringLiteral("a small tmpfs cannot be mounted here (needs root or "
                                     "CAP_SYS_ADMIN): %1")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
}

TSmallFileSystem::~TSmallFileSystem()
{
    // Unmounts only what was mounted, and before the member `folder_` removes the directory.
    // MNT_DETACH works even while a file there is still open.
    if (skipReason_.isEmpty())
        ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
}

QString TSmallFileSystem::FillerPath() const
{
    return FilePath(fillerName);
}

void TSmallFileSystem::Fill() const
{
    const int handle = ::open(QFile::encodeName(FillerPath()).constData(),
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (handle < 0)
        return;
    // Whole pages first, then single bytes into what is left of the last one.
    const QByteArray page(4096, 'f');
    // A write may take only part of a page; the loop ends when nothing more is accepted.
    while (::write(handle, page.constData(), std::size_t(page.size())) > 0) { }
    while (::write(handle, "f", 1) > 0) { }
    ::close(handle);
}

void TSmallFileSystem::Unfill() const
{
    QFile::remove(FillerPath());
}

bool TSmallFileSystem::MakeReadOnly() const
{
    // A remount changes only the flags of the existing mount, so source and type may be null and
    // the files stay.
    return ::mount(nullptr, QFile::encodeName(Path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
               nullptr)
        == 0;
}

QStringList TSmallFileSystem::Entries() const
{
    QStringList names = QDir(Path()).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(fillerName);
    return names;
}
