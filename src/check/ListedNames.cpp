/*
 * Turns the name field of a list row into paths to try and into text to show. Both ways start by
 * dropping one leading blank. For paths, the name is tried as UTF-8 text and as raw bytes, each
 * with its backslashes kept and then turned into slashes, and repeats are left out while the order
 * is kept. For display, the bytes are converted only when the list is Shift-JIS and the name is
 * not plain ASCII.
 */
#include "ListedNames.h"

#include "lists/ListWriters.h"
#include "platform/text/SjisCodec.h"

#include <algorithm>
#include <climits>

namespace {

QByteArrayView WithoutDotSlash(QByteArrayView name)
{
    return name.startsWith("./") ? name.sliced(2) : name;
}

QByteArray PathOf(QByteArrayView name, QByteArrayView listFolder)
{
    if (name.startsWith('/') || listFolder.isEmpty())
        return name.toByteArray();
    QByteArray path;
    path.reserve(listFolder.size() + 1 + name.size());
    path.append(listFolder);
    if (!listFolder.endsWith('/'))
        path.append('/');
    return path.append(name);
}

// "\" read as "/"; in Shift-JIS only where it is a character of its own, never the second byte of
// a double-byte character.
QByteArray BackslashesAsSlashes(QByteArrayView name, TNameEncoding encoding)
{
    QByteArray result = name.toByteArray();
    for (qsizetype i = 0; i < result.size(); ++i) {
        // The second byte is skipped with its lead byte: in 0x83 0x5C the 0x5C belongs to the
        // character and must not become a slash.
        if (encoding == TNameEncoding::ShiftJis && IsSjisLeadByte(uint8_t(result[i])))
            ++i;
        else if (result[i] == '\\')
            result[i] = '/';
    }
    return result;
}

void AddCandidates(std::vector<QByteArray>& candidates, QByteArrayView name, TNameEncoding encoding,
    QByteArrayView listFolder)
{
    const auto add = [&](QByteArray path) {
        if (std::find(candidates.begin(), candidates.end(), path) == candidates.end())
            candidates.push_back(std::move(path));
    };
    const QByteArrayView plain = WithoutDotSlash(name);
    add(PathOf(plain, listFolder));
    // "./" is dropped again after the change, so that ".\a" gives "a" just as "./a" does.
    if (name.contains('\\'))
        add(PathOf(WithoutDotSlash(BackslashesAsSlashes(name, encoding)), listFolder));
}

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) < 0x80; });
}

} // namespace

QByteArrayView ListedName(QByteArrayView fileName)
{
    return fileName.startsWith(' ') ? fileName.sliced(1) : fileName;
}

std::vector<QByteArray> ListedPathCandidates(
    QByteArrayView fileName, TNameEncoding encoding, QByteArrayView listFolder)
{
    const QByteArrayView name = ListedName(fileName);
    std::vector<QByteArray> candidates;
    if (name.isEmpty())
        return candidates;
    // The converted text is passed on as UTF-8, where a 0x5C byte is a backslash of its own and no
    // lead bytes need skipping.
    if (encoding == TNameEncoding::ShiftJis && !IsAscii(name))
        AddCandidates(candidates, DecodeSjis(name).toUtf8(), TNameEncoding::Utf8, listFolder);
    AddCandidates(candidates, name, encoding, listFolder);
    return candidates;
}

QByteArray NameUtf8(QByteArrayView fileName, TNameEncoding encoding)
{
    QByteArray converted;
    const QByteArrayView name = NameUtf8(fileName, encoding, converted);
    // An empty buffer means that the view is of the caller's bytes or is empty itself; copying it
    // is right in both cases.
    return converted.isEmpty() ? name.toByteArray() : converted;
}

// The result may point into `fileName` or into `converted`, so both must outlive it and stay
// unchanged while it is used.
QByteArrayView NameUtf8(QByteArrayView fileName, TNameEncoding encoding, QByteArray& converted)
{
    const QByteArrayView name = ListedName(fileName);
    if (encoding == TNameEncoding::Utf8 || IsAscii(name))
        return name;
    converted = DecodeSjis(name).toUtf8();
    return converted;
}

bool NameTooLongForAPath(QByteArrayView fileName)
{
    // A path made of the name loses at most three bytes (a blank, "./"); a conversion to UTF-8 or
    // the list's folder only lengthens it.
    return fileName.size() > 2 * PATH_MAX;
}

QByteArray PrintedName(QByteArrayView fileName, TNameEncoding encoding)
{
    const QByteArray name = NameUtf8(fileName, encoding);
    // Only a line feed brings on the escaped form; a name with just a backslash is returned
    // unchanged.
    if (!name.contains('\n'))
        return name;
    return '\\' + GnuEscapedName(name);
}
