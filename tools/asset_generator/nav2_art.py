"""Pictures of the second navigation radio. The face is drawn at (0, 0)
with pure black transparent, so no pixel of it is pure black."""

from PIL import Image, ImageDraw

import panel_paint as pp
import pixel_font

FACE_SIZE = (91, 82)
# The frequency text box: (17, 15) to (72, 28) inclusive.
FREQUENCY_BOX = (17, 15, 72, 28)
# The four tuning areas tile (35, 31) to (78, 66); the knob's centre sits
# where the four meet.
KNOB_CENTRE = (57.5, 48.5)
OUTER_RADIUS = 16
INNER_RADIUS = 9
# The ID button and the frame drawn round it: (19, 57) to (35, 73).
ID_BUTTON_BOX = (19, 57, 35, 73)
ID_FRAME_SIZE = (17, 17)


def face():
    image = Image.new("RGB", FACE_SIZE)
    pp.face(image)

    left, top, right, bottom = FREQUENCY_BOX
    pp.window(image, (left - 1, top - 1, right + 1, bottom + 1))
    pp.legend(image, 30, 7, "NAV 2", size=8)
    pixel_font.draw_text_centred(image, 64, 7, "MHZ", pp.LEGEND_DIM)

    cx, cy = KNOB_CENTRE
    pp.ridged_knob(image, cx, cy, OUTER_RADIUS, ridges=28)
    pp.ridged_knob(image, cx, cy, INNER_RADIUS, ridges=14, body=pp.KNOB_RIDGE,
                   ridge=pp.KNOB, rim=pp.CAP_LIGHT)
    # Which way each half turns the frequency.
    pixel_font.draw_text_centred(image, 37, 36, "-", pp.LEGEND_DIM)
    pixel_font.draw_text_centred(image, 80, 36, "+", pp.LEGEND_DIM)

    pp.push_button(image, ID_BUTTON_BOX, ["ID"])
    pixel_font.draw_text_centred(image, 27, 78, "IDENT", pp.LEGEND_DIM)

    for x, y in ((5, 5), (85, 5), (85, 76)):
        pp.screw(image, x, y)
    return image


def id_frame():
    """One-pixel orange outline with black corners, black inside: only the
    outline shows, with its corners rounded off."""
    image = Image.new("RGB", ID_FRAME_SIZE, pp.TRANSPARENT)
    draw = ImageDraw.Draw(image)
    w, h = ID_FRAME_SIZE
    draw.rectangle([0, 0, w - 1, h - 1], outline=pp.LAMP_ORANGE)
    for corner in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        image.putpixel(corner, pp.TRANSPARENT)
    return image


def pictures():
    """(file name, picture) of every bitmap the radio carries."""
    return [("radio_face.bmp", face()), ("id_frame.bmp", id_frame())]
