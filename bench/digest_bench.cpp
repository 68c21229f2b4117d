// digest_bench hash ALGO FILE...   prints "DIGEST  FILE" per file, as the file digest returns it
// digest_bench speed ALGO FILE     digests FILE repeatedly and prints "ALGO MB/s=N" (median)
// digest_bench kernels             prints "ALGO KERNEL" per algorithm: the kernel it uses now
// ALGO: a command-line name of the algorithm table (md5, sha256, ...). ORVEX_CPU_MASK=sha,avx2
// hides CPU features by name.

#include "digest/DigestComponentSet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The algorithms by their command-line names, comma-separated.
std::string AlgorithmNames()
{
    std::string names;
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        names += (names.empty() ? "" : ", ") + std::string(row.commandLineName);
    return names;
}

class TStderrReporter : public TFileDigestReporter
{
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
};

int Hash(uint8_t type, int fileCount, char** files)
{
    TDigestComponentSet components;
    TStderrReporter reporter;
    int status = 0;
    for (int i = 0; i < fileCount; ++i) {
        const std::string digest
            = ComputeFileDigestText(components.All(), files[i], type, reporter);
        if (digest.empty())
            status = 1;
        else
            std::cout << digest << "  " << files[i] << '\n';
    }
    return status;
}

int Speed(const std::string& algorithm, uint8_t type, const std::string& file)
{
    struct stat info;
    if (::stat(file.c_str(), &info) != 0) {
        std::cerr << "cannot stat " << file << '\n';
        return 1;
    }
    TDigestComponentSet components;
    TStderrReporter reporter;
    std::vector<double> rates;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (rates.size() < 3 || Clock::now() - start < std::chrono::seconds(2)) {
        const Clock::time_point before = Clock::now();
        if (ComputeFileDigestText(components.All(), file, type, reporter).empty())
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
    for (const TDigestAlgorithmRow& row : DigestAlgorithmTable)
        std::cout << row.commandLineName << ' ' << DigestKernelName(row.algorithm) << '\n';
    return 0;
}

int Usage()
{
    std::cerr << "usage: digest_bench hash ALGO FILE...\n"
                 "       digest_bench speed ALGO FILE\n"
                 "       digest_bench kernels\n"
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
    const std::optional<TDigestAlgorithm> chosen = DigestAlgorithmOfCommandLineName(algorithm);
    if (!chosen)
        return Usage();
    const auto type = uint8_t(*chosen);
    if (mode == "hash")
        return Hash(type, argc - 3, argv + 3);
    if (mode == "speed" && argc == 4)
        return Speed(algorithm, type, argv[3]);
    return Usage();
}
