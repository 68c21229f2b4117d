#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct UCollator;

// The locale's text order used by both lists: ICU collation through QCollator, case-sensitive for
// sorting and without case for the comparison's search. The C and POSIX locales, which would
// give plain code-point order, are replaced by the Japanese collation.
class TCollation
{
public:
    static TCollation ForUserLocale();
    explicit TCollation(const QLocale& locale);

    QLocale Locale() const { return caseSensitive_.locale(); }

    // -1, 0 or 1.
    int Compare(QStringView a, QStringView b) const;
    int CompareIgnoringCase(QStringView a, QStringView b) const;

    // Keys that compare as Compare does, for sorting many texts with one collator call per text.
    QCollatorSortKey SortKey(const QString& text) const { return caseSensitive_.sortKey(text); }
    // Keys that compare as CompareIgnoringCase does. Case is ICU's third level, so Compare only
    // refines this order: texts whose keys differ compare the same way under Compare. These keys
    // are shorter and about a third cheaper to compute.
    QCollatorSortKey SortKeyIgnoringCase(const QString& text) const
    {
        return ignoringCase_.sortKey(text);
    }

    // The first bytes of the key without case, zero-padded: two texts whose prefixes differ
    // compare as their prefixes do. `complete` tells whether the whole key fitted, so equal
    // complete prefixes mean texts equal without case. Much cheaper than a whole key for long
    // texts.
    using TKeyPrefix = std::array<uint8_t, 32>;
    TKeyPrefix SortKeyPrefixIgnoringCase(QStringView text, bool& complete) const;
    // The whole key without case as bytes, ordered by plain byte comparison.
    std::string SortKeyBytesIgnoringCase(QStringView text) const;

    // Hexadecimal texts (digits, a-f, A-F, the empty text included) can be ordered without the
    // collator when this collation orders them as a case-blind lexicographic order with digits
    // first, letter case deciding only between otherwise equal texts, leftmost difference first.
    // Probed once at construction; false for a locale that orders them otherwise (Danish, where
    // "aa" sorts as one letter after z).
    bool HasHexOrder() const { return hexOrder_ != THexOrder::None; }
    static bool IsHexText(QStringView text);
    // Same result as Compare for two hexadecimal texts; only valid when HasHexOrder().
    int CompareHex(QStringView a, QStringView b) const;

private:
    enum class THexOrder { None, LowerFirst, UpperFirst };

    THexOrder ProbeHexOrder() const;
    static int CompareHexIn(THexOrder order, QStringView a, QStringView b);

    QCollator caseSensitive_;
    QCollator ignoringCase_;
    // The same collation without case, used directly for its partial sort keys, which QCollator
    // does not offer.
    std::shared_ptr<UCollator> keyCollator_;
    THexOrder hexOrder_ = THexOrder::None;
};
