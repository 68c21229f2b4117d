#include "Collation.h"

#include "platform/base/RunOnThreads.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>
#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <vector>

namespace {

int Sign(int value)
{
    // 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
    return (value > 0) - (value < 0);
}

QLocale CollationLocale(const QLocale& locale)
{
    // QLocale reports both C and POSIX as the C language.
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::Japanese, QLocale::Japan);
    return locale;
}

QCollator MakeCollator(const QLocale& locale, Qt::CaseSensitivity caseSensitivity)
{
    QCollator collator(CollationLocale(locale));
    collator.setCaseSensitivity(caseSensitivity);
    // With numeric mode on, "2" would sort before "10", the probe would see that, and the fast hex
    // order would be lost. OpenKeyCollator must keep the same settings, or key prefixes would
    // disagree with CompareIgnoringCase.
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

constexpr std::u16string_view HexDigits = u"0123456789abcdefABCDEF";

// 'A' (0x41) becomes 'a' (0x61) and '9' (0x39) stays, so digits fold below letters.
char16_t Folded(char16_t hexDigit)
{
    // Sets the lower-case bit of a letter; digits already have it.
    return hexDigit | 0x20;
}

// Only meaningful for letters, since a digit has this bit too.
bool IsLowerCase(char16_t hexLetter)
{
    return (hexLetter & 0x20) != 0;
}

// An ICU collator set up as QCollator sets up its collator for a locale without case: secondary
// strength, no numeric mode, punctuation not ignored.
std::shared_ptr<UCollator> OpenKeyCollator(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(CollationLocale(locale).name().toLatin1().constData(), &status);
    if (U_FAILURE(status)) {
        // ICU functions return at once when handed a failed status, so it is cleared before the
        // second attempt.
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
    }
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    // Copies of a TCollation share this collator; the last one to go closes it.
    return std::shared_ptr<UCollator>(collator, ucol_close);
}

} // namespace

TCollation TCollation::ForUserLocale()
{
    return TCollation(QLocale::system());
}

TCollation::TCollation(const QLocale& locale)
    : caseSensitive_(MakeCollator(locale, Qt::CaseSensitive))
    , ignoringCase_(MakeCollator(locale, Qt::CaseInsensitive))
    , keyCollator_(OpenKeyCollator(locale))
{
    hexOrder_ = ProbeHexOrder();
}

int TCollation::Compare(QStringView a, QStringView b) const
{
    return Sign(caseSensitive_.compare(a, b));
}

int TCollation::CompareIgnoringCase(QStringView a, QStringView b) const
{
    return Sign(ignoringCase_.compare(a, b));
}

TCollation::TKeyPrefix TCollation::SortKeyPrefixIgnoringCase(QStringView text) const
{
    return SortKeyPrefixWith(keyCollator_.get(), text);
}

TCollation::TKeyPrefix TCollation::SortKeyPrefixWith(const UCollator* collator, QStringView text)
{
    TKeyPrefix prefix {};
    UCharIterator iterator;
    uiter_setString(&iterator, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    ucol_nextSortKeyPart(
        collator, &iterator, state, prefix.data(), int32_t(prefix.size()), &status);
    return prefix;
}

std::vector<uint8_t> TCollation::SortKeyPrefixesIgnoringCase(std::span<const QString> texts) const
{
    constexpr std::size_t width = sizeof(TKeyPrefix);
    // A block takes a few milliseconds.
    constexpr std::size_t kBlock = 16384;
    std::vector<uint8_t> prefixes(texts.size() * width);
    std::atomic<std::size_t> nextBlock {0};
    RunOnThreads(ThreadsFor(texts.size(), kBlock), [&](bool onCallingThread) {
        // ICU collators are not shared between threads: the others work with copies.
        std::unique_ptr<UCollator, void (*)(UCollator*)> copy(nullptr, ucol_close);
        if (!onCallingThread) {
            UErrorCode status = U_ZERO_ERROR;
            copy.reset(ucol_clone(keyCollator_.get(), &status));
            if (U_FAILURE(status) || !copy)
                return;
        }
        const UCollator* collator = copy ? copy.get() : keyCollator_.get();
        for (;;) {
            const std::size_t first = nextBlock.fetch_add(kBlock);
            if (first >= texts.size())
                break;
            const std::size_t end = std::min(texts.size(), first + kBlock);
            for (std::size_t i = first; i < end; ++i)
                std::memcpy(prefixes.data() + i * width,
                    SortKeyPrefixWith(collator, texts[i]).data(), width);
        }
    });
    return prefixes;
}

bool TCollation::IsHexText(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex
            = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex)
            return false;
    }
    return true;
}

int TCollation::CompareHex(QStringView a, QStringView b) const
{
    return CompareHexIn(hexOrder_, a, b);
}

void TCollation::HexKey(QStringView text, std::size_t longest, uint8_t* key) const
{
    // The digits without case, zero-padded so that a text sorts before its extensions, then one
    // bit per digit, first digit first, set where its case puts the text later: the first
    // difference of case decides between texts equal without case, as in CompareHexIn.
    const auto length = std::size_t(text.size());
    const char16_t laterCase = hexOrder_ == THexOrder::LowerFirst ? 0 : 0x20;
    uint8_t* caseBits = key + longest;
    std::memset(key + length, 0, HexKeySize(longest) - length);
    const char16_t* digits = text.utf16();
    unsigned bits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t digit = digits[i];
        key[i] = uint8_t(Folded(digit));
        const bool later = digit >= u'A' && (digit & 0x20) == laterCase;
        bits = (bits << 1) | unsigned(later);
        if (i % 8 == 7)
            caseBits[i / 8] = uint8_t(bits);
    }
    if (length % 8 != 0)
        caseBits[length / 8] = uint8_t(bits << (8 - length % 8));
}

// Letters and digits decide first, then length, then case. With LowerFirst, "aB" against "Ab"
// gives -1 from the first pair, and the second pair no longer counts; "aB" against "A" gives 1,
// because length outranks case.
int TCollation::CompareHexIn(THexOrder order, QStringView a, QStringView b)
{
    int caseOrder = 0;
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[i].unicode();
        if (ca == cb)
            continue;
        if (Folded(ca) != Folded(cb))
            return Folded(ca) < Folded(cb) ? -1 : 1;
        if (caseOrder == 0) {
            const bool aFirst = IsLowerCase(ca) == (order == THexOrder::LowerFirst);
            caseOrder = aFirst ? -1 : 1;
        }
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return caseOrder;
}

TCollation::THexOrder TCollation::ProbeHexOrder() const
{
    const int lowerAgainstUpper = Compare(u"a", u"A");
    if (lowerAgainstUpper == 0)
        return THexOrder::None;
    const THexOrder order = lowerAgainstUpper < 0 ? THexOrder::LowerFirst : THexOrder::UpperFirst;
    // Every hex text of up to two digits, sorted the fast way, must be in strictly ascending
    // collation order too. This finds a different digit order, a different role of case and
    // contractions (Danish "aa").
    std::vector<QString> texts {QString()};
    // One empty text, 22 single digits and 22 * 22 pairs make 507 texts.
    for (char16_t first : HexDigits) {
        texts.emplace_back(QChar(first));
        for (char16_t second : HexDigits)
            texts.push_back(QString(QChar(first)) + QChar(second));
    }
    std::sort(texts.begin(), texts.end(),
        [order](const QString& a, const QString& b) { return CompareHexIn(order, a, b) < 0; });
    // Comparing neighbours is enough, as the collation order is transitive. Equality fails too:
    // CompareHexIn never calls two different hex texts equal.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (Compare(texts[i - 1], texts[i]) >= 0)
            return THexOrder::None;
    }
    return order;
}
