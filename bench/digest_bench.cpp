// digest_bench hash ALGO FILE...   prints "DIGEST  FILE" per file, as the file digest returns it
// digest_bench speed ALGO FILE     digests FILE repeatedly and prints "ALGO MB/s=N" (median)
// digest_bench kernels             prints "ALGO KERNEL" per algorithm: the kernel it uses now
// ALGO: md5, sha1, sha256, sha384, sha512, blake3, crc32, xxh3,
// xxh128. ORVEX_CPU_MASK=sha,avx2 hides CPU features by
// name.

#include "digest/DCPblake3.h"
#include "digest/DCPcrc32.h"
#include "digest/DCPxxh3.h"
#include "digest/DigestComponentSet.h"
#include "digest/blake3_kernels.h"
#include "digest/crc32_kernels.h"
#include "digest/md5_kernels.h"
#include "digest/sha1_kernels.h"
#include "digest/sha256_kernels.h"
#include "digest/sha512_kernels.h"
#include "digest/xxh3_kernels.h"
#include "platform/base/FileStream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const char* const kAlgorithms[] = {"md5", "sha1", "sha256", "sha384", "sha512"};

int DigestTypeOf(const std::string& algorithm)
{
    for (int type = 0; type < 5; ++type)
        if (algorithm == kAlgorithms[type])
            return type;
    return -1;
}

class TStderrReporter : public TFileDigestReporter
{
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
};

// The algorithms that have no digest type yet, fed to their component directly.
struct TFurtherAlgorithm
{
    const char* name;
    std::unique_ptr<TDCP_hash> (*make)();
    const char* (*kernel)();
};

const TFurtherAlgorithm kFurtherAlgorithms[] = {
    {"blake3", [] { return std::unique_ptr<TDCP_hash>(new TDCP_blake3); },
        [] { return dcp::ChooseKernel(dcp::kBlake3Kernels).name; }},
    {"crc32", [] { return std::unique_ptr<TDCP_hash>(new TDCP_crc32); },
        [] { return dcp::ChooseKernel(dcp::kCrc32Kernels).name; }},
    {"xxh3", [] { return std::unique_ptr<TDCP_hash>(new TDCP_xxh3); },
        [] { return dcp::ChooseKernel(dcp::kXxh3Kernels).name; }},
    {"xxh128", [] { return std::unique_ptr<TDCP_hash>(new TDCP_xxh128); },
        [] { return dcp::ChooseKernel(dcp::kXxh3Kernels).name; }},
};

const TFurtherAlgorithm* FurtherAlgorithmOf(const std::string& algorithm)
{
    for (const TFurtherAlgorithm& further : kFurtherAlgorithms)
        if (algorithm == further.name)
            return &further;
    return nullptr;
}

// The file's upper-case digest, or "" after a message, as the file digest gives it.
std::string DigestFurther(TDCP_hash& component, const std::string& path, TStderrReporter& reporter)
{
    try {
        TFileStream file(path);
        component.Initialize();
        FeedStream(component, file, uint64_t(file.Size()));
        uint8_t digest[64];
        component.Finalize(digest);
        if (file.Failed()) {
            reporter.ShowMessage("File Can't read : " + path);
            return {};
        }
        return UpperHex(digest, std::size_t(component.HashSize() / 8));
    } catch (const EFOpenError&) {
        reporter.ShowMessage("File Can't open : " + path);
        return {};
    }
}

// Digests one file with the five's file digest or a further algorithm's component.
class TBenchDigest
{
public:
    explicit TBenchDigest(const std::string& algorithm)
        : fType(DigestTypeOf(algorithm))
    {
        if (const TFurtherAlgorithm* further = FurtherAlgorithmOf(algorithm))
            fFurther = further->make();
    }
    bool Known() const { return fType >= 0 || fFurther; }
    std::string Of(const std::string& path)
    {
        if (fFurther)
            return DigestFurther(*fFurther, path, fReporter);
        return ComputeFileDigestText(fComponents.All(), path, uint8_t(fType), fReporter);
    }

private:
    int fType;
    std::unique_ptr<TDCP_hash> fFurther;
    TDigestComponentSet fComponents;
    TStderrReporter fReporter;
};

int Hash(TBenchDigest& digests, int fileCount, char** files)
{
    int status = 0;
    for (int i = 0; i < fileCount; ++i) {
        const std::string digest = digests.Of(files[i]);
        if (digest.empty())
            status = 1;
        else
            std::cout << digest << "  " << files[i] << '\n';
    }
    return status;
}

int Speed(const std::string& algorithm, TBenchDigest& digests, const std::string& file)
{
    struct stat info;
    if (::stat(file.c_str(), &info) != 0) {
        std::cerr << "cannot stat " << file << '\n';
        return 1;
    }
    std::vector<double> rates;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (rates.size() < 3 || Clock::now() - start < std::chrono::seconds(2)) {
        const Clock::time_point before = Clock::now();
        if (digests.Of(file).empty())
            return 1;
        const double seconds = std::chrono::duration<double>(Clock::now() - before).count();
        rates.push_back(double(info.st_size) / 1e6 / seconds);
        std::cout << "run " << rates.size() << ": " << rates.back() << " MB/s\n";
    }
    std::sort(rates.begin(), rates.end());
    const std::size_t n = rates.size();
    const double median = n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2;
    std::printf("%s MB/s=%.0f\n", algorithm.c_str(), median);
    return 0;
}

int Kernels()
{
    const char* const chosen[] = {
        dcp::ChooseKernel(dcp::kMd5Kernels).name,
        dcp::ChooseKernel(dcp::kSha1Kernels).name,
        dcp::ChooseKernel(dcp::kSha256Kernels).name,
        dcp::ChooseKernel(dcp::kSha512Kernels).name,
        dcp::ChooseKernel(dcp::kSha512Kernels).name,
    };
    for (int type = 0; type < 5; ++type)
        std::cout << kAlgorithms[type] << ' ' << chosen[type] << '\n';
    for (const TFurtherAlgorithm& further : kFurtherAlgorithms)
        std::cout << further.name << ' ' << further.kernel() << '\n';
    return 0;
}

int Usage()
{
    std::cerr << "usage: digest_bench hash ALGO FILE...\n"
                 "       digest_bench speed ALGO FILE\n"
                 "       digest_bench kernels\n"
                 "ALGO: md5, sha1, sha256, sha384, sha512, blake3, crc32, xxh3, xxh128\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "kernels") == 0)
        return Kernels();
    if (argc < 4)
        return Usage();
    const std::string mode = argv[1], algorithm = argv[2];
    TBenchDigest digests(algorithm);
    if (!digests.Known())
        return Usage();
    if (mode == "hash")
        return Hash(digests, argc - 3, argv + 3);
    if (mode == "speed" && argc == 4)
        return Speed(algorithm, digests, argv[3]);
    return Usage();
}
