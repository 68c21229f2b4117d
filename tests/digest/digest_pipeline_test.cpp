// Digesting on worker threads: results in submission order, the same values as one thread, the
// failures at their own file, abandoning a file midway, the bound on files in flight and the rule
// for rotating disks.
#include "conformance.h"
#include "digest/DigestComponentSet.h"
#include "digest/DigestPipeline.h"
#include "digest/RotatingDisk.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/magic.h>
#include <random>
#include <sched.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class RecordingReporter : public TFileDigestReporter
{
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

// Owns a fresh folder and removes it with all its content. The tests declare it before their
// pipeline, so the pipeline is destroyed first and the files outlast the workers that read them.
class ScratchDir
{
public:
    ScratchDir()
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/orvex_pipeline_XXXXXX";
        fPath = ::mkdtemp(pattern);
    }
    ~ScratchDir() { fs::remove_all(fPath); }
    std::string File(const std::string& name, const std::string& content) const
    {
        const std::string path = Path(name);
        // The stream is a temporary and closes at the end of the statement, so the content is
        // written out before the path is handed back.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string Path(const std::string& name) const { return fPath + "/" + name; }

private:
    std::string fPath;
};

// How the outcomes are taken: each as a new one, or all into one kept outcome whose earlier
// content goes back to the ring.
enum class TTaking { Each, IntoOne };

// Submits every file as room allows and takes the outcomes in order, checking the bound on the
// files in flight on the way.
std::vector<TDigestOutcome> DigestAll(TDigestPipeline& pipeline,
    const std::vector<std::string>& paths, uint8_t type, TTaking taking = TTaking::Each)
{
    std::vector<TDigestOutcome> outcomes;
    TDigestOutcome kept;
    std::size_t submitted = 0;
    while (outcomes.size() < paths.size()) {
        while (submitted < paths.size() && pipeline.CanSubmit())
            pipeline.Submit(paths[submitted++], type);
        EXPECT_LE(pipeline.InFlight(), pipeline.Capacity());
        if (taking == TTaking::IntoOne) {
            if (pipeline.TakeNext(kept, 10s))
                outcomes.push_back(kept);
            else
                ADD_FAILURE() << "no outcome within 10 s";
        } else if (auto outcome = pipeline.TakeNext(10s)) {
            outcomes.push_back(std::move(*outcome));
        } else {
            ADD_FAILURE() << "no outcome within 10 s";
        }
    }
    return outcomes;
}

std::vector<std::string> Values(const std::vector<TDigestOutcome>& outcomes)
{
    std::vector<std::string> values;
    for (const TDigestOutcome& outcome : outcomes)
        values.push_back(outcome.value);
    return values;
}

// The reference for the pipeline's values: the same files, one after another on the calling
// thread, with one component set reused for all of them. The messages are dropped; only the values
// are compared.
std::vector<std::string> OneThreadValues(const std::vector<std::string>& paths, uint8_t type)
{
    TDigestComponentSet components;
    RecordingReporter reporter;
    std::vector<std::string> values;
    for (const std::string& path : paths)
        values.push_back(ComputeFileDigestText(components.All(), path, type, reporter));
    return values;
}

// Sets a variable for the length of a scope, or unsets it if the value is null, and afterwards
// restores what was there, including its absence. Only the pointer to the name is kept, so the
// name must outlive the object, as the literals used here do.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const char* value)
        : fName(name)
    {
        // Copied before the change, because setenv may overwrite or release the text that getenv
        // points to.
        if (const char* old = std::getenv(name))
            fOld = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { fOld ? ::setenv(fName, fOld->c_str(), 1) : ::unsetenv(fName); }

private:
    const char* fName;
    std::optional<std::string> fOld;
};

// Holds readers back until the test opens it.
class TGate
{
public:
    // True when opened within `wait`.
    bool Wait(std::chrono::nanoseconds wait)
    {
        std::unique_lock lock(mutex_);
        return opened_.wait_for(lock, wait, [&] { return open_; });
    }
    void Open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

} // namespace

TEST(DigestPipeline, GivesTheOneThreadValuesForEveryAlgorithmWithAnyNumberOfWorkers)
{
    ScratchDir dir;
    // The fixed seed gives the same file sizes on each run, so a failure can be repeated.
    std::mt19937 random(20261222);
    std::vector<std::string> paths;
    // Sizes at and beside the hashes' block lengths of 64 and 128 bytes and the read chunk of
    // 8192. 55 is the longest message whose MD5 padding still fits one block: 55 + 1 + 8 = 64.
    for (std::size_t size : {0, 1, 55, 64, 127, 128, 8191, 8192, 8193, 65536, 65537})
        paths.push_back(dir.File("edge" + std::to_string(size), MessagePattern(size)));
    while (paths.size() < 300) {
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 40000)(random);
        paths.push_back(dir.File("r" + std::to_string(paths.size()), MessagePattern(size)));
    }
    std::vector<std::string> expected[5];
    for (uint8_t type = 0; type < 5; ++type)
        expected[type] = OneThreadValues(paths, type);
    for (const char* threads : {"1", "2", "8"}) {
        // Must be in place before the pipeline is constructed, since the default options leave the
        // number of workers to the environment.
        const ScopedEnvironment environment("ORVEX_DIGEST_THREADS", threads);
        TDigestPipeline pipeline;
        EXPECT_EQ(pipeline.Workers(), unsigned(std::atoi(threads)));
        // One pipeline runs all five types in turn, so anything left over from one batch would
        // show in the values of the next.
        for (uint8_t type = 0; type < 5; ++type)
            EXPECT_EQ(Values(DigestAll(pipeline, paths, type)), expected[type])
                << threads << " threads, type " << int(type);
    }
}

TEST(DigestPipeline, WorkerCountComesFromTheRequestTheEnvironmentOrTheCores)
{
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const unsigned cores = unsigned(CPU_COUNT(&allowed));
    struct Case
    {
        unsigned requested;
        const char* environment;
        unsigned expected;
    };
    // A request wins over the environment, and the environment counts only if its whole text is a
    // positive number: "4x" is not read as 4, and "0", "two" and the empty text fall back to the
    // cores.
    const Case cases[] = {{0, nullptr, cores}, {0, "3", 3}, {5, "3", 5}, {0, "0", cores},
        {0, "two", cores}, {0, "4x", cores}, {0, "", cores}};
    for (const Case& c : cases) {
        const ScopedEnvironment environment("ORVEX_DIGEST_THREADS", c.environment);
        EXPECT_EQ(TDigestPipeline::WorkerCount(c.requested), c.expected)
            << c.requested << " " << (c.environment ? c.environment : "unset");
    }
    // The cores are those the process may run on, as taskset or a container's CPU set leave them.
    int first = 0;
    // Finds the lowest CPU the process may use, since CPU 0 itself may be excluded. The search
    // ends because at least one CPU is in the set.
    while (!CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned restricted = TDigestPipeline::WorkerCount(0);
    // The full set is restored before the result is judged. Otherwise later tests, and the threads
    // they start, would inherit the single core.
    ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(restricted, 1u);
}

TEST(DigestPipeline, ResultsComeInSubmissionOrderWhateverOrderTheWorkersFinishIn)
{
    ScratchDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i)
        paths.push_back(dir.File(std::to_string(i), "file " + std::to_string(i)));
    TDigestPipelineOptions options;
    options.workers = 4;
    // The earlier a file, the longer its read takes: the workers finish in about reverse order.
    options.afterRead = [&](const std::string& path, uint64_t) {
        const auto index = std::find(paths.begin(), paths.end(), path) - paths.begin();
        // File 0 sleeps 3 * 12 = 36 ms for each call of the hook, file 11 only 3 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * (12 - index)));
    };
    TDigestPipeline pipeline(options);
    EXPECT_EQ(Values(DigestAll(pipeline, paths, 2)), OneThreadValues(paths, 2));
}

TEST(DigestPipeline, FilesOfFoldersTakenInAnyOrderGiveTheOneThreadValues)
{
    // Workers open each file inside its folder, kept from their last file: files of folders that
    // alternate, a folder inside another, one reached through a link, and one that is gone.
    ScratchDir dir;
    for (const char* folder : {"a", "b", "a/inner"})
        ASSERT_EQ(::mkdir(dir.Path(folder).c_str(), 0700), 0);
    ASSERT_EQ(::symlink("b", dir.Path("link").c_str()), 0);
    const char* const folders[] = {"a", "b", "a/inner", "link", "gone"};
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        const char* folder = folders[i % 5];
        const std::string name = std::string(folder) + "/f" + std::to_string(i % 7);
        paths.push_back(
            std::string(folder) == "gone" ? dir.Path(name) : dir.File(name, "text " + name));
    }
    const std::vector<std::string> expected = OneThreadValues(paths, 2);
    for (unsigned workers : {1u, 3u}) {
        TDigestPipelineOptions options;
        options.workers = workers;
        TDigestPipeline pipeline(options);
        const std::vector<TDigestOutcome> outcomes = DigestAll(pipeline, paths, 2);
        EXPECT_EQ(Values(outcomes), expected) << workers << " workers";
        for (std::size_t i = 0; i < paths.size(); ++i)
            EXPECT_EQ(outcomes[i].messages.size(), i % 5 == 4 ? 1u : 0u) << paths[i];
    }
}

TEST(DigestPipeline, EachFailureIsReportedWithTheFileItBelongsTo)
{
    ScratchDir dir;
    const std::string good = dir.File("good", "abc");
    const std::string changing = dir.File("changing", MessagePattern(100000));
    const std::string throwing = dir.File("throwing", "x");
    const std::vector<std::string> paths = {
        good, dir.Path("missing"), good, dir.Path(""), "/proc/self/mem", changing, throwing, good};
    const std::vector<std::vector<std::string>> expected = {{}, {"File Can't open : " + paths[1]},
        {}, {"File Can't open : " + paths[3]}, {"File Can't read : /proc/self/mem"},
        {"File changed while reading : " + changing}, {}, {}};
    // The whole ring's places, and a ring of two places that every file fills again after an
    // earlier one, whose messages, value or error must not stay with it; the outcomes taken
    // each on their own and all into one.
    for (const std::size_t places : {std::size_t(0), std::size_t(2)}) {
        for (const TTaking taking : {TTaking::Each, TTaking::IntoOne}) {
            const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, changing.c_str(), past, 0), 0);
            TDigestPipelineOptions options;
            options.workers = 3;
            options.places = places;
            options.afterRead = [&](const std::string& path, uint64_t delivered) {
                if (path == changing && delivered == 8192)
                    std::ofstream(path, std::ios::app) << "more";
                if (path == throwing)
                    throw std::runtime_error("read hook");
            };
            TDigestPipeline pipeline(options);
            const std::vector<TDigestOutcome> outcomes = DigestAll(pipeline, paths, 0, taking);
            const std::string run = std::to_string(places) + " places, taken "
                + (taking == TTaking::Each ? "each" : "into one") + ", file ";
            for (std::size_t i = 0; i < paths.size(); ++i) {
                EXPECT_EQ(outcomes[i].messages, expected[i]) << run << i;
                EXPECT_EQ(outcomes[i].error != nullptr, paths[i] == throwing) << run << i;
                EXPECT_EQ(outcomes[i].value.empty(), paths[i] != good) << run << i;
            }
        }
    }
}

TEST(DigestPipeline, InFlightFilesAreBoundedByThePlacesNotByTheWorkers)
{
    TDigestPipelineOptions oneWorker;
    oneWorker.workers = 1;
    EXPECT_EQ(TDigestPipeline(oneWorker).Capacity(), TDigestPipeline::kDefaultPlaces);
    ScratchDir dir;
    const std::string path = dir.File("f", "abc");
    TGate gate;
    TDigestPipelineOptions options;
    options.workers = 3;
    options.places = 6;
    options.afterRead = [&](const std::string&, uint64_t) { gate.Wait(10s); };
    TDigestPipeline pipeline(options);
    EXPECT_EQ(pipeline.Capacity(), 6u);
    std::size_t submitted = 0;
    while (pipeline.CanSubmit() && submitted < 100)
        pipeline.Submit(path, 0), ++submitted;
    EXPECT_EQ(submitted, 6u);
    EXPECT_FALSE(pipeline.TakeNext(1ms));
    gate.Open();
    ASSERT_TRUE(pipeline.TakeNext(10s));
    EXPECT_TRUE(pipeline.CanSubmit());
    EXPECT_EQ(pipeline.InFlight(), 5u);
}

// A taker asleep for the oldest file is woken once that file is done and the workers have nothing
// left to claim, even though a later file of the results it would take at once is still read.
TEST(DigestPipeline, TheOldestResultComesWhileALaterFileIsStillRead)
{
    ScratchDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i)
        paths.push_back(dir.File(std::to_string(i), "file " + std::to_string(i)));
    TGate gate;
    std::atomic<bool> releasedByTaker = false;
    TDigestPipelineOptions options;
    options.workers = 2;
    options.afterRead = [&](const std::string& path, uint64_t) {
        if (path == paths.front()) // read after the taker has gone to sleep, most likely
            std::this_thread::sleep_for(20ms);
        if (path == paths.back()) {
            // Given up after a while, when the taker was never woken by the others.
            releasedByTaker = gate.Wait(5s);
        }
    };
    TDigestPipeline pipeline(options);
    for (const std::string& path : paths)
        pipeline.Submit(path, 2);
    const std::optional<TDigestOutcome> first = pipeline.TakeNext(30s);
    gate.Open();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value, OneThreadValues({paths.front()}, 2).front());
    for (std::size_t i = 1; i < paths.size(); ++i)
        EXPECT_TRUE(pipeline.TakeNext(10s)) << i;
    EXPECT_TRUE(releasedByTaker) << "the oldest result waited for the last file";
}

// While the first file is read, the other workers go on through the files after it, far more
// than there are workers; the results still come in order.
TEST(DigestPipeline, WorkersGoOnFarPastAFileThatTakesLong)
{
    ScratchDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i)
        paths.push_back(dir.File(std::to_string(i), "file " + std::to_string(i)));
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t othersRead = 0;
    bool firstWaited = false;
    TDigestPipelineOptions options;
    options.workers = 2;
    options.afterRead = [&](const std::string& path, uint64_t delivered) {
        std::unique_lock lock(mutex);
        if (path != paths[0]) {
            othersRead += delivered > 0;
            changed.notify_all();
        } else if (delivered > 0) {
            // Keeps one of the two workers on the first file until the other has read the
            // remaining 999. As outcomes leave in order, none can be taken before that, so all
            // 1000 files must be in flight at once and the pipeline needs at least that many
            // places. firstWaited stays false if the wait times out.
            firstWaited
                = changed.wait_for(lock, 10s, [&] { return othersRead == paths.size() - 1; });
        }
    };
    TDigestPipeline pipeline(options);
    EXPECT_EQ(Values(DigestAll(pipeline, paths, 1)), OneThreadValues(paths, 1));
    EXPECT_TRUE(firstWaited);
}

// Destroying the pipeline while a file far too large to read through is being read abandons it
// midway: the destruction comes back, where reading all of 1 TiB would outlast the test's timeout.
TEST(DigestPipeline, AbandonsAFileMidway)
{
    ScratchDir dir;
    // Far more zeros than a test could read; sparse, so it takes no disk space.
    const std::string path = dir.Path("huge");
    const uint64_t size = uint64_t(1) << 40;
    {
        const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(::ftruncate(handle, off_t(size)), 0);
        ::close(handle);
    }
    std::mutex mutex;
    std::condition_variable readsBegan;
    uint64_t delivered = 0;
    TDigestPipelineOptions options;
    options.workers = 2;
    options.afterRead = [&](const std::string&, uint64_t bytes) {
        const std::lock_guard lock(mutex);
        delivered = bytes;
        readsBegan.notify_all();
    };
    auto pipeline = std::make_unique<TDigestPipeline>(options);
    pipeline->Submit(path, 2);
    EXPECT_FALSE(pipeline->TakeNext(0ms));
    {
        std::unique_lock lock(mutex);
        readsBegan.wait(lock, [&] { return delivered > 0; });
    }
    pipeline.reset();
    EXPECT_LT(delivered, size);
}

// Files on one rotating disk that are not wholly in memory are read one at a time and in the
// order given, so a later file never holds up an earlier one; elsewhere, and when the page cache
// holds them, the workers read side by side. ORVEX_ROTATING stands in for the questions.
TEST(DigestPipeline, FilesOnARotatingDiskAreReadOneAtATimeInOrderUnlessCached)
{
    ScratchDir dir;
    std::vector<std::string> paths;
    // The first file's size tells it apart where only its handle is seen.
    for (int i = 0; i < 8; ++i)
        paths.push_back(dir.File(std::to_string(i), MessagePattern(i == 0 ? 99 : 100)));
    struct stat info;
    ASSERT_EQ(::stat(paths[0].c_str(), &info), 0);
    struct Case
    {
        const char* name;
        std::optional<bool> rotating, cached; // the answers of the options' questions, if given
        const char* environment;
        bool oneAtATime;
    };
    const Case cases[] = {
        {"rotating, not cached", true, false, nullptr, true},
        {"rotating, cached", true, true, nullptr, false},
        {"not rotating", false, false, nullptr, false},
        {"ORVEX_ROTATING=all", std::nullopt, std::nullopt, "all", true},
        {"ORVEX_ROTATING=disks, files just written", std::nullopt, std::nullopt, "disks", false},
    };
    for (const Case& c : cases) {
        const ScopedEnvironment environment("ORVEX_ROTATING", c.environment);
        std::mutex mutex;
        std::condition_variable changed;
        int reading = 0, mostReading = 0;
        std::size_t judged = 0;
        std::vector<uint64_t> asked;
        std::vector<std::string> order;
        std::vector<std::thread::id> readers;
        TDigestPipelineOptions options;
        options.workers = 4;
        if (c.rotating)
            options.rotatingDisk = [&](uint64_t device) -> std::optional<uint64_t> {
                const std::lock_guard lock(mutex);
                asked.push_back(device);
                return *c.rotating ? std::optional<uint64_t>(42) : std::nullopt;
            };
        // The first file is slow to be judged: the files after it must wait for it all the same.
        if (c.cached)
            options.whollyCached = [&](int, uint64_t size) {
                if (size == 99)
                    std::this_thread::sleep_for(20ms);
                const std::lock_guard lock(mutex);
                ++judged;
                changed.notify_all();
                return *c.cached;
            };
        // The first file's first read is held: where files are read side by side, until every other
        // file was read, which none may wait for it to do; where they are read one at a time,
        // until every file was judged, so that a worker reading a judged file itself would read
        // beside it.
        options.afterRead = [&](const std::string& path, uint64_t delivered) {
            if (delivered == 0 || delivered > 100)
                return;
            std::unique_lock lock(mutex);
            order.push_back(path);
            if (std::find(readers.begin(), readers.end(), std::this_thread::get_id())
                == readers.end())
                readers.push_back(std::this_thread::get_id());
            mostReading = std::max(mostReading, ++reading);
            changed.notify_all();
            if (path == paths[0]) {
                if (!c.oneAtATime)
                    changed.wait(lock, [&] { return order.size() == paths.size(); });
                else if (c.cached)
                    changed.wait(lock, [&] { return judged == paths.size(); });
            }
            --reading;
        };
        TDigestPipeline pipeline(options);
        EXPECT_EQ(Values(DigestAll(pipeline, paths, 0)), OneThreadValues(paths, 0)) << c.name;
        if (c.oneAtATime) {
            EXPECT_EQ(mostReading, 1) << c.name;
            EXPECT_EQ(readers.size(), 1u) << c.name;
            EXPECT_EQ(order, paths) << c.name;
        }
        if (c.rotating) {
            EXPECT_EQ(asked, std::vector<uint64_t> {uint64_t(info.st_dev)}) << c.name;
        }
    }
}

// On one rotating disk, the cached files are read while an uncached one holds the disk; the
// uncached ones keep their order.
TEST(DigestPipeline, CachedFilesPassTheDiskQueueAndTheOthersKeepTheirOrder)
{
    ScratchDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i)
        paths.push_back(dir.File(std::to_string(i), MessagePattern(std::size_t(100 + i))));
    // Sizes run from 100 to 139 and are odd exactly where the index is, so files 1, 3, 5 and so on
    // count as cached and files 0, 2, 4 and so on as uncached.
    const auto cached = [](uint64_t size) { return size % 2 == 1; };
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t cachedRead = 0;
    bool firstWaited = false;
    std::vector<std::string> uncachedOrder, expectedOrder;
    for (std::size_t i = 0; i < paths.size(); i += 2)
        expectedOrder.push_back(paths[i]);
    TDigestPipelineOptions options;
    options.workers = 4;
    options.rotatingDisk = [](uint64_t) { return std::optional<uint64_t>(42); };
    options.whollyCached = [&](int, uint64_t size) { return cached(size); };
    options.afterRead = [&](const std::string& path, uint64_t delivered) {
        if (delivered == 0 || delivered > 200)
            return;
        std::unique_lock lock(mutex);
        // These files fit into one read, so the bytes delivered equal the size, and the same
        // parity test tells which kind this is.
        if (cached(delivered)) {
            ++cachedRead;
            changed.notify_all();
            return;
        }
        uncachedOrder.push_back(path);
        // The first file holds the disk until all 20 cached files are read, so those must get past
        // the queue. The 19 uncached files behind it must not tie up the three other workers while
        // they wait, or the cached ones would never be reached and the wait would time out.
        if (path == paths[0])
            firstWaited
                = changed.wait_for(lock, 10s, [&] { return cachedRead == paths.size() / 2; });
    };
    TDigestPipeline pipeline(options);
    EXPECT_EQ(Values(DigestAll(pipeline, paths, 0)), OneThreadValues(paths, 0));
    EXPECT_TRUE(firstWaited);
    EXPECT_EQ(uncachedOrder, expectedOrder);
}

// A tree laid out as the block layer's: rotating disks, one with a partition and one with the SCSI
// disk driver, a virtio disk that says it rotates with a partition, a solid-state disk with a
// partition, and a device the block layer does not know.
TEST(RotatingDisk, ADeviceIsJudgedByItsDiskThroughTheBlockTree)
{
    ScratchDir sysfs;
    // Creates the folders on the way, so entries can be written in any order; a folder that
    // already exists is no error.
    const auto write = [&](const std::string& relative, const std::string& text) {
        fs::create_directories(fs::path(sysfs.Path(relative)).parent_path());
        std::ofstream(sysfs.Path(relative)) << text;
    };
    write("block/sda/queue/rotational", "1\n");
    write("block/sda/dev", "8:0\n");
    write("block/sda/sda2/partition", "2\n");
    write("block/sda/sda2/dev", "8:2\n");
    write("block/sdb/queue/rotational", "1\n");
    // The empty file is there to create the device folder, which has to exist before the driver
    // link can be placed in it.
    write("block/sdb/device/uevent", "");
    // The target does not exist in this tree, so the driver can be recognised only by the text of
    // the link, not by following it.
    fs::create_directory_symlink(
        "../../../bus/scsi/drivers/sd", sysfs.Path("block/sdb/device/driver"));
    write("block/vda/queue/rotational", "1\n");
    write("block/vda/dev", "254:0\n");
    write("block/vda/vda1/partition", "1\n");
    write("block/vda/device/uevent", "");
    fs::create_directory_symlink(
        "../../../bus/virtio/drivers/virtio_blk", sysfs.Path("block/vda/device/driver"));
    write("block/nvme0n1/queue/rotational", "0\n");
    write("block/nvme0n1/nvme0n1p1/partition", "1\n");
    fs::create_directories(sysfs.Path("dev/block"));
    // These links are the way in from a device number. 8:2 leads to the folder of the partition
    // sda2, which lies within the folder of its disk.
    fs::create_directory_symlink("../../block/sda", sysfs.Path("dev/block/8:0"));
    fs::create_directory_symlink("../../block/sda/sda2", sysfs.Path("dev/block/8:2"));
    fs::create_directory_symlink("../../block/sdb", sysfs.Path("dev/block/8:16"));
    fs::create_directory_symlink("../../block/vda", sysfs.Path("dev/block/254:0"));
    fs::create_directory_symlink("../../block/vda/vda1", sysfs.Path("dev/block/254:1"));
    fs::create_directory_symlink("../../block/nvme0n1", sysfs.Path("dev/block/259:0"));
    fs::create_directory_symlink("../../block/nvme0n1/nvme0n1p1", sysfs.Path("dev/block/259:1"));
    struct Case
    {
        unsigned major, minor;
        std::optional<uint64_t> disk;
    };
    // A partition is answered with its disk, 8:2 with 8:0, so files on several partitions share
    // one queue. vda reports rotational 1 but is ruled out by its virtio driver, together with its
    // partition; sda has no driver link and is still accepted. 0:45 has no entry under dev/block.
    const Case cases[] = {{8, 0, makedev(8, 0)}, {8, 2, makedev(8, 0)}, {8, 16, makedev(8, 16)},
        {254, 0, std::nullopt}, {254, 1, std::nullopt}, {259, 0, std::nullopt},
        {259, 1, std::nullopt}, {0, 45, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(RotatingDiskOf(makedev(c.major, c.minor), sysfs.Path("")), c.disk)
            << c.major << ":" << c.minor;
}

// The page cache is asked without reading: a file evicted, then one page of it read, then all of
// it, by each way of asking.
TEST(WhollyCached, TellsWhetherEveryPageOfTheFileIsInMemory)
{
    ScratchDir dir;
    struct statfs system;
    ASSERT_EQ(::statfs(dir.Path("").c_str(), &system), 0);
    if (system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC)
        GTEST_SKIP() << "the scratch folder lies in memory, where nothing can be evicted";
    const std::string content = MessagePattern(4 << 20);
    const std::string path = dir.File("f", content);
    const std::string empty = dir.File("empty", "");
    // The eviction is repeated for each way of asking, because the first pass ends with the whole
    // file in memory.
    for (const TCacheQuestion question : {TCacheQuestion::kBest, TCacheQuestion::kMapping}) {
        const int handle = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(handle, 0);
        // Pages not yet written to disk cannot be evicted, so they are flushed before the advice
        // to drop them.
        ASSERT_EQ(::fdatasync(handle), 0);
        ASSERT_EQ(::posix_fadvise(handle, 0, 0, POSIX_FADV_DONTNEED), 0);
        EXPECT_FALSE(WhollyCached(handle, content.size(), question)) << int(question);
        // Without read-ahead, so that one page is read and no more.
        ASSERT_EQ(::posix_fadvise(handle, 0, 0, POSIX_FADV_RANDOM), 0);
        char page[4096];
        ASSERT_EQ(::pread(handle, page, sizeof page, 0), ssize_t(sizeof page));
        EXPECT_FALSE(WhollyCached(handle, content.size(), question)) << int(question);
        // The answer covers only the size passed in: the first page is in memory now, while the 4
        // MiB as a whole are not.
        EXPECT_TRUE(WhollyCached(handle, sizeof page, question)) << int(question);
        std::string all(content.size(), '\0');
        ASSERT_EQ(::pread(handle, all.data(), all.size(), 0), ssize_t(all.size()));
        EXPECT_TRUE(WhollyCached(handle, content.size(), question)) << int(question);
        ::close(handle);
        const int emptyHandle = ::open(empty.c_str(), O_RDONLY);
        // A file without pages has none missing, so size 0 counts as wholly cached.
        EXPECT_TRUE(WhollyCached(emptyHandle, 0, question)) << int(question);
        ::close(emptyHandle);
    }
}

// A large BLAKE3 file among small ones: workers with nothing else to do hash its pieces, and its
// value is the one a single thread gives (b3sum's, Debian's b3sum 1.2.0).
TEST(DigestPipeline, ALargeBlake3FileSharedAmongIdleWorkersGivesTheOneThreadValue)
{
    const std::optional<TDigestAlgorithm> blake3 = DigestAlgorithmOfCommandLineName("blake3");
    if (!blake3)
        GTEST_SKIP() << "BLAKE3 has no digest type yet";
    const auto type = uint8_t(*blake3);
    ScratchDir dir;
    std::vector<std::string> paths {dir.File("large", MessagePattern(9437185))};
    for (std::size_t size : {0, 1, 1025, 70000})
        paths.push_back(dir.File("small" + std::to_string(size), MessagePattern(size)));
    paths.push_back(dir.File("large again", MessagePattern(9437185)));
    const std::vector<std::string> expected = OneThreadValues(paths, type);
    EXPECT_EQ(expected[0], "166D657528405BC29DD352F869F33DEBA285AF292D55DB13627A4A672F4BF264");
    for (unsigned workers : {1u, 2u, 6u}) {
        TDigestPipelineOptions options;
        options.workers = workers;
        TDigestPipeline pipeline(options);
        EXPECT_EQ(Values(DigestAll(pipeline, paths, type)), expected) << workers << " workers";
    }
}
