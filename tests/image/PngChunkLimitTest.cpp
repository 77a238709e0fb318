#include "DescriptionError.h"
#include "Image.h"
#include "ImageTestSupport.h"
#include "PngReader.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <zlib.h>

namespace {

std::string bigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string chunk(const std::string& type, const std::string& data, bool goodCrc = true) {
    const std::string body = type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return bigEndian(std::uint32_t(data.size())) + body + bigEndian(std::uint32_t(crc ^ !goodCrc));
}

// A 4 x 3 grey image with the given chunks between its header and its pixels.
std::string pngWith(const std::string& chunks) {
    std::string header = bigEndian(4) + bigEndian(3) + std::string("\x08\x00\x00\x00\x00", 5);
    std::string rows(3 * 5, '\0');
    uLongf size = compressBound(uLong(rows.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()));
    packed.resize(size);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunks + chunk("IDAT", packed) +
           chunk("IEND", "");
}

std::string descriptionText(const std::string& text) {
    return chunk("tEXt", std::string("Description\0", 12) + text);
}

struct ChildRead {
    long code;
    long grownKilobytes;
};

// Reads the description in a child process, whose peak memory shows what the reading took.
ChildRead readInChild(const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {-1, -1};
    pid_t child = fork();
    if (child == 0) {
        rusage before, after;
        getrusage(RUSAGE_SELF, &before);
        long code = 0;
        try {
            ImageGray::readDescription(path);
        } catch (const DescriptionError& error) {
            code = error.code;
        }
        getrusage(RUSAGE_SELF, &after);
        ChildRead result{code, after.ru_maxrss - before.ru_maxrss};
        _exit(write(pipeEnds[1], &result, sizeof result) == sizeof result ? 0 : 1);
    }
    close(pipeEnds[1]);
    ChildRead result{-1, -1};
    if (read(pipeEnds[0], &result, sizeof result) != sizeof result)
        result = {-1, -1};
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return result;
}

using PngChunkLimitTest = ImageSettingsTest;

} // namespace

// A chunk longer than the limit is refused when its header is read, before its bytes are: the
// reading takes no more memory than a chunk within the limit would.
TEST_F(PngChunkLimitTest, ChunksOverTheLimitAreRefusedBeforeTheyAreRead) {
    const std::size_t over = PngReader::maxChunkBytes + 1;
    const struct {
        const char* type;
        std::string start;
    } cases[] = {
        {"tEXt", std::string("Description\0", 12)},
        {"zTXt", std::string("Description\0\0", 13)},
        {"iTXt", std::string("Description\0\0\0\0\0", 16)},
        {"sPLT", std::string("palette\0\x08", 9)},
        {"sCAL", std::string("\x01"
                             "1\0",
                             3)},
        {"eXIf", std::string("MM\0*", 4)},
        {"prVt", std::string()},
    };
    for (const auto& c : cases) {
        const std::string path = tempPath(std::string(c.type) + ".png");
        std::ofstream(path, std::ios::binary)
            << pngWith(chunk(c.type, c.start + std::string(over - c.start.size(), '1')) +
                       descriptionText("<skeleton/>"));
        ChildRead read = readInChild(path);
        EXPECT_EQ(read.code, DescriptionError::unreadable) << c.type;
        EXPECT_LT(read.grownKilobytes, long(PngReader::maxChunkBytes / 2 / 1024)) << c.type;
    }
}

// Files that libpng reads with warnings only still give their description: a damaged
// ancillary chunk is passed over, and a text at the limit is read.
TEST_F(PngChunkLimitTest, BenignFaultsAndChunksAtTheLimitStillRead) {
    const std::string atLimit(PngReader::maxChunkBytes - 12, 'x');
    const struct {
        const char* name;
        std::string chunks;
        std::string description;
    } cases[] = {
        {"ancillary chunk with a bad checksum",
         chunk("tEXt", std::string("Software\0x", 10), false) + descriptionText("kept"), "kept"},
        {"text at the limit", descriptionText(atLimit), atLimit},
        {"image data only", "", ""},
    };
    for (const auto& c : cases) {
        const std::string path = tempPath("benign.png");
        std::ofstream(path, std::ios::binary) << pngWith(c.chunks);
        EXPECT_EQ(ImageGray::readDescription(path), c.description) << c.name;
    }
}
