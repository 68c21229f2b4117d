// digest_bench hash ALGO FILE...   prints "DIGEST  FILE" per file, as the file digest returns it
// digest_bench speed ALGO FILE     digests FILE repeatedly and prints "ALGO MB/s=N" (median)
// digest_bench kernels             prints "ALGO KERNEL" per algorithm: the kernel it uses now
// ALGO: md5, sha1, sha256, sha384, sha512. ORVEX_CPU_MASK=sha,avx2 hides CPU features by name.

#include "digest/DigestComponentSet.h"
#include "digest/md5_kernels.h"
#include "digest/sha1_kernels.h"
#include "digest/sha256_kernels.h"
#include "digest/sha512_kernels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The index of a name is the type number handed to ComputeFileDigestText and the position of its
// kernel in Kernels(), so the order here and there must stay the same.
const char* const kAlgorithms[] = {"md5", "sha1", "sha256", "sha384", "sha512"};

// The match is exact and case-sensitive. An unknown name gives -1, which main must reject before
// the cast to uint8_t would turn it into 255.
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

// A file with an empty digest prints nothing on stdout and sets the exit status to 1, but the
// files after it are still digested.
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
    // Runs at least three times and goes on until two seconds have passed since the start: a small
    // file yields many samples, while one that takes five seconds a run stops after three.
    while (rates.size() < 3 || Clock::now() - start < std::chrono::seconds(2)) {
        const Clock::time_point before = Clock::now();
        if (ComputeFileDigestText(components.All(), file, type, reporter).empty())
            return 1;
        const double seconds = std::chrono::duration<double>(Clock::now() - before).count();
        // The size was read once before the loop, so the file must not change during the runs. MB
        // is 10^6 bytes: 500000000 bytes in 0.25 s give 2000.
        rates.push_back(double(info.st_size) / 1e6 / seconds);
        std::cout << "run " << rates.size() << ": " << rates.back() << " MB/s\n";
    }
    std::sort(rates.begin(), rates.end());
    const std::size_t n = rates.size();
    // Needs the sorted rates. With five runs it takes rates[2]; with four, the mean of rates[1]
    // and rates[2].
    const double median = n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2;
    std::printf("%s MB/s=%.0f\n", algorithm.c_str(), median);
    return 0;
}

int Kernels()
{
    // sha384 and sha512 share one kernel table, hence the repeated last entry.
    const char* const chosen[] = {
        dcp::ChooseKernel(dcp::kMd5Kernels).name,
        dcp::ChooseKernel(dcp::kSha1Kernels).name,
        dcp::ChooseKernel(dcp::kSha256Kernels).name,
        dcp::ChooseKernel(dcp::kSha512Kernels).name,
        dcp::ChooseKernel(dcp::kSha512Kernels).name,
    };
    for (int type = 0; type < 5; ++type)
        std::cout << kAlgorithms[type] << ' ' << chosen[type] << '\n';
    return 0;
}

int Usage()
{
    std::cerr << "usage: digest_bench hash ALGO FILE...\n"
                 "       digest_bench speed ALGO FILE\n"
                 "       digest_bench kernels\n"
                 "ALGO: md5, sha1, sha256, sha384, sha512\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Tested first because this mode has no ALGO or FILE and would fail the argument count below.
    if (argc == 2 && std::strcmp(argv[1], "kernels") == 0)
        return Kernels();
    if (argc < 4)
        return Usage();
    const std::string mode = argv[1], algorithm = argv[2];
    const int type = DigestTypeOf(algorithm);
    if (type < 0)
        return Usage();
    if (mode == "hash")
        return Hash(uint8_t(type), argc - 3, argv + 3);
    if (mode == "speed" && argc == 4)
        return Speed(algorithm, uint8_t(type), argv[3]);
    return Usage();
}
