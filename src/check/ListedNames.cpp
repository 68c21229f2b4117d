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
    if (name.contains('\\'))
        add(PathOf(WithoutDotSlash(BackslashesAsSlashes(name, encoding)), listFolder));
}

bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) < 0x80; });
}

} // namespace

QByteArrayView ListedName(QByteArrayView fileName, TNameForm form)
{
    return form == TNameForm::LayoutText && fileName.startsWith(' ') ? fileName.sliced(1)
                                                                     : fileName;
}

std::vector<QByteArray> ListedPathCandidates(QByteArrayView fileName, TNameEncoding encoding,
    QByteArrayView listFolder, TNameForm form, std::size_t* converted)
{
    const QByteArrayView name = ListedName(fileName, form);
    std::vector<QByteArray> candidates;
    if (!name.isEmpty() && encoding == TNameEncoding::ShiftJis && !IsAscii(name))
        AddCandidates(candidates, DecodeSjis(name).toUtf8(), TNameEncoding::Utf8, listFolder);
    if (converted != nullptr)
        *converted = candidates.size();
    if (!name.isEmpty())
        AddCandidates(candidates, name, encoding, listFolder);
    return candidates;
}

QByteArray NameUtf8(QByteArrayView name, TNameEncoding encoding)
{
    if (encoding == TNameEncoding::ShiftJis && !IsAscii(name))
        return DecodeSjis(name).toUtf8();
    return name.toByteArray();
}

bool NameTooLongForAPath(QByteArrayView fileName)
{
    // A path made of the name loses at most three bytes (a blank, "./"); a conversion to UTF-8 or
    // the list's folder only lengthens it.
    return fileName.size() > 2 * PATH_MAX;
}

QByteArray PrintedName(QByteArrayView name)
{
    if (!name.contains('\n'))
        return name.toByteArray();
    return '\\' + GnuEscapedName(name);
}

QByteArray PrintedName(QByteArrayView fileName, TNameEncoding encoding)
{
    return PrintedName(NameUtf8(ListedName(fileName), encoding));
}
