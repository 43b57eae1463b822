"""Writes 8-bit palette BMP files: BITMAPINFOHEADER, 256 palette entries,
bottom-up rows padded to 4 bytes, no compression.

Pictures are painted in RGB and reduced to 256 colours here. Colours the
artwork names on purpose (the key colours) are kept exactly; pure black is
the host's transparent colour, so only pixels painted exactly black may end
up black.
"""

import struct

BLACK = (0, 0, 0)
PALETTE_SIZE = 256


def _distance(a, b):
    # Weighted towards green, as the eye is.
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db


def build_palette(image, key_colours):
    """Returns (palette, mapping) for an RGB image: palette is a list of at
    most 256 RGB tuples, mapping takes every colour of the image to an index."""
    counts = image.getcolors(maxcolors=image.width * image.height)
    used = sorted(counts, key=lambda item: (-item[0], item[1]))
    colours = [colour for _, colour in used]
    if len(colours) <= PALETTE_SIZE:
        palette = colours
    else:
        keys = [c for c in dict.fromkeys(key_colours) if c in set(colours)]
        # The rest of the palette comes from a median cut of the picture.
        from PIL import Image

        room = PALETTE_SIZE - len(keys)
        reduced = image.quantize(colors=room, method=Image.Quantize.MEDIANCUT,
                                 dither=Image.Dither.NONE)
        flat = reduced.getpalette()[: room * 3]
        extra = [tuple(flat[i: i + 3]) for i in range(0, len(flat), 3)]
        palette = keys + [c for c in dict.fromkeys(extra) if c not in keys and c != BLACK]
        palette = palette[:PALETTE_SIZE]
    mapping = {}
    black_index = palette.index(BLACK) if BLACK in palette else None
    for colour in colours:
        if colour in palette:
            mapping[colour] = palette.index(colour)
            continue
        best = None
        for index, candidate in enumerate(palette):
            if index == black_index:
                continue
            d = _distance(colour, candidate)
            if best is None or d < best[0]:
                best = (d, index)
        mapping[colour] = best[1]
    return palette, mapping


def encode(image, key_colours=()):
    """The bytes of an 8 bpp BMP file of an RGB PIL image."""
    image = image.convert("RGB")
    width, height = image.size
    palette, mapping = build_palette(image, key_colours)
    stride = (width + 3) & ~3
    pixels = image.load()
    rows = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytes(mapping[pixels[x, y]] for x in range(width))
        rows += row + bytes(stride - width)
    colour_table = bytearray()
    for index in range(PALETTE_SIZE):
        r, g, b = palette[index] if index < len(palette) else BLACK
        colour_table += bytes((b, g, r, 0))
    pixel_offset = 14 + 40 + len(colour_table)
    file_size = pixel_offset + len(rows)
    file_header = struct.pack("<2sIHHI", b"BM", file_size, 0, 0, pixel_offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows),
                              2835, 2835, PALETTE_SIZE, 0)
    return file_header + info_header + bytes(colour_table) + bytes(rows)


def decode_palette_image(data):
    """Reads back an 8 bpp BMP written by encode() as an RGB PIL image, so
    the generator can show what the host will draw."""
    from PIL import Image

    width, height = struct.unpack_from("<ii", data, 18)
    offset = struct.unpack_from("<I", data, 10)[0]
    table = data[54:54 + 4 * PALETTE_SIZE]
    stride = (width + 3) & ~3
    image = Image.new("RGB", (width, height))
    out = image.load()
    for row in range(height):
        start = offset + (height - 1 - row) * stride
        for x in range(width):
            i = data[start + x]
            out[x, row] = (table[4 * i + 2], table[4 * i + 1], table[4 * i])
    return image
