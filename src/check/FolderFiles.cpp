#include "FolderFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TDirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};

// What a listed entry is: a folder (a directory or a link to one), a file (anything else, a
// broken link among them), or nothing, when it went away after the listing.
enum class TEntryKind { Folder, File, Gone };

TEntryKind KindOf(int folderFd, const dirent& item, TFolderId& id)
{
    if (item.d_type != DT_DIR && item.d_type != DT_LNK && item.d_type != DT_UNKNOWN)
        return TEntryKind::File;
    struct stat info;
    if (fstatat(folderFd, item.d_name, &info, 0) == 0) {
        if (!S_ISDIR(info.st_mode))
            return TEntryKind::File;
        id = {info.st_dev, info.st_ino};
        return TEntryKind::Folder;
    }
    return fstatat(folderFd, item.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 ? TEntryKind::File
                                                                            : TEntryKind::Gone;
}

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The folder `name` of the open folder `parentFd` (or a path from the current folder, with
// AT_FDCWD), whose path is `folder`.
void WalkFrom(int parentFd, const char* name, const QByteArray& folder, const TFolderId& id,
    TEnteredFolders& entered, const std::function<void(QByteArray path)>& file)
{
    if (!entered.Enter(id))
        return;
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const std::unique_ptr<DIR, TDirCloser> dir(fdopendir(fd));
    if (!dir) {
        close(fd);
        return;
    }
    while (const dirent* item = readdir(dir.get())) {
        if (IsDotOrDotDot(item->d_name))
            continue;
        TFolderId folderId {};
        switch (KindOf(fd, *item, folderId)) {
        case TEntryKind::File:
            file(folder + item->d_name);
            break;
        case TEntryKind::Folder:
            WalkFrom(fd, item->d_name, folder + item->d_name + '/', folderId, entered, file);
            break;
        case TEntryKind::Gone:
            break;
        }
    }
}

} // namespace

void WalkFolderFiles(const QByteArray& folder, const TFolderId& id, TEnteredFolders& entered,
    const std::function<void(QByteArray path)>& file)
{
    WalkFrom(AT_FDCWD, folder.constData(), folder, id, entered, file);
}
