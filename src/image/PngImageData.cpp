#include "PngImageData.h"

#include "PixelPacker.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace {
constexpr std::size_t window = 32768;

struct Band {
    int first = 0, end = 0; // rows
    std::vector<unsigned char> compressed;
    uLong adler = 1;
    bool ok = true;
};

int bandCount(std::size_t bytes, int height, int threads) {
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::size_t byBytes = std::max<std::size_t>(1, bytes / PngImageData::bandBytes);
    return static_cast<int>(std::min<std::size_t>({byBytes, std::size_t(threads),
                                                   std::size_t(std::max(height, 1))}));
}

// Rows [first, end) packed behind their filter bytes at stride, then filtered in place from the
// bottom up, so that each row still finds the raw row above it; the row above the band is packed
// apart (it belongs to another band, which may be filtering it already).
void packAndFilter(const PixelPacker& packer, unsigned char* rows, std::size_t stride, int first,
                   int end) {
    const std::size_t bytes = stride - 1;
    const std::size_t perPixel = static_cast<std::size_t>(packer.channels());
    for (int y = first; y < end; ++y)
        packer.packRow(y, rows + y * stride + 1);
    std::vector<unsigned char> above(bytes, 0), filtered(bytes);
    if (first > 0)
        packer.packRow(first - 1, above.data());
    for (int y = end - 1; y >= first; --y) {
        unsigned char* row = rows + y * stride;
        const unsigned char* up = y > first ? rows + (y - 1) * stride + 1 : above.data();
        PngImageData::filterPaeth(row + 1, up, bytes, perPixel, filtered.data());
        std::memcpy(row + 1, filtered.data(), bytes);
        row[0] = PngImageData::paeth;
    }
}

// Compresses the band's filtered rows as a raw deflate stream primed with the bytes before it;
// the last band finishes the stream, the others end with a sync flush.
// onRow, when given, is called after each row (on the calling thread's band).
void compressBand(const unsigned char* rows, std::size_t stride, Band& band, bool last,
                  std::atomic<int>& rowsDone, const std::function<void()>* onRow) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        band.ok = false;
        return;
    }
    const std::size_t start = band.first * stride;
    if (start > 0) {
        const std::size_t primed = std::min(start, window);
        deflateSetDictionary(&z, rows + start - primed, static_cast<uInt>(primed));
    }
    band.compressed.resize(std::max<std::size_t>(1024, (band.end - band.first) * stride / 4));
    std::size_t written = 0;
    for (int y = band.first; y < band.end && band.ok; ++y) {
        const unsigned char* row = rows + y * stride;
        band.adler = adler32(band.adler, row, static_cast<uInt>(stride));
        z.next_in = const_cast<unsigned char*>(row);
        z.avail_in = static_cast<uInt>(stride);
        const int flush = y + 1 < band.end ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
        for (;;) {
            if (written == band.compressed.size())
                band.compressed.resize(band.compressed.size() * 2);
            const uInt room = static_cast<uInt>(
                std::min<std::size_t>(band.compressed.size() - written, 1u << 30));
            z.next_out = band.compressed.data() + written;
            z.avail_out = room;
            const int result = deflate(&z, flush);
            written += room - z.avail_out;
            if (result == Z_STREAM_ERROR) {
                band.ok = false;
                break;
            }
            const bool done = flush == Z_FINISH ? result == Z_STREAM_END
                                                : z.avail_in == 0 && z.avail_out > 0;
            if (done)
                break;
        }
        rowsDone.fetch_add(1, std::memory_order_relaxed);
        if (onRow)
            (*onRow)();
    }
    band.compressed.resize(written);
    deflateEnd(&z);
}
} // namespace

void PngImageData::filterPaeth(const unsigned char* row, const unsigned char* above,
                               std::size_t bytes, std::size_t bytesPerPixel, unsigned char* out) {
    for (std::size_t i = 0; i < bytes; ++i) {
        const int a = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
        const int b = above[i];
        const int c = i >= bytesPerPixel ? above[i - bytesPerPixel] : 0;
        const int p = a + b - c;
        const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        const int predicted = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
        out[i] = static_cast<unsigned char>(row[i] - predicted);
    }
}

bool PngImageData::compress(const PixelPacker& packer, int height, std::vector<unsigned char>& out,
                            const std::function<void(int)>& rowsDone, int threads) {
    if (height <= 0)
        return false;
    const std::size_t stride = packer.rowBytes() + 1;
    const std::size_t total = stride * static_cast<std::size_t>(height);
    std::unique_ptr<unsigned char, decltype(&std::free)> rows(
        static_cast<unsigned char*>(std::malloc(total)), &std::free);
    if (!rows)
        return false;
    const int count = bandCount(total, height, threads);
    std::vector<Band> bands(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        bands[k].first = static_cast<int>(static_cast<long long>(height) * k / count);
        bands[k].end = static_cast<int>(static_cast<long long>(height) * (k + 1) / count);
    }
    std::atomic<int> done{0};
    std::barrier filtered(count);
    auto work = [&](int k, const std::function<void()>* onRow) {
        packAndFilter(packer, rows.get(), stride, bands[k].first, bands[k].end);
        filtered.arrive_and_wait(); // the bytes before each band are final: its dictionary
        compressBand(rows.get(), stride, bands[k], k + 1 == count, done, onRow);
    };
    if (count == 1) {
        // One band on the calling thread, reporting after every row.
        const std::function<void()> report = [&] { rowsDone(done.load(std::memory_order_relaxed)); };
        work(0, &report);
    } else {
        // The bands on threads of their own; the calling thread reports their progress a few
        // dozen times a second, so that a progress window it keeps up stays alive.
        std::mutex mutex;
        std::condition_variable finished;
        int running = count;
        std::vector<std::thread> helpers;
        for (int k = 0; k < count; ++k)
            helpers.emplace_back([&, k] {
                work(k, nullptr);
                std::lock_guard<std::mutex> lock(mutex);
                --running;
                finished.notify_one();
            });
        for (bool over = false; !over;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                over = finished.wait_for(lock, std::chrono::milliseconds(40),
                                         [&] { return running == 0; });
            }
            rowsDone(done.load(std::memory_order_relaxed));
        }
        for (std::thread& t : helpers)
            t.join();
    }
    for (const Band& band : bands)
        if (!band.ok)
            return false;
    out.push_back(0x78); // deflate, 32 KB window
    out.push_back(0x9C); // default level, no dictionary, header check bits
    uLong adler = 1;
    for (const Band& band : bands) {
        out.insert(out.end(), band.compressed.begin(), band.compressed.end());
        adler = adler32_combine(adler, band.adler,
                                static_cast<z_off_t>((band.end - band.first) * stride));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(adler >> shift));
    return true;
}
