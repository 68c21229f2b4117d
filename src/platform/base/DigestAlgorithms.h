#pragma once

// The digest algorithms the program knows, one row each: every layer that names an algorithm, its
// width or the list files that hold its values asks this table. The digest engine makes each
// algorithm's component from its own factory table, indexed by the same enum.
//
// Adding an algorithm: a row at the end of DigestAlgorithmTable (the enum gets its name), its
// component's factory in src/digest/DigestComponentSet.cpp, and its list names in the desktop's
// checksum-list type (data/org.example.orvex.xml).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The stored digest type: the index of an algorithm's row. A main-list row's type, the selector's
// entry, the settings' defaultDigestType and the type the digest engine takes are this number,
// so a row keeps its place once it is in the table.
enum class TDigestAlgorithm : std::uint8_t {
    MD5,
    SHA1,
    SHA256,
    SHA384,
    SHA512,
    SHA224,
    SHA3_224,
    SHA3_256,
    SHA3_384,
    SHA3_512,
    BLAKE2b,
    BLAKE3,
    CRC32,
    XXH3,
    XXH128,
};

// How a saved list of one algorithm's values writes its lines: the five first algorithms' as the
// md5sum layout always has ("VALUE *NAME"); the others' as their own tools write them, "VALUE
// NAME" with two blanks (b2sum, b3sum, whose checker refuses the "*"), "TAG (NAME) = VALUE"
// (xxhsum, whose checker reads an untagged 16-digit value as XXH64) or "NAME VALUE" in upper
// case (.sfv, as rhash and cksfv write it).
enum class TListLayout : std::uint8_t { Md5sum, Gnu, Tagged, Sfv };

// Whose report `--check --no-window` writes for a list of the algorithm: coreutils' (every
// warning on standard error), xxhsum's (the counts on standard output, without a prefix) or
// b3sum's (no counts; a file that cannot be read is "NAME: FAILED (REASON (os error N))").
enum class TCheckerReport : std::uint8_t { Coreutils, Xxhsum, B3sum };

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
    // The tags that name it in a "TAG (name) = value" line (the first is the one written) and in
    // openssl's "TAG(name)= value".
    TWordList tags;
    unsigned bits;
    // The list files that hold its values: whole names (case-sensitive) and extensions (without
    // the dot, any letter case; the first is the one a saved list gets). The desktop's
    // checksum-list type lists them (data/org.example.orvex.xml, held to this table by a test).
    TWordList listFileNames;
    TWordList listExtensions;
    // Whether a bare run of hex digits as wide as its values may be one: in the md5sum layout and
    // in free text. The short values (8 and 16 digits) are not, since dates and serial numbers
    // give such runs: they are values only in tagged and .sfv lines.
    bool bareValues = true;
    // Whether a tag may give a shorter digest after a hyphen ("BLAKE2b-256"): multiples of 8
    // bits up to `bits`, each a digest of its own.
    bool tagLengths = false;
    TListLayout layout = TListLayout::Md5sum;
    TCheckerReport checkReport = TCheckerReport::Coreutils;

    constexpr unsigned HexDigits() const { return bits / 4; }
    constexpr unsigned Bytes() const { return bits / 8; }
    // Whether a value of this many bits can be one of this algorithm's.
    constexpr bool TakesBits(std::uint64_t valueBits) const
    {
        return valueBits == bits
            || (tagLengths && valueBits >= 8 && valueBits < bits && valueBits % 8 == 0);
    }
    // The extension (without the dot) a list of its values is saved with.
    constexpr std::string_view SavedExtension() const
    {
        const std::string_view first = *listExtensions.begin();
        return first.empty() ? commandLineName : first;
    }
};

inline constexpr std::array DigestAlgorithmTable {
    TDigestAlgorithmRow {TDigestAlgorithm::MD5, "MD5", "MD5", "md5", "MD5", 128, "MD5SUMS",
        "md5 md5sum"},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA1, "SHA1", "SHA-1", "sha1", "SHA1", 160, "SHA1SUMS",
        "sha1 sha1sum"},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA256, "SHA256", "SHA-256", "sha256", "SHA256 SHA2-256",
        256, "SHA256SUMS", "sha256 sha256sum"},
    TDigestAlgorithmRow {
        TDigestAlgorithm::SHA384, "SHA384", "SHA-384", "sha384", "SHA384 SHA2-384", 384,
        "SHA384SUMS", "sha384 sha384sum"},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA512, "SHA512", "SHA-512", "sha512", "SHA512 SHA2-512",
        512, "SHA512SUMS", "sha512 sha512sum"},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA224, "SHA224", "SHA-224", "sha224", "SHA224 SHA2-224",
        224, "SHA224SUMS", "sha224 sha224sum", true, false, TListLayout::Gnu},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA3_224, "SHA3-224", "SHA3-224", "sha3-224", "SHA3-224",
        224, "", "sha3-224", true, false, TListLayout::Gnu},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA3_256, "SHA3-256", "SHA3-256", "sha3-256", "SHA3-256",
        256, "", "sha3-256", true, false, TListLayout::Gnu},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA3_384, "SHA3-384", "SHA3-384", "sha3-384", "SHA3-384",
        384, "", "sha3-384", true, false, TListLayout::Gnu},
    TDigestAlgorithmRow {TDigestAlgorithm::SHA3_512, "SHA3-512", "SHA3-512", "sha3-512", "SHA3-512",
        512, "", "sha3-512", true, false, TListLayout::Gnu},
    TDigestAlgorithmRow {TDigestAlgorithm::BLAKE2b, "BLAKE2b", "BLAKE2b", "blake2b",
        "BLAKE2b BLAKE2B", 512, "B2SUMS", "b2", true, true, TListLayout::Gnu},
    TDigestAlgorithmRow {TDigestAlgorithm::BLAKE3, "BLAKE3", "BLAKE3", "blake3", "BLAKE3", 256,
        "B3SUMS", "b3 blake3", true, false, TListLayout::Gnu, TCheckerReport::B3sum},
    TDigestAlgorithmRow {TDigestAlgorithm::CRC32, "CRC32", "CRC32", "crc32", "CRC32", 32, "", "sfv",
        false, false, TListLayout::Sfv},
    TDigestAlgorithmRow {TDigestAlgorithm::XXH3, "XXH3", "XXH3", "xxh3", "XXH3", 64, "", "xxh3",
        false, false, TListLayout::Tagged, TCheckerReport::Xxhsum},
    TDigestAlgorithmRow {TDigestAlgorithm::XXH128, "XXH128", "XXH128", "xxh128", "XXH128", 128, "",
        "xxh128", true, false, TListLayout::Gnu, TCheckerReport::Xxhsum},
};

inline constexpr std::size_t DigestAlgorithmCount = DigestAlgorithmTable.size();

// Names of list files that hold values of any algorithm, and patterns of such names (a
// distribution's "Fedora-...-CHECKSUM", "...CHECKSUMS"; case-sensitive, as the names).
inline constexpr TWordList AnyAlgorithmListFileNames {"CHECKSUM"};
inline constexpr TWordList AnyAlgorithmListNamePatterns {"*-CHECKSUM *CHECKSUMS"};

// The list file names and extensions of algorithms that have no row yet: the desktop still gives
// their lists the checksum-list type, so a double-click verifies them (and says what it cannot
// verify). A row that is added takes its names from here (checked below); every one has its row
// now.
inline constexpr TWordList ForeignListFileNames {""};
inline constexpr TWordList ForeignListExtensions {""};

// The extension (without the dot) of a saved list that holds values of several algorithms: its
// lines are tagged, so its name need not tell the algorithm.
inline constexpr std::string_view MixedListExtension = "txt";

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

namespace digest_algorithms_detail {
constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}
} // namespace digest_algorithms_detail

// The command-line name in any letter case ("SHA3-256", "Blake3").
constexpr std::optional<TDigestAlgorithm> DigestAlgorithmOfNameInAnyCase(std::string_view name)
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (digest_algorithms_detail::EqualIgnoringCase(row.commandLineName, name))
            return row.algorithm;
    return std::nullopt;
}

// The algorithm a list file's name tells (its base name, the folder left out): a whole name of a
// row's list files, else the extension of one in any letter case; none for any other name.
constexpr std::optional<TDigestAlgorithm> DigestAlgorithmOfListFileName(std::string_view baseName)
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (row.listFileNames.Contains(baseName))
            return row.algorithm;
    const std::size_t dot = baseName.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    const std::string_view extension = baseName.substr(dot + 1);
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        for (const std::string_view listed : row.listExtensions)
            if (digest_algorithms_detail::EqualIgnoringCase(listed, extension))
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

// Whether a bare run of hex digits this wide is a value (TDigestAlgorithmRow::bareValues).
constexpr bool IsBareDigestWidth(std::uint64_t bits)
{
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (row.bits == bits && row.bareValues)
            return true;
    return false;
}

// The algorithms a bare value of this width may be, in table order.
constexpr TDigestAlgorithmSet BareDigestAlgorithmsOfBits(std::uint64_t bits)
{
    TDigestAlgorithmSet algorithms;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        if (row.bits == bits && row.bareValues)
            algorithms.Add(row.algorithm);
    return algorithms;
}

// The fewest hex digits a value of any algorithm has, and of a bare value; the most bytes a digest
// has.
inline constexpr unsigned ShortestDigestHexDigits = [] {
    unsigned shortest = DigestAlgorithmTable[0].HexDigits();
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        shortest = row.HexDigits() < shortest ? row.HexDigits() : shortest;
    return shortest;
}();
inline constexpr unsigned ShortestBareDigestHexDigits = [] {
    unsigned shortest = ~0u;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        shortest = row.bareValues && row.HexDigits() < shortest ? row.HexDigits() : shortest;
    return shortest;
}();
inline constexpr unsigned LongestDigestBytes = [] {
    unsigned longest = 0;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        longest = row.Bytes() > longest ? row.Bytes() : longest;
    return longest;
}();
