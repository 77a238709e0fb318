#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The chunks of an MNG (or PNG) file, walked independently of libmng.
struct Chunk {
    std::string type;
    std::vector<unsigned char> data;
    bool crcMatches;
};

struct ChunkWalk {
    bool signatureMatches = false;
    bool complete = false; // every chunk length stayed inside the file
    std::vector<Chunk> chunks;

    std::vector<const Chunk*> all(const std::string& type) const;
    std::vector<std::string> types() const;
};

ChunkWalk walkChunks(const std::vector<unsigned char>& bytes, const std::string& signature);

std::uint32_t bigEndian32(const unsigned char* p);
std::uint16_t bigEndian16(const unsigned char* p);

// The bytes of a zlib stream, inflated; empty when the stream is not valid.
std::vector<unsigned char> inflated(const unsigned char* data, size_t size);
