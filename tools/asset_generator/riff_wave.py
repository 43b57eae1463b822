"""Writes mono PCM WAV files with a fixed layout: "RIFF" header, a 16-byte
"fmt " chunk at offset 12, the "data" chunk at offset 36, then any extra
chunks. The player walks these chunks by their lengths, so the layout is
exact and checked by the tests."""

import struct


def pcm_8bit(samples):
    """Unsigned 8-bit, centred at 128; samples are floats in [-1, 1]."""
    out = bytearray()
    for s in samples:
        value = int(round(128 + 127 * max(-1.0, min(1.0, s))))
        out.append(max(0, min(255, value)))
    return bytes(out)


def pcm_16bit(samples):
    """Signed 16-bit little-endian; samples are floats in [-1, 1]."""
    out = bytearray()
    for s in samples:
        value = int(round(32767 * max(-1.0, min(1.0, s))))
        out += struct.pack("<h", value)
    return bytes(out)


def info_list_chunk(fields, data_size):
    """A "LIST" chunk of type "INFO" whose data is exactly data_size bytes.
    fields is a list of (id, text); the last text is padded with zero
    bytes to reach the size."""
    body = bytearray(b"INFO")
    for index, (chunk_id, text) in enumerate(fields):
        raw = text.encode("ascii") + b"\0"
        if index == len(fields) - 1:
            room = data_size - len(body) - 8
            if room < len(raw):
                raise ValueError("INFO texts do not fit the LIST chunk")
            raw += bytes(room - len(raw))
        body += chunk_id.encode("ascii") + struct.pack("<I", len(raw)) + raw
        if len(raw) % 2:
            body += b"\0"
    if len(body) != data_size:
        raise ValueError("LIST chunk is %d bytes, wanted %d" % (len(body), data_size))
    return b"LIST" + struct.pack("<I", len(body)) + bytes(body)


def encode(rate, bits, data, extra_chunks=b"", pad_odd_data=True):
    """The bytes of a WAV file. An odd data chunk gets its pad byte only
    when pad_odd_data is set."""
    block = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * block, block, bits)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt
    chunks += b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2 and (pad_odd_data or extra_chunks):
        chunks += b"\0"
    chunks += extra_chunks
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks
