"""Pictures of the flight-mode annunciator.

The face is drawn by the host at gauge position (1, 1), and the element
positions are gauge coordinates. Whether the host counts a child's position
from the gauge's corner or from the face's corner moves a box by one pixel
on the face, so everything an element covers is painted under both
readings: a box at gauge (x, y, w, h) is covered on the face from
(x - 1, y - 1) to (x + w - 1, y + h - 1) inclusive.
"""

from PIL import Image, ImageDraw

import panel_paint as pp
import pixel_font

FACE_SIZE = (293, 109)
FACE_ORIGIN = (1, 1)

# The text windows, as the annunciator declares them: (x, y, width), height 18.
TEXT_BOXES = {
    "thrust": [(14, 55, 64), (14, 75, 48)],
    "altitude": [(82, 55, 48), (82, 75, 48)],
    "lateral": [(145, 55, 48), (145, 75, 48)],
    "vertical": [(205, 55, 64), (205, 75, 48)],
}
TEXT_HEIGHT = 18
COLUMN_LEGENDS = {"thrust": "THRUST", "altitude": "ALTITUDE", "lateral": "LATERAL",
                  "vertical": "VERTICAL"}

AP_FLAG_BOX = (80, 8, 44, 15)
THROTTLE_FLAG_BOX = (135, 8, 46, 15)
BUTTON_FRAME_BOX = (205, 8, 32, 28)
BUTTON_FRAME_WIDTH = 2


def covered(x, y, w, h):
    """The face pixels a gauge box covers under either reading, inclusive."""
    ox, oy = FACE_ORIGIN
    return (x - ox, y - oy, x + w - 1, y + h - 1)


def window_box(column):
    boxes = [covered(x, y, w, TEXT_HEIGHT) for x, y, w in TEXT_BOXES[column]]
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


def face():
    image = Image.new("RGB", FACE_SIZE)
    pp.face(image)
    draw = ImageDraw.Draw(image)

    for column in TEXT_BOXES:
        box = window_box(column)
        pp.window(image, box)
        # A faint rule between the mode row and the state row, in the gap
        # both readings leave between the two boxes.
        mode_bottom = max(covered(x, y, w, TEXT_HEIGHT)[3] for x, y, w in TEXT_BOXES[column][:1])
        draw.line([(box[0] + 2, mode_bottom + 1), (box[2] - 2, mode_bottom + 1)],
                  fill=(30, 31, 35))
        pp.legend(image, (box[0] + box[2] + 1) // 2, box[1] - 8, COLUMN_LEGENDS[column], size=9,
                  narrow=True)

    # Title, top left.
    pp.legend(image, 40, 13, "FLIGHT MODE", size=9, narrow=True)
    pp.legend(image, 40, 24, "ANNUNCIATOR", size=9, narrow=True, colour=pp.LEGEND_DIM)

    # Slots the red flags drop into; empty when a flag is hidden.
    for box in (AP_FLAG_BOX, THROTTLE_FLAG_BOX):
        left, top, right, bottom = covered(*box)
        pp.recess(image, (left - 1, top - 1, right + 1, bottom + 1))

    # The display push button, inside the red frame under either reading.
    left, top, right, bottom = covered(*BUTTON_FRAME_BOX)
    w = BUTTON_FRAME_WIDTH
    pp.push_button(image, (left + w + 1, top + w + 1, right - w - 1, bottom - w - 1), ["DSPL"])

    # Autopilot lamp strip along the right edge, all lamps painted dark.
    strip = (273, 6, 288, 102)
    pp.recess(image, strip)
    for index, name in enumerate(["AP", "A/T", "LOC", "G/S"]):
        top = 10 + index * 23
        lamp = (strip[0] + 2, top, strip[2] - 2, top + 16)
        draw.rectangle(lamp, fill=pp.LAMP_DARK)
        pp.bevel(image, lamp, raised=True, light=(130, 92, 54), shadow=(50, 32, 16))
        pixel_font.draw_text_centred(image, (lamp[0] + lamp[2] + 1) // 2,
                                     (lamp[1] + lamp[3]) // 2, name, (196, 150, 100))

    for x, y in ((6, 102), (264, 102), (264, 6)):
        pp.screw(image, x, y)
    return image


def button_frame():
    """A red square outline, black (transparent) inside."""
    image = Image.new("RGB", BUTTON_FRAME_BOX[2:], pp.TRANSPARENT)
    draw = ImageDraw.Draw(image)
    for i in range(BUTTON_FRAME_WIDTH):
        draw.rectangle([i, i, image.width - 1 - i, image.height - 1 - i], outline=pp.FLAG_RED)
    return image


def flag(size, text, font_size, narrow):
    """A red flag with its word in black."""
    image = Image.new("RGB", size, pp.FLAG_RED)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, size[0] - 1, size[1] - 1], outline=pp.FLAG_RED_DARK)
    draw.text((size[0] / 2, size[1] / 2), text, font=pp.font(font_size, True, narrow),
              fill=pp.FLAG_TEXT, anchor="mm")
    return image


def pictures():
    """(file name, picture) of every bitmap the annunciator carries."""
    return [
        ("fma_face.bmp", face()),
        ("button_frame.bmp", button_frame()),
        ("ap_flag.bmp", flag(AP_FLAG_BOX[2:], "AP", 12, False)),
        ("throttle_flag.bmp", flag(THROTTLE_FLAG_BOX[2:], "THROTTLE", 9, True)),
    ]
