#include "conformance.h"
#include "platform/base/Exception.h"
#include "platform/base/FileStream.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class TempDir
{
public:
    TempDir()
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/orvex_digest_XXXXXX";
        fPath = ::mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(fPath); }
    std::string File(const std::string& name, const std::string& content) const
    {
        const std::string path = fPath + "/" + name;
        // The unnamed stream is closed at the end of this statement, so the content is in the file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string Path(const std::string& name) const { return fPath + "/" + name; }

private:
    std::string fPath;
};

void ExpectOpenError(const std::string& path)
{
    try {
        TFileStream stream(path);
        ADD_FAILURE() << path << " was opened";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
    }
}

} // namespace

TEST(FileStream, ReadsEveryByteInOrderAcrossReadAheadBoundaries)
{
    TempDir dir;
    const std::string content = MessagePattern(5000);
    const std::string path = dir.File("pattern", content);
    // Requests below, at and above the read-ahead size, and ones that straddle its edges.
    const std::vector<uint32_t> requests = {1, 999, 1000, 1001, 7, 2500, 0, 1000};
    for (std::size_t readAhead :
        {std::size_t(1), std::size_t(1000), std::size_t(4096), std::size_t(8192)}) {
        TFileStream stream(path, readAhead);
        EXPECT_EQ(stream.Size(), 5000);
        std::string read;
        for (uint32_t request : requests) {
            std::string chunk(request, '\0');
            // The requests add up to 6508 bytes. The first five take 3008, so the 2500 request can
            // get only the remaining 1992 and the last 1000 gets 0. Cutting the chunk to the
            // returned count keeps its filler zeros out of the comparison.
            chunk.resize(stream.Read(chunk.data(), request));
            read += chunk;
        }
        char tail[10];
        EXPECT_EQ(read, content) << "read-ahead " << readAhead;
        EXPECT_EQ(stream.Read(tail, sizeof tail), 0u);
        EXPECT_FALSE(stream.Failed());
    }
}

TEST(FileStream, StreamsOpenAtOnceOnOneThreadEachReadTheirOwnFile)
{
    // A thread keeps one read-ahead block from stream to stream: two streams open together must
    // not share it, and one opened after both are gone reads its own file through it.
    TempDir dir;
    const std::string firstContent = MessagePattern(70000);
    const std::string secondContent(50000, 'z');
    const std::string first = dir.File("first", firstContent);
    const std::string second = dir.File("second", secondContent);
    const auto readInSmallPieces = [](TFileStream& stream, std::string& into) {
        char piece[1000];
        const uint32_t read = stream.Read(piece, sizeof piece);
        into.append(piece, read);
        return read > 0;
    };
    {
        TFileStream a(first);
        TFileStream b(second);
        std::string readA, readB;
        bool more = true;
        while (more) {
            more = readInSmallPieces(a, readA);
            more = readInSmallPieces(b, readB) || more;
        }
        EXPECT_EQ(readA, firstContent);
        EXPECT_EQ(readB, secondContent);
    }
    for (const auto& [path, content] :
        {std::pair(second, secondContent), std::pair(first, firstContent)}) {
        TFileStream stream(path);
        std::string read;
        while (readInSmallPieces(stream, read)) { }
        EXPECT_EQ(read, content) << path;
    }
}

TEST(FileStream, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    TempDir dir;
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO without a writer would block a plain open for ever.
    auto opening = std::async(std::launch::async, [&] { ExpectOpenError(fifo); });
    ASSERT_EQ(opening.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Rethrows here any exception other than EFOpenError that left the helper on its own thread.
    opening.get();

    ExpectOpenError(dir.Path("missing"));
    // An empty name leaves the folder's path with a slash at its end, so this is the directory
    // case.
    ExpectOpenError(dir.Path(""));
    ExpectOpenError("/dev/null");
}

TEST(FileStream, AFailedReadReturnsZeroAndIsRemembered)
{
    // Reading the process's own memory file at offset 0 fails with EIO: nothing is mapped there.
    TFileStream stream("/proc/self/mem");
    uint8_t buffer[8192];
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0u);
    EXPECT_TRUE(stream.Failed());
    EXPECT_EQ(stream.Read(buffer, 10), 0u);
    EXPECT_TRUE(stream.Failed());
}

TEST(FolderOfFiles, OpensNamesInsideTheFolderKeptFromTheLastFileOfIt)
{
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.Path("a").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(dir.Path("b").c_str(), 0700), 0);
    dir.File("a/one", "first");
    dir.File("a/two", "second");
    dir.File("b/one", "third");
    TFolderOfFiles folders;
    // The folder used and the name opened in it (copied: it points into the path, which the
    // call outlives), and the text read.
    struct Read
    {
        int folder;
        std::string name;
        std::string text;
    };
    const auto read = [&](const std::string& path) {
        const TFolderOfFiles::TLocation at = folders.Locate(path);
        TFileStream stream(at.folder, at.name, path);
        std::string text(16, '\0');
        text.resize(stream.Read(text.data(), 16));
        return Read {at.folder, at.name, text};
    };
    const auto [first, firstName, firstText] = read(dir.Path("a/one"));
    EXPECT_NE(first, AT_FDCWD);
    EXPECT_EQ(firstName, "one");
    EXPECT_EQ(firstText, "first");
    // The next file of the same folder uses the same descriptor; another folder's file, its own.
    const auto [second, secondName, secondText] = read(dir.Path("a/two"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(secondText, "second");
    const auto [third, thirdName, thirdText] = read(dir.Path("b/one"));
    EXPECT_EQ(thirdText, "third");
    EXPECT_GE(::fcntl(third, F_GETFD), 0);
    folders.Close();
    EXPECT_EQ(::fcntl(third, F_GETFD), -1) << "the folder is still open after Close";
}

TEST(FolderOfFiles, PathsWithoutAnOpenableFolderAreOpenedWhole)
{
    TempDir dir;
    const std::string file = dir.File("plain", "x");
    TFolderOfFiles folders;
    // No folder part, a path that ends in "/", a folder that does not exist, a folder part that
    // is a file: each is opened (and fails) as the whole path would.
    for (const std::string& path :
        {std::string("relative"), dir.Path(""), dir.Path("missing/x"), file + "/x"}) {
        const TFolderOfFiles::TLocation at = folders.Locate(path);
        EXPECT_EQ(at.folder, AT_FDCWD) << path;
        EXPECT_EQ(at.name, path.c_str()) << path;
        try {
            TFileStream stream(at.folder, at.name, path);
            ADD_FAILURE() << path << " was opened";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), "ファイル " + path + " は開けません");
        }
    }
}
