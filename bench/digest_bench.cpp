// digest_bench hash ALGO FILE...   prints "DIGEST  FILE" per file, as the file digest returns it
// digest_bench speed ALGO FILE     digests FILE repeatedly and prints "ALGO MB/s=N" (median)
// digest_bench kernels             prints "ALGO KERNEL" per algorithm: the kernel it uses now
// digest_bench memory ALGO MIB     as speed, of MIB MiB held in memory, fed in 256 KiB pieces: the
//                                  kernel's speed without the reading of a file
// digest_bench cores blake3 FILE   as speed, with FILE's pieces hashed on every core the process
//                                  may run on, as the digest pipeline shares a large file
// ALGO: a command-line name of the algorithm table (md5, sha256, ...), or of the algorithms whose
// components are not in it yet (blake3, crc32, xxh3, xxh128). ORVEX_CPU_MASK=sha,avx2 hides CPU
// features by name.

#include "digest/DCPblake3.h"
#include "digest/DCPcrc32.h"
#include "digest/DCPxxh3.h"
#include "digest/DigestComponentSet.h"
#include "digest/DigestPipeline.h"
#include "digest/SharedFileDigest.h"
#include "digest/blake3_kernels.h"
#include "digest/crc32_kernels.h"
#include "digest/xxh3_kernels.h"
#include "platform/base/FileStream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class TStderrReporter : public TFileDigestReporter
{
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
};

// Components whose algorithms the table does not have yet, fed to directly; a name the table
// has is taken from the table.
struct TFurtherAlgorithm
{
    const char* name;
    std::unique_ptr<TDCP_hash> (*make)();
    const char* (*kernel)();
};

const TFurtherAlgorithm kFurtherAlgorithms[] = {
    {"blake3", [] { return std::unique_ptr<TDCP_hash>(new TDCP_blake3); },
        [] { return TDCP_blake3::Kernel().name; }},
    {"crc32", [] { return std::unique_ptr<TDCP_hash>(new TDCP_crc32); },
        [] { return TDCP_crc32::Kernel().name; }},
    {"xxh3", [] { return std::unique_ptr<TDCP_hash>(new TDCP_xxh3); },
        [] { return TDCP_xxh3::Kernel().name; }},
    {"xxh128", [] { return std::unique_ptr<TDCP_hash>(new TDCP_xxh128); },
        [] { return TDCP_xxh128::Kernel().name; }},
};

const TFurtherAlgorithm* FurtherAlgorithmOf(const std::string& algorithm)
{
    for (const TFurtherAlgorithm& further : kFurtherAlgorithms)
        if (algorithm == further.name)
            return &further;
    return nullptr;
}

bool InTable(const std::string& name)
{
    return DigestAlgorithmOfCommandLineName(name).has_value();
}

// The algorithms by their command-line names, comma-separated.
std::string AlgorithmNames()
{
    std::string names;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        names += (names.empty() ? "" : ", ") + std::string(row.commandLineName);
    for (const TFurtherAlgorithm& further : kFurtherAlgorithms)
        if (!InTable(further.name))
            names += ", " + std::string(further.name);
    return names;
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

// Digests files with the algorithm: through the file digest when the table has it, else with a
// further algorithm's component.
class TBenchDigest
{
public:
    explicit TBenchDigest(const std::string& algorithm)
    {
        if (const std::optional<TDigestAlgorithm> row = DigestAlgorithmOfCommandLineName(algorithm))
            fType = int(*row);
        else if (const TFurtherAlgorithm* further = FurtherAlgorithmOf(algorithm))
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
    int fType = -1;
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

int Speed(
    const std::string& algorithm, const std::function<std::string()>& digestFile, uint64_t bytes);

// Hashes `mib` MiB of memory in 256 KiB pieces, repeatedly; the median as Speed prints it.
int SpeedInMemory(const std::string& algorithm, const TFurtherAlgorithm& further, uint64_t mib)
{
    if (mib == 0 || mib > 4096)
        return 2;
    const uint64_t bytes = mib << 20;
    std::vector<uint8_t> memory(bytes);
    for (uint64_t i = 0; i < bytes; ++i)
        memory[i] = uint8_t(i * 167 + (i >> 8) + 13);
    const std::unique_ptr<TDCP_hash> component = further.make();
    const auto digest = [&] {
        constexpr uint64_t piece = 256 * 1024;
        component->Initialize();
        for (uint64_t at = 0; at < bytes; at += piece)
            component->AddBytes(memory.data() + at, uint32_t(std::min(piece, bytes - at)));
        uint8_t out[64];
        component->Finalize(out);
        return UpperHex(out, std::size_t(component->HashSize() / 8));
    };
    return Speed(algorithm, digest, bytes);
}

// BLAKE3 of the file with its pieces hashed by this thread and one helper per further core.
std::string DigestOnEveryCore(const std::string& path)
{
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (handle < 0 || ::fstat(handle, &info) != 0) {
        std::cerr << "File Can't open : " << path << '\n';
        return {};
    }
    TSharedFileDigest shared(handle, uint64_t(info.st_size));
    TSharedFileBoard board;
    board.Publish(shared);
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < TDigestPipeline::AvailableCores(); ++i)
        helpers.emplace_back([&board] { board.Help({}); });
    shared.Help();
    board.Withdraw(shared);
    for (std::thread& helper : helpers)
        helper.join();
    TDCP_blake3 hasher;
    hasher.Initialize();
    const TSharedReadOutcome outcome = shared.Finish(hasher);
    ::close(handle);
    uint8_t digest[32];
    hasher.Finalize(digest);
    return outcome == TSharedReadOutcome::kRead ? UpperHex(digest, 32) : std::string();
}

int Speed(
    const std::string& algorithm, const std::function<std::string()>& digestFile, uint64_t bytes)
{
    std::vector<double> rates;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (rates.size() < 3 || Clock::now() - start < std::chrono::seconds(2)) {
        const Clock::time_point before = Clock::now();
        if (digestFile().empty())
            return 1;
        const double seconds = std::chrono::duration<double>(Clock::now() - before).count();
        rates.push_back(double(bytes) / 1e6 / seconds);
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
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        std::cout << row.commandLineName << ' ' << DigestKernelName(row.algorithm) << '\n';
    for (const TFurtherAlgorithm& further : kFurtherAlgorithms)
        if (!InTable(further.name))
            std::cout << further.name << ' ' << further.kernel() << '\n';
    return 0;
}

int Usage()
{
    std::cerr << "usage: digest_bench hash ALGO FILE...\n"
                 "       digest_bench speed ALGO FILE\n"
                 "       digest_bench kernels\n"
                 "       digest_bench memory ALGO MIB\n"
                 "       digest_bench cores blake3 FILE\n"
                 "ALGO: "
              << AlgorithmNames() << '\n';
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
    if (mode == "memory" && argc == 4 && FurtherAlgorithmOf(algorithm))
        return SpeedInMemory(
            algorithm, *FurtherAlgorithmOf(algorithm), std::strtoull(argv[3], nullptr, 10));
    struct stat info;
    if (argc == 4 && ::stat(argv[3], &info) != 0) {
        std::cerr << "cannot stat " << argv[3] << '\n';
        return 1;
    }
    if (mode == "speed" && argc == 4)
        return Speed(
            algorithm, [&] { return digests.Of(argv[3]); }, uint64_t(info.st_size));
    if (mode == "cores" && algorithm == "blake3" && argc == 4)
        return Speed(
            algorithm, [&] { return DigestOnEveryCore(argv[3]); }, uint64_t(info.st_size));
    return Usage();
}
