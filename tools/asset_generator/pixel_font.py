"""A 5-pixel-high upper-case font for the smallest legends (button caps,
scale marks), where a scaled outline font turns to mush. Glyphs are 3
pixels wide, M, N, W and a few others 5."""

GLYPHS = {
    "A": ["010", "101", "111", "101", "101"],
    "B": ["110", "101", "110", "101", "110"],
    "C": ["011", "100", "100", "100", "011"],
    "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"],
    "F": ["111", "100", "110", "100", "100"],
    "G": ["011", "100", "101", "101", "011"],
    "H": ["101", "101", "111", "101", "101"],
    "I": ["111", "010", "010", "010", "111"],
    "J": ["001", "001", "001", "101", "010"],
    "K": ["101", "101", "110", "101", "101"],
    "L": ["100", "100", "100", "100", "111"],
    "M": ["10001", "11011", "10101", "10001", "10001"],
    "N": ["1001", "1101", "1011", "1001", "1001"],
    "O": ["010", "101", "101", "101", "010"],
    "P": ["110", "101", "110", "100", "100"],
    "Q": ["010", "101", "101", "110", "011"],
    "R": ["110", "101", "110", "101", "101"],
    "S": ["011", "100", "010", "001", "110"],
    "T": ["111", "010", "010", "010", "010"],
    "U": ["101", "101", "101", "101", "111"],
    "V": ["101", "101", "101", "101", "010"],
    "W": ["10001", "10001", "10101", "11011", "10001"],
    "X": ["101", "101", "010", "101", "101"],
    "Y": ["101", "101", "010", "010", "010"],
    "Z": ["111", "001", "010", "100", "111"],
    "0": ["111", "101", "101", "101", "111"],
    "1": ["010", "110", "010", "010", "111"],
    "2": ["110", "001", "010", "100", "111"],
    "3": ["110", "001", "010", "001", "110"],
    "4": ["101", "101", "111", "001", "001"],
    "5": ["111", "100", "110", "001", "110"],
    "6": ["011", "100", "110", "101", "010"],
    "7": ["111", "001", "010", "010", "010"],
    "8": ["010", "101", "010", "101", "010"],
    "9": ["010", "101", "011", "001", "110"],
    "/": ["001", "001", "010", "100", "100"],
    "-": ["000", "000", "111", "000", "000"],
    "+": ["000", "010", "111", "010", "000"],
    ".": ["0", "0", "0", "0", "1"],
    " ": ["00", "00", "00", "00", "00"],
}

HEIGHT = 5


def text_width(text):
    if not text:
        return 0
    return sum(len(GLYPHS[c][0]) for c in text) + len(text) - 1


def draw_text(image, x, y, text, colour):
    """Draws text with its top-left corner at (x, y)."""
    pixels = image.load()
    for c in text:
        glyph = GLYPHS[c]
        for row, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                px, py = x + col, y + row
                if bit == "1" and 0 <= px < image.width and 0 <= py < image.height:
                    pixels[px, py] = colour
        x += len(glyph[0]) + 1


def draw_text_centred(image, cx, cy, text, colour):
    """Centres text on (cx, cy); odd leftovers go right and down."""
    draw_text(image, cx - text_width(text) // 2, cy - HEIGHT // 2, text, colour)


def draw_lines_centred(image, cx, cy, lines, colour, gap=1):
    """Several lines centred as a block on (cx, cy)."""
    total = len(lines) * HEIGHT + (len(lines) - 1) * gap
    top = cy - total // 2
    for index, line in enumerate(lines):
        draw_text(image, cx - text_width(line) // 2, top + index * (HEIGHT + gap), line, colour)
