/*
 * Splits the bytes of a PNG or MNG file into chunks by hand, needing only zlib. walkChunks checks
 * the signature, then steps from one length field to the next, and the ChunkWalk members search
 * its result by type. inflated unpacks a compressed payload taken from such a chunk.
 */
#include "MngChunks.h"

#include <algorithm>
#include <zlib.h>

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

std::uint16_t bigEndian16(const unsigned char* p) {
    return std::uint16_t((p[0] << 8) | p[1]);
}

ChunkWalk walkChunks(const std::vector<unsigned char>& bytes, const std::string& signature) {
    ChunkWalk walk;
    walk.signatureMatches =
        bytes.size() >= signature.size() &&
        std::equal(signature.begin(), signature.end(), bytes.begin(),
                   [](char s, unsigned char b) { return static_cast<unsigned char>(s) == b; });
    if (!walk.signatureMatches)
        return walk;
    size_t at = signature.size();
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = bigEndian32(&bytes[at]);
        // The loop condition leaves 12 bytes for length, type and checksum, so the subtraction
        // cannot wrap. A length running past the end stops the walk with complete still false and
        // the earlier chunks kept.
        if (length > bytes.size() - at - 12)
            return walk;
        const unsigned char* typeAndData = &bytes[at + 4];
        Chunk chunk;
        chunk.type.assign(typeAndData, typeAndData + 4);
        chunk.data.assign(typeAndData + 4, typeAndData + 4 + length);
        // The checksum covers the type and the data but not the length field, hence length + 4.
        const uLong crc = crc32(crc32(0, nullptr, 0), typeAndData, length + 4);
        chunk.crcMatches = crc == bigEndian32(typeAndData + 4 + length);
        walk.chunks.push_back(chunk);
        at += length + 12;
    }
    walk.complete = at == bytes.size();
    return walk;
}

// The pointers lead into chunks, so they hold only while this walk lives unchanged.
std::vector<const Chunk*> ChunkWalk::all(const std::string& type) const {
    std::vector<const Chunk*> found;
    for (const Chunk& c : chunks)
        if (c.type == type)
            found.push_back(&c);
    return found;
}

std::vector<std::string> ChunkWalk::types() const {
    std::vector<std::string> list;
    for (const Chunk& c : chunks)
        list.push_back(c.type);
    return list;
}

std::vector<unsigned char> inflated(const unsigned char* data, size_t size) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    std::vector<unsigned char> out;
    unsigned char buffer[4096];
    stream.next_in = const_cast<unsigned char*>(data);
    stream.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    // A truncated or damaged stream ends the loop with another status, and its partial output is
    // dropped.
    return status == Z_STREAM_END ? out : std::vector<unsigned char>{};
}
