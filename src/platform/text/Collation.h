#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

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

    // The first bytes of the key without case, zero-padded: two texts whose prefixes differ
    // compare as their prefixes do; equal prefixes leave the order open. Much cheaper than a whole
    // key for long texts.
    using TKeyPrefix = std::array<uint8_t, 48>;
    TKeyPrefix SortKeyPrefixIgnoringCase(QStringView text) const;
    // The prefixes of all `texts`, text i's at i * sizeof(TKeyPrefix): made on several threads
    // for a long list, each with a copy of the collator.
    std::vector<uint8_t> SortKeyPrefixesIgnoringCase(std::span<const QString> texts) const;

    // Hexadecimal texts (digits, a-f, A-F, the empty text included) can be ordered without the
    // collator when this collation orders them as a case-blind lexicographic order with digits
    // first, letter case deciding only between otherwise equal texts, leftmost difference first.
    // Probed once at construction; false for a locale that orders them otherwise (Danish, where
    // "aa" sorts as one letter after z).
    bool HasHexOrder() const { return hexOrder_ != THexOrder::None; }
    static bool IsHexText(QStringView text);
    // Same result as Compare for two hexadecimal texts; only valid when HasHexOrder().
    int CompareHex(QStringView a, QStringView b) const;
    // A key of HexKeySize(longest) bytes for a hexadecimal text of at most `longest` digits:
    // keys made with the same `longest` compare byte by byte (memcmp) as CompareHex compares
    // their texts. Only valid when HasHexOrder().
    static std::size_t HexKeySize(std::size_t longest) { return longest + (longest + 7) / 8; }
    void HexKey(QStringView text, std::size_t longest, uint8_t* key) const;

private:
    enum class THexOrder { None, LowerFirst, UpperFirst };

    THexOrder ProbeHexOrder() const;
    static int CompareHexIn(THexOrder order, QStringView a, QStringView b);
    static TKeyPrefix SortKeyPrefixWith(const UCollator* collator, QStringView text);

    QCollator caseSensitive_;
    QCollator ignoringCase_;
    // The same collation without case, used directly for its partial sort keys, which QCollator
    // does not offer.
    std::shared_ptr<UCollator> keyCollator_;
    THexOrder hexOrder_ = THexOrder::None;
};
