"""The look every panel shares: colours, legends, bevels, windows, push
buttons, toggle levers and knobs. Boxes are (left, top, right, bottom)
with right and bottom inclusive, as pixels are counted on the panel."""

import math
import os

from PIL import ImageDraw, ImageFont

import pixel_font

# Pure black is the host's transparent colour: painted only where the
# picture must let the panel behind show through.
TRANSPARENT = (0, 0, 0)

FACE = (58, 62, 68)
FACE_LIGHT = (96, 101, 108)
FACE_SHADOW = (30, 32, 36)
FACE_DEEP = (22, 23, 26)
WINDOW = (12, 12, 14)
LEGEND = (238, 238, 236)
LEGEND_DIM = (170, 172, 176)
CAP = (82, 86, 92)
CAP_LIGHT = (128, 132, 138)
CAP_SHADOW = (44, 46, 50)
LAMP_ORANGE = (255, 128, 0)
LAMP_DARK = (92, 60, 30)
FLAG_RED = (224, 28, 24)
FLAG_RED_DARK = (150, 16, 14)
FLAG_TEXT = (0, 0, 0)
KNOB = (38, 40, 44)
KNOB_LIGHT = (110, 114, 120)
KNOB_RIDGE = (70, 73, 78)
DISC_WHITE = (236, 236, 232)
DISC_SHADE = (176, 176, 172)
SCREW = (120, 122, 126)

KEY_COLOURS = [TRANSPARENT, FACE, FACE_LIGHT, FACE_SHADOW, FACE_DEEP, WINDOW, LEGEND,
               LEGEND_DIM, CAP, CAP_LIGHT, CAP_SHADOW, LAMP_ORANGE, LAMP_DARK, FLAG_RED,
               FLAG_RED_DARK, KNOB, KNOB_LIGHT, KNOB_RIDGE, DISC_WHITE, DISC_SHADE, SCREW]

FONT_DIR = "/usr/share/fonts/truetype/liberation"


def font(size, bold=True, narrow=False):
    family = "LiberationSansNarrow" if narrow else "LiberationSans"
    style = "Bold" if bold else "Regular"
    return ImageFont.truetype(os.path.join(FONT_DIR, "%s-%s.ttf" % (family, style)), size)


def legend(image, cx, cy, text, size=9, colour=LEGEND, narrow=False, bold=True):
    """An outline-font legend centred on (cx, cy)."""
    draw = ImageDraw.Draw(image)
    draw.text((cx, cy), text, font=font(size, bold, narrow), fill=colour, anchor="mm")


def small_legend(image, cx, cy, text, colour=LEGEND):
    pixel_font.draw_text_centred(image, cx, cy, text, colour)


def bevel(image, box, raised=True, light=FACE_LIGHT, shadow=FACE_SHADOW, width=1):
    """A one-pixel edge: light top-left and dark bottom-right when raised."""
    draw = ImageDraw.Draw(image)
    left, top, right, bottom = box
    upper, lower = (light, shadow) if raised else (shadow, light)
    for i in range(width):
        draw.line([(left + i, bottom - i), (left + i, top + i), (right - i, top + i)], fill=upper)
        draw.line([(left + i + 1, bottom - i), (right - i, bottom - i), (right - i, top + i + 1)],
                  fill=lower)


def face(image):
    """Fills the whole picture with the panel face and a raised outer edge."""
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, image.width - 1, image.height - 1], fill=FACE)
    bevel(image, (0, 0, image.width - 1, image.height - 1), raised=True)


def window(image, box):
    """A dark display window. The box is the dark area itself; its sunken
    edge is painted just outside it."""
    draw = ImageDraw.Draw(image)
    left, top, right, bottom = box
    bevel(image, (left - 1, top - 1, right + 1, bottom + 1), raised=False, light=FACE_LIGHT,
          shadow=FACE_DEEP)
    draw.rectangle(box, fill=WINDOW)


def recess(image, box):
    """A shallow slot in the face, darker than the face."""
    draw = ImageDraw.Draw(image)
    draw.rectangle(box, fill=FACE_SHADOW)
    bevel(image, box, raised=False, light=FACE_LIGHT, shadow=FACE_DEEP)


def push_button(image, box, lines, inset=2, cap=CAP, text=LEGEND):
    """A square push button filling box: a dark well with the raised cap
    `inset` pixels in, its legend in the pixel font."""
    draw = ImageDraw.Draw(image)
    left, top, right, bottom = box
    draw.rectangle(box, fill=FACE_DEEP)
    cap_box = (left + inset, top + inset, right - inset, bottom - inset)
    draw.rectangle(cap_box, fill=cap)
    bevel(image, cap_box, raised=True, light=CAP_LIGHT, shadow=CAP_SHADOW)
    cx = (cap_box[0] + cap_box[2] + 1) // 2
    cy = (cap_box[1] + cap_box[3] + 1) // 2
    pixel_font.draw_lines_centred(image, cx, cy, lines, text)


def screw(image, cx, cy):
    draw = ImageDraw.Draw(image)
    draw.ellipse([cx - 2, cy - 2, cx + 2, cy + 2], fill=SCREW, outline=FACE_SHADOW)
    draw.line([(cx - 1, cy + 1), (cx + 1, cy - 1)], fill=FACE_SHADOW)


def toggle(image, box, up):
    """A bat-handle toggle switch in box: a round bezel nut with the lever
    thrown up or down."""
    draw = ImageDraw.Draw(image)
    left, top, right, bottom = box
    cx = (left + right) / 2
    cy = (top + bottom) / 2
    r = min(right - left, bottom - top) / 2 - 3
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=KNOB_RIDGE, outline=FACE_DEEP)
    draw.ellipse([cx - r + 2, cy - r + 2, cx + r - 2, cy + r - 2], fill=KNOB, outline=KNOB_LIGHT)
    tip_y = top + 1 if up else bottom - 1
    # Shaft from the nut to the tip, widening to a ball at the tip.
    for offset in (-1, 0, 1):
        draw.line([(cx + offset, cy), (cx + offset, tip_y + (2 if up else -2))],
                  fill=DISC_SHADE if offset else DISC_WHITE)
    draw.ellipse([cx - 2.5, tip_y - (0 if up else 4), cx + 2.5, tip_y + (4 if up else 0)],
                 fill=DISC_WHITE, outline=DISC_SHADE)


def ridged_knob(image, cx, cy, radius, ridges=16, body=KNOB, ridge=KNOB_RIDGE,
                rim=KNOB_LIGHT):
    """A round knob seen from the front, with ridges round its rim."""
    draw = ImageDraw.Draw(image)
    draw.ellipse([cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1],
                 fill=FACE_DEEP)
    draw.ellipse([cx - radius, cy - radius, cx + radius, cy + radius], fill=body, outline=rim)
    for k in range(ridges):
        a = 2 * math.pi * k / ridges
        x0 = cx + (radius - 2.5) * math.cos(a)
        y0 = cy + (radius - 2.5) * math.sin(a)
        x1 = cx + (radius - 0.5) * math.cos(a)
        y1 = cy + (radius - 0.5) * math.sin(a)
        draw.line([(x0, y0), (x1, y1)], fill=ridge)
    # Light from the top left.
    draw.arc([cx - radius + 1, cy - radius + 1, cx + radius - 1, cy + radius - 1], 200, 290,
             fill=rim)


def pointer_triangle(image, cx, top_y, size, colour):
    """A small filled triangle pointing up with its apex at (cx, top_y)."""
    draw = ImageDraw.Draw(image)
    draw.polygon([(cx, top_y), (cx - size, top_y + size * 1.6), (cx + size, top_y + size * 1.6)],
                 fill=colour)
