#pragma once

// The digest algorithms the program knows, one row each: every layer that names an algorithm, its
// width or the list files that hold its values asks this table. The digest engine makes each
// algorithm's component from its own factory table, indexed by the same enum.
//
// Adding an algorithm: a row at the end of DigestAlgorithmTable (the enum gets its name), and
// its component's factory in src/digest/DigestComponentSet.cpp.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The stored digest type: the index of an algorithm's row. A main-list row's type, the selector's
// entry, the settings' defaultDigestType and the type the digest engine takes are this number,
// so a row keeps its place once it is in the table.
enum class TDigestAlgorithm : std::uint8_t { MD5, SHA1, SHA256, SHA384, SHA512 };

// Words separated by single blanks, as a row lists its tags and list file names.
class TWordList
{
public:
    constexpr TWordList() = default;
    constexpr TWordList(const char* words)
        : words_(words)
    {
    }

    class const_iterator
    {
    public:
        constexpr explicit const_iterator(std::string_view rest = {})
            : rest_(rest)
        {
        }
        constexpr std::string_view operator*() const { return rest_.substr(0, rest_.find(' ')); }
        constexpr const_iterator& operator++()
        {
            const std::size_t blank = rest_.find(' ');
            rest_ = blank == std::string_view::npos ? std::string_view() : rest_.substr(blank + 1);
            return *this;
        }
        constexpr bool operator==(const const_iterator& other) const
        {
            return rest_.empty() == other.rest_.empty()
                && (rest_.empty() || rest_.data() == other.rest_.data());
        }

    private:
        std::string_view rest_;
    };

    constexpr const_iterator begin() const { return const_iterator(words_); }
    constexpr const_iterator end() const { return const_iterator(); }
    constexpr bool Contains(std::string_view word) const
    {
        for (const std::string_view listed : *this)
            if (listed == word)
                return true;
        return false;
    }

private:
    std::string_view words_;
};

struct TDigestAlgorithmRow
{
    TDigestAlgorithm algorithm;
    // The selector's entry, the main list's type cell and the CSV's type text.
    std::string_view typeText;
    // As the help text names it in prose.
    std::string_view prose;
    // The name a benchmark's or tool's command line gives it.
    std::string_view commandLineName;
    // The tags that name it in a "TAG (name) = value" line.
    TWordList tags;
    unsigned bits;
    // The list files that hold its values: whole names (case-sensitive) and extensions (without
    // the dot). The desktop's checksum-list type lists them (data/org.example.orvex.xml, held to
    // this table by a test).
    TWordList listFileNames;
    TWordList listExtensions;

    constexpr unsigned HexDigits() const { return bits / 4; }
    constexpr unsigned Bytes() const { return bits / 8; }
};

inline constexpr std::array DigestAlgorithmTable {
    TDigestAlgorithmRow {
        TDigestAlgorithm::MD5, "MD5", "MD5", "md5", "MD5", 128, "MD5SUMS", "md5 md5sum"},
    TDigestAlgorithmRow {
        TDigestAlgorithm::SHA1, "SHA1", "SHA-1", "sha1", "SHA1", 160, "SHA1SUMS", "sha1 sha1sum"},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA256, "SHA256", "SHA-256", "sha256", "SHA256", 256,
        "SHA256SUMS", "sha256 sha256sum"},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA384, "SHA384", "SHA-384", "sha384", "SHA384", 384,
        "SHA384SUMS", "sha384 sha384sum"},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA512, "SHA512", "SHA-512", "sha512", "SHA512", 512,
        "SHA512SUMS", "sha512 sha512sum"},
};

inline constexpr std::size_t DigestAlgorithmCount = DigestAlgorithmTable.size();

// Names of list files that hold values of any algorithm, and patterns of such names (a
// distribution's "Fedora-...-CHECKSUM", "...CHECKSUMS"; case-sensitive, as the names).
inline constexpr TWordList AnyAlgorithmListFileNames {"CHECKSUM"};
inline constexpr TWordList AnyAlgorithmListNamePatterns {"*-CHECKSUM *CHECKSUMS"};

// The list file names and extensions of algorithms that have no row yet: the desktop still gives
// their lists the checksum-list type, so a double-click verifies them (and says what it cannot
// verify). A row that is added takes its names from here (checked below).
inline constexpr TWordList ForeignListFileNames {"SHA224SUMS B2SUMS B3SUMS"};
inline constexpr TWordList ForeignListExtensions {
    "sha224 sha224sum sha3-224 sha3-256 sha3-384 sha3-512 b2 b3 blake3 sfv xxh3 xxh128"};

// Tags a "TAG (name) = value" line may carry although no row digests their algorithm: such a line
// still names the file of its value.
inline constexpr TWordList ForeignDigestTags {"SHA224"};

namespace digest_algorithms_detail {
constexpr bool RowsInEnumOrder()
{
    for (std::size_t i = 0; i < DigestAlgorithmTable.size(); ++i)
        if (std::size_t(DigestAlgorithmTable[i].algorithm) != i)
            return false;
    return true;
}
} // namespace digest_algorithms_detail
static_assert(
    digest_algorithms_detail::RowsInEnumOrder(), "a row's place is its algorithm's value");

namespace digest_algorithms_detail {
constexpr bool ForeignNamesHaveNoRow()
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable) {
        for (const std::string_view name : row.listFileNames)
            if (ForeignListFileNames.Contains(name))
                return false;
        for (const std::string_view extension : row.listExtensions)
            if (ForeignListExtensions.Contains(extension))
                return false;
    }
    return true;
}
} // namespace digest_algorithms_detail
static_assert(digest_algorithms_detail::ForeignNamesHaveNoRow(),
    "an algorithm's list names are either its row's or foreign, not both");

constexpr const TDigestAlgorithmRow& DigestAlgorithmRow(TDigestAlgorithm algorithm)
{
    return DigestAlgorithmTable[std::size_t(algorithm)];
}

// The algorithm of a stored digest type; none outside the table.
constexpr std::optional<TDigestAlgorithm> DigestAlgorithmOfType(int type)
{
    if (type < 0 || std::size_t(type) >= DigestAlgorithmCount)
        return std::nullopt;
    return DigestAlgorithmTable[std::size_t(type)].algorithm;
}

constexpr std::optional<TDigestAlgorithm> DigestAlgorithmOfTypeText(std::string_view text)
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (row.typeText == text)
            return row.algorithm;
    return std::nullopt;
}

constexpr std::optional<TDigestAlgorithm> DigestAlgorithmOfCommandLineName(std::string_view name)
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (row.commandLineName == name)
            return row.algorithm;
    return std::nullopt;
}

constexpr std::optional<TDigestAlgorithm> DigestAlgorithmOfTag(std::string_view tag)
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (row.tags.Contains(tag))
            return row.algorithm;
    return std::nullopt;
}

// The algorithms whose values are this wide, a value whose algorithm nothing else tells (a bare
// run of hex digits): in table order, so First() is the one such a value is verified with.
class TDigestAlgorithmSet
{
public:
    constexpr TDigestAlgorithmSet() = default;
    constexpr void Add(TDigestAlgorithm algorithm) { mask_ |= Bit(algorithm); }
    constexpr bool Contains(TDigestAlgorithm algorithm) const
    {
        return (mask_ & Bit(algorithm)) != 0;
    }
    constexpr bool Empty() const { return mask_ == 0; }
    constexpr std::optional<TDigestAlgorithm> First() const
    {
        for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
            if (Contains(row.algorithm))
                return row.algorithm;
        return std::nullopt;
    }

private:
    static constexpr std::uint64_t Bit(TDigestAlgorithm algorithm)
    {
        return std::uint64_t(1) << std::size_t(algorithm);
    }
    std::uint64_t mask_ = 0;
};
static_assert(DigestAlgorithmCount <= 64, "TDigestAlgorithmSet holds 64 algorithms");

constexpr TDigestAlgorithmSet DigestAlgorithmsOfBits(std::uint64_t bits)
{
    TDigestAlgorithmSet algorithms;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (row.bits == bits)
            algorithms.Add(row.algorithm);
    return algorithms;
}

constexpr bool IsDigestWidth(std::uint64_t bits)
{
    return !DigestAlgorithmsOfBits(bits).Empty();
}

// The fewest hex digits a value of any algorithm has, and the most bytes a digest has.
inline constexpr unsigned ShortestDigestHexDigits = [] {
    unsigned shortest = DigestAlgorithmTable[0].HexDigits();
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        shortest = row.HexDigits() < shortest ? row.HexDigits() : shortest;
    return shortest;
}();
inline constexpr unsigned LongestDigestBytes = [] {
    unsigned longest = 0;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        longest = row.Bytes() > longest ? row.Bytes() : longest;
    return longest;
}();
