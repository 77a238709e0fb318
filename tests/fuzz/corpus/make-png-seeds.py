#!/usr/bin/env python3
"""Writes the PNG seeds of the png-description fuzz target (run from this folder)."""
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(chunks, width=2, height=2, interlace=0):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, interlace)
    rows = b"".join(b"\0" + bytes(range(width)) for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + b"".join(chunks[:1]) +
            chunk(b"IDAT", zlib.compress(rows)) + b"".join(chunks[1:]) + chunk(b"IEND", b""))


skeleton = open("skeleton-text/dragon", "rb").read()
seeds = {
    "text-before-pixels": png([chunk(b"tEXt", b"Description\0" + skeleton)]),
    "ztxt-after-pixels": png([b"", chunk(b"zTXt", b"Description\0\0" + zlib.compress(skeleton))]),
    "itxt-interlaced": png([chunk(b"iTXt", b"Description\0\0\0\0\0" + skeleton)], 5, 3, 1),
    "no-description": png([chunk(b"tEXt", b"Software\0Torva")]),
    # A text chunk announcing 2 GB after a valid header: refused without allocating it.
    "chunk-bomb": bytes.fromhex("89504e470d0a1a0a0000000d4948445200000004000000030800000000"
                                "919ff11a450002e874455874"),
}
for name, data in seeds.items():
    with open("png-description/" + name, "wb") as f:
        f.write(data)
