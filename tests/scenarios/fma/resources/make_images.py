#!/usr/bin/python3
"""Writes the RIFF images that tests/scenarios/fma/stop_resource_images.scn
puts in place of the annunciator's STOP sound, one small file per case.

The committed images are what this writes; run it again after changing it.

    /usr/bin/python3 tests/scenarios/fma/resources/make_images.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = bytes(0x80 + (i % 16) * 4 for i in range(40))  # 8-bit PCM, a short buzz


def chunk(cid, data, pad=True):
    body = cid + struct.pack("<I", len(data)) + data
    if pad and len(data) % 2 == 1:
        body += b"\0"
    return body


def riff(body, form=b"WAVE"):
    return b"RIFF" + struct.pack("<I", 4 + len(body)) + form + body


def fmt(size=16, rate=8000):
    """A PCM format record, mono, 8 bits, cut or filled to `size` bytes."""
    record = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    return chunk(b"fmt ", (record + b"\0" * size)[:size])


IMAGES = {
    "well_formed.wav": riff(fmt() + chunk(b"data", SAMPLES)),
    "fmt_12_bytes.wav": riff(fmt(12) + chunk(b"data", SAMPLES)),
    "data_before_fmt.wav": riff(chunk(b"data", SAMPLES) + fmt()),
    "form_not_wave.wav": riff(fmt() + chunk(b"data", SAMPLES), form=b"WAVX"),
    # An odd chunk ahead of the pair, with its pad byte: the walk must step
    # over the pad to find "fmt ", and the odd "data" keeps its pad too.
    "odd_chunks_padded.wav": riff(chunk(b"JUNK", b"abc") + fmt() + chunk(b"data", SAMPLES[:33])),
}

for name, image in IMAGES.items():
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(image)
