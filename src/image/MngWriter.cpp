/*
 * Queues a list of finished images as chunks in libmng's memory and then writes them out as one
 * stream. The order of the queue is the order in the file: header, loop and text chunks, then a
 * run of PNG chunks for each frame, then the end chunk. Only the final mng_write sends them
 * through writeData to the file. Each step returns false on failure, which stops the steps after
 * it. The pixel layout comes from PixelPacker and the transparency from ImageGray's static
 * settings, which have to stay the same throughout a write.
 */
#include "MngWriter.h"

#include "Image.h"
#include "PixelPacker.h"
#include "ProgressWindow.h"

#include <algorithm>
#include <cstdlib>
#include <libmng.h>
#include <zlib.h>

namespace {
// libmng expects zero-filled memory, hence calloc rather than malloc.
mng_ptr MNG_DECL allocate(mng_size_t length) {
    return std::calloc(1, length);
}

void MNG_DECL release(mng_ptr pointer, mng_size_t) {
    std::free(pointer);
}

// Nothing to open here: write() receives the file already open and closes it itself.
mng_bool MNG_DECL openStream(mng_handle) {
    return MNG_TRUE;
}

mng_bool MNG_DECL closeStream(mng_handle) {
    return MNG_TRUE;
}

// The file is the user data handed to mng_initialize. A short write, as on a full disk, returns
// MNG_FALSE and so makes mng_write fail.
mng_bool MNG_DECL writeData(mng_handle handle, mng_ptr buffer, mng_uint32 length,
                            mng_uint32p written) {
    FILE* file = static_cast<FILE*>(mng_get_userdata(handle));
    *written = static_cast<mng_uint32>(std::fwrite(buffer, 1, length, file));
    return *written == length ? MNG_TRUE : MNG_FALSE;
}

mng_pchar textOf(const std::string& text) {
    return const_cast<mng_pchar>(text.c_str());
}

bool ok(mng_retcode code) {
    return code == MNG_NOERROR;
}

bool setUp(mng_handle handle) {
    return ok(mng_setcb_openstream(handle, openStream)) &&
           ok(mng_setcb_closestream(handle, closeStream)) &&
           ok(mng_setcb_writedata(handle, writeData)) && ok(mng_create(handle));
}

// libmng's own zTXt compression cuts the stream of short texts off (and never ends for a
// single character), so the text is compressed here and the chunk queued as raw data.
bool writeDescription(mng_handle handle, const std::string& description) {
    // The keyword, its terminating zero and compression method 0: 13 bytes ahead of the zlib
    // stream.
    std::vector<unsigned char> chunk = {'D', 'e', 's', 'c', 'r', 'i', 'p',
                                        't', 'i', 'o', 'n', 0,   0};
    const size_t header = chunk.size();
    uLongf packedSize = compressBound(description.size());
    chunk.resize(header + packedSize);
    // packedSize goes in as the room available and comes back as the bytes used, so the chunk
    // length below leaves out the unused tail.
    if (compress2(chunk.data() + header, &packedSize,
                  reinterpret_cast<const Bytef*>(description.data()), description.size(),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    return ok(mng_putchunk_unknown(handle, MNG_UINT_zTXt, header + packedSize, chunk.data()));
}

bool writeHeader(mng_handle handle, const Image& first, int frames, int ticksPerSecond,
                 const std::string& description) {
    const std::string& software = ImageGray::softwareText;
    // The play time equals the frame count because each frame lasts one tick: 50 frames at 25
    // ticks per second run for 2 seconds. In the TERM chunk, action 3 repeats the sequence and
    // 2147483647 means without end.
    return ok(mng_putchunk_mhdr(handle, first.width, first.height, ticksPerSecond, frames + 1,
                                frames, frames, 203)) &&
           ok(mng_putchunk_term(handle, 3, 0, 0, 2147483647)) &&
           ok(mng_putchunk_text(handle, 8, textOf("Software"), software.size(),
                                textOf(software))) &&
           writeDescription(handle, description);
}

// A FRAM chunk with framing mode 3 (background restored before each frame) and no changes.
bool writeFraming(mng_handle handle) {
    return ok(mng_putchunk_fram(handle, MNG_FALSE, 3, 0, MNG_NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                0, MNG_NULL));
}

// A tRNS chunk making the background grey (or RGB grey) fully transparent.
bool writeTransparentBackground(mng_handle handle, int colorType) {
    mng_uint8arr none = {};
    const mng_uint16 level = ImageGray::background;
    return ok(mng_putchunk_trns(handle, MNG_FALSE, MNG_FALSE, colorType, 0, none, level, level,
                                level, level, 0, none));
}

// The raw data of one frame: each row from the top as a filter byte 0 and the packed pixels.
std::vector<unsigned char> rawRows(const PixelPacker& packer, int height) {
    const size_t rowBytes = packer.rowBytes() + 1;
    // The vector starts zeroed, which already supplies the filter bytes; packRow writes from one
    // byte further on. A row of 100 RGB pixels takes 301 bytes.
    std::vector<unsigned char> raw(rowBytes * height);
    for (int y = 0; y < height; ++y)
        packer.packRow(y, raw.data() + y * rowBytes + 1);
    return raw;
}

// The frame's data as one zlib stream at the default level, queued as a single IDAT chunk.
bool writeImageData(mng_handle handle, const PixelPacker& packer, int height) {
    const std::vector<unsigned char> raw = rawRows(packer, height);
    uLongf packedSize = std::max<uLong>(raw.size() * 101 / 100 + 12, compressBound(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), raw.size(), Z_DEFAULT_COMPRESSION) !=
        Z_OK)
        return false;
    return ok(mng_putchunk_idat(handle, packedSize, packed.data()));
}

bool writeFrame(mng_handle handle, const Image& frame) {
    const PixelPacker packer(frame);
    const int colorType = packer.colorType();
    // Without the framing chunk, the previous frame would show through the transparent parts of
    // this one. It has to precede IHDR, while tRNS belongs between IHDR and IDAT.
    if (ImageGray::transparency != Transparency::none && !writeFraming(handle))
        return false;
    if (!ok(mng_putchunk_ihdr(handle, frame.width, frame.height, 8, colorType, 0, 0, 0)))
        return false;
    if (ImageGray::transparency == Transparency::oneColor &&
        !writeTransparentBackground(handle, colorType))
        return false;
    return writeImageData(handle, packer, frame.height) && ok(mng_putchunk_iend(handle));
}

bool writeChunks(mng_handle handle, const std::vector<Image*>& images, int ticksPerSecond,
                 const std::string& description, ProgressWindow& progress) {
    const int frames = static_cast<int>(images.size());
    if (!writeHeader(handle, *images.front(), frames, ticksPerSecond, description))
        return false;
    for (int i = 0; i < frames; ++i) {
        progress.set(i);
        if (!writeFrame(handle, *images[i]))
            return false;
    }
    return ok(mng_putchunk_mend(handle));
}

// An empty list fails here, which lets writeChunks use front(); a null pointer is caught before
// its built flag is read.
bool allBuilt(const std::vector<Image*>& images) {
    return !images.empty() &&
           std::all_of(images.begin(), images.end(), [](const Image* i) { return i && i->built; });
}
} // namespace

bool MngWriter::write(const std::vector<Image*>& images, FILE* file, int ticksPerSecond,
                      const std::string& description) {
    if (!file)
        return false;
    ProgressWindow progress("Saving MNG file", static_cast<int>(images.size()) - 1);
    bool written = false;
    mng_handle handle = mng_initialize(file, allocate, release, MNG_NULL);
    if (handle && allBuilt(images) && setUp(handle))
        written = writeChunks(handle, images, ticksPerSecond, description, progress) &&
                  ok(mng_write(handle));
    if (handle)
        mng_cleanup(&handle);
    // fclose flushes the buffered bytes, so its failure means an incomplete file even after
    // mng_write succeeded.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
