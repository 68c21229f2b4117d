// How a row's name fits a main-list file's path: the name as the check reads it, and whether the
// path is the name in the list's folder, below it or elsewhere.
#include "CheckResults.h"

#include <QDir>

namespace {

// Whether the name has a component "." or "..", or an empty one, which joining it to a folder
// must resolve.
bool NeedsCleaning(QStringView name)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype slash = name.indexOf(u'/', start);
        const QStringView component = name.sliced(start, (slash < 0 ? name.size() : slash) - start);
        if (component.isEmpty() || component == u"." || component == u"..")
            return true;
        if (slash < 0)
            return false;
        start = slash + 1;
    }
}

// Whether the path is `folder` + "/" + `rest`.
bool IsInFolder(QStringView path, QStringView folder, QStringView rest)
{
    if (folder.endsWith(u'/'))
        folder.chop(1);
    return path.size() == folder.size() + 1 + rest.size() && path.startsWith(folder)
        && path[folder.size()] == u'/' && path.endsWith(rest);
}

bool IsBelowFolder(QStringView path, QStringView folder)
{
    if (folder.endsWith(u'/'))
        folder.chop(1);
    return path.size() > folder.size() + 1 && path.startsWith(folder)
        && path[folder.size()] == u'/';
}

bool EndsWithComponents(QStringView path, QStringView name)
{
    return path.size() > name.size() && path.endsWith(name)
        && path[path.size() - name.size() - 1] == u'/';
}

} // namespace

QString CheckedName(QString name)
{
    if (name.startsWith(u' '))
        name.remove(0, 1);
    name.replace(u'\\', u'/');
    if (name.startsWith(u"./"))
        name.remove(0, 2);
    return name;
}

TNameFit NameFit(QStringView path, QStringView name, QStringView listFolder)
{
    if (name.isEmpty())
        return TNameFit::None;
    // A "\" in the path counts as "/", as it does in the name: a Linux name may hold one.
    QString slashed;
    if (path.contains(u'\\')) {
        slashed = path.toString().replace(u'\\', u'/');
        path = slashed;
    }
    if (name.startsWith(u'/'))
        return path == name ? TNameFit::InFolder : TNameFit::None;
    if (!listFolder.isEmpty()) {
        const bool inFolder = NeedsCleaning(name)
            ? path == QDir::cleanPath(listFolder.toString() + u'/' + name.toString())
            : IsInFolder(path, listFolder, name);
        if (inFolder)
            return TNameFit::InFolder;
    }
    if (!EndsWithComponents(path, name))
        return TNameFit::None;
    return !listFolder.isEmpty() && IsBelowFolder(path, listFolder) ? TNameFit::UnderFolder
                                                                    : TNameFit::Elsewhere;
}
