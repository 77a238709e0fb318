#!/usr/bin/env python3
"""Writes the small malformed files the description reader is tested against."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, data, crc=None):
    if crc is None:
        crc = zlib.crc32(kind + data)
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def ihdr(width, height):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))


def small_png():
    rows = b"".join(b"\x00" + bytes([10, 20, 30]) for _ in range(2))
    return (SIGNATURE + ihdr(3, 2) + chunk(b"tEXt", b"Description\x00<skeleton/>")
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


whole = small_png()
idat = whole.index(b"IDAT")
write("truncated.png", whole[: idat + 8])
bad = bytearray(whole)
bad[8 + 8 + 13 + 3] ^= 0xFF  # last byte of the IHDR CRC
write("bad-ihdr-crc.png", bytes(bad))
write("signature-only.png", SIGNATURE)
write("huge-dimensions.png",
      SIGNATURE + ihdr(100000, 100000) + chunk(b"IDAT", zlib.compress(b"\x00" * 64))
      + chunk(b"IEND", b""))
write("not-a-png.ifs", b"<skeleton>\n    <nbFunction>2</nbFunction>\n</skeleton>\n")
# A text chunk that claims a length of more than a gigabyte, with none of its bytes present.
write("text-chunk-bomb.png",
      SIGNATURE + ihdr(4, 3) + struct.pack(">I", 0x450002E8) + b"tEXt")
