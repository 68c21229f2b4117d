// component_bench hash ALGO FILE...   prints "digest  FILE" per file (lower-case hex)
// component_bench speed ALGO FILE     digests FILE repeatedly and prints "ALGO MB/s=N" (median)
// component_bench kernels             prints "ALGO KERNEL" per algorithm: the kernel it uses now
// ALGO: sha224, sha3-224, sha3-256, sha3-384, sha3-512, blake2b. The digest components that the
// selector does not offer yet, each read from its file as the file digest reads (FeedStream over a
// TFileStream). ORVEX_CPU_MASK hides CPU features by name, as for digest_bench.

#include "digest/DCPblake2b.h"
#include "digest/DCPsha256.h"
#include "digest/DCPsha3.h"
#include "digest/FileDigest.h"
#include "platform/base/Exception.h"
#include "platform/base/FileStream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TComponentRow
{
    const char* name;
    std::unique_ptr<TDCP_hash> (*make)();
    const char* (*kernel)();
};

template<typename T> TComponentRow Row(const char* name)
{
    return {name, [] { return std::unique_ptr<TDCP_hash>(std::make_unique<T>()); },
        [] { return T::Kernel().name; }};
}

const TComponentRow kComponents[] = {
    Row<TDCP_sha224>("sha224"),
    Row<TDCP_sha3_224>("sha3-224"),
    Row<TDCP_sha3_256>("sha3-256"),
    Row<TDCP_sha3_384>("sha3-384"),
    Row<TDCP_sha3_512>("sha3-512"),
    Row<TDCP_blake2b>("blake2b"),
};

const TComponentRow* RowOf(const std::string& name)
{
    for (const TComponentRow& row : kComponents)
        if (name == row.name)
            return &row;
    return nullptr;
}

// The lower-case hex digest of the file, or "" after a message on standard error.
std::string DigestOfFile(TDCP_hash& component, const std::string& path)
{
    try {
        TFileStream file(path);
        component.Initialize();
        FeedStream(component, file, uint64_t(file.Size()));
        uint8_t digest[64];
        component.Finalize(digest);
        if (file.Failed()) {
            std::cerr << "cannot read " << path << '\n';
            return {};
        }
        std::string hex = UpperHex(digest, std::size_t(component.HashSize()) / 8);
        std::transform(
            hex.begin(), hex.end(), hex.begin(), [](char c) { return char(std::tolower(c)); });
        return hex;
    } catch (const Exception&) {
        std::cerr << "cannot open " << path << '\n';
        return {};
    }
}

int Hash(const TComponentRow& row, int fileCount, char** files)
{
    const std::unique_ptr<TDCP_hash> component = row.make();
    int status = 0;
    for (int i = 0; i < fileCount; ++i) {
        const std::string digest = DigestOfFile(*component, files[i]);
        if (digest.empty())
            status = 1;
        else
            std::cout << digest << "  " << files[i] << '\n';
    }
    return status;
}

int Speed(const TComponentRow& row, const std::string& path)
{
    const std::unique_ptr<TDCP_hash> component = row.make();
    std::vector<double> rates;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (rates.size() < 3 || Clock::now() - start < std::chrono::seconds(2)) {
        const Clock::time_point before = Clock::now();
        TFileStream file(path);
        component->Initialize();
        const uint64_t bytes = FeedStream(*component, file, uint64_t(file.Size()));
        uint8_t digest[64];
        component->Finalize(digest);
        const double seconds = std::chrono::duration<double>(Clock::now() - before).count();
        rates.push_back(double(bytes) / 1e6 / seconds);
        std::cout << "run " << rates.size() << ": " << rates.back() << " MB/s\n";
    }
    std::sort(rates.begin(), rates.end());
    const std::size_t n = rates.size();
    const double median = n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2;
    std::printf("%s MB/s=%.0f\n", row.name, median);
    return 0;
}

int Usage()
{
    std::cerr << "usage: component_bench hash ALGO FILE...\n"
                 "       component_bench speed ALGO FILE\n"
                 "       component_bench kernels\n"
                 "ALGO:";
    for (const TComponentRow& row : kComponents)
        std::cerr << ' ' << row.name;
    std::cerr << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "kernels") == 0) {
        for (const TComponentRow& row : kComponents)
            std::cout << row.name << ' ' << row.kernel() << '\n';
        return 0;
    }
    if (argc < 4)
        return Usage();
    const std::string mode = argv[1];
    const TComponentRow* row = RowOf(argv[2]);
    if (row == nullptr)
        return Usage();
    if (mode == "hash")
        return Hash(*row, argc - 3, argv + 3);
    if (mode == "speed" && argc == 4)
        return Speed(*row, argv[3]);
    return Usage();
}
