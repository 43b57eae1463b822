"""Pictures of the autopilot mode-control panel. The panel is drawn at
(0, 0), so element positions and mouse boxes are panel pixels. The icons
are opaque and the panel paints each icon's first image under it as well,
so the panel looks whole whatever the icons show."""

from PIL import Image, ImageDraw

import panel_paint as pp
import pixel_font

PANEL_SIZE = (426, 89)

LAMP_SIZE = (21, 20)
LAMP_FRAME_WIDTH = 2
# Push buttons that carry a lamp: the lamp's position, the cap legend.
LAMP_BUTTONS = [
    ((33, 9), ["SPD", "SEL"]),
    ((32, 32), ["MACH", "SEL"]),
    ((32, 55), ["EPR", "LIM"]),
    ((134, 8), ["VOR", "LOC"]),
    ((134, 29), ["ILS"]),
    ((134, 53), ["AUTO", "LAND"]),
    ((279, 5), ["VERT", "SPD"]),
    ((303, 5), ["ALT", "HOLD"]),
    ((397, 51), ["TURB"]),
]
# Painted only: they take no clicks.
PLAIN_BUTTONS = [((279, 30), ["IAS", "MACH"]), ((279, 52), ["PERF"])]

AP_ON_POSITION, AP_ON_SIZE = (312, 43), (23, 22)
AUTO_THROT_POSITION, AUTO_THROT_SIZE = (103, 46), (22, 22)
HDG_KNOB_POSITION, HDG_KNOB_SIZE = (166, 37), (24, 25)

SPEED_WINDOW = (58, 13, 105, 30)
HDG_VS_STRIP = (160, 12, 272, 30)
ALTITUDE_WINDOW = (329, 11, 398, 31)
SPEED_KNOB_CENTRE = (70, 52)
ALT_KNOB_CENTRE = (382, 50)
PITCH_WHEEL = (257, 32, 272, 78)


def button_box(position):
    x, y = position
    return (x, y, x + LAMP_SIZE[0] - 1, y + LAMP_SIZE[1] - 1)


def ap_on_lever(engaged):
    """The AP ON switch: lever down at mark 1, up at mark 2."""
    image = Image.new("RGB", AP_ON_SIZE, pp.FACE)
    pp.toggle(image, (0, 0, AP_ON_SIZE[0] - 1, AP_ON_SIZE[1] - 1), up=engaged)
    return image


def auto_throt_switch(armed):
    """The AUTO THROT switch: up towards AUTO THROT when armed, down at OFF."""
    image = Image.new("RGB", AUTO_THROT_SIZE, pp.FACE)
    pp.toggle(image, (0, 0, AUTO_THROT_SIZE[0] - 1, AUTO_THROT_SIZE[1] - 1), up=armed)
    return image


def hdg_knob(active):
    """The heading knob; its centre glows orange while heading select or
    hold is in use."""
    image = Image.new("RGB", HDG_KNOB_SIZE, pp.FACE)
    draw = ImageDraw.Draw(image)
    cx, cy = 11.5, 12
    pp.ridged_knob(image, cx, cy, 10.5, ridges=20)
    draw.ellipse([cx - 5, cy - 5, cx + 5, cy + 5], fill=pp.KNOB_RIDGE, outline=pp.FACE_DEEP)
    centre = pp.LAMP_ORANGE if active else pp.CAP
    draw.ellipse([cx - 3, cy - 3, cx + 3, cy + 3], fill=centre)
    # Index line at the top of the skirt.
    draw.line([(cx, cy - 10), (cx, cy - 6)], fill=pp.LEGEND)
    return image


def lamp_frame():
    """Orange square frame on black: black is transparent, so only the frame
    shows around the button."""
    image = Image.new("RGB", LAMP_SIZE, pp.TRANSPARENT)
    draw = ImageDraw.Draw(image)
    for i in range(LAMP_FRAME_WIDTH):
        draw.rectangle([i, i, LAMP_SIZE[0] - 1 - i, LAMP_SIZE[1] - 1 - i], outline=pp.LAMP_ORANGE)
    return image


def fd_switch(image, left, right):
    """A flight director switch: F/D above, OFF below, lever up."""
    cx = (left + right + 1) // 2
    pixel_font.draw_text_centred(image, cx, 7, "F/D", pp.LEGEND)
    pp.toggle(image, (left, 11, right, 33), up=True)
    pixel_font.draw_text_centred(image, cx, 38, "OFF", pp.LEGEND)


def pitch_wheel(image):
    draw = ImageDraw.Draw(image)
    left, top, right, bottom = PITCH_WHEEL
    cx = (left + right + 1) // 2
    pixel_font.draw_text_centred(image, cx, top + 2, "AND", pp.LEGEND)
    pixel_font.draw_text_centred(image, cx, bottom - 2, "ANU", pp.LEGEND)
    slot = (left + 1, top + 7, right - 1, bottom - 7)
    pp.recess(image, slot)
    wheel = (slot[0] + 2, slot[1] + 1, slot[2] - 2, slot[3] - 1)
    height = wheel[3] - wheel[1]
    for y in range(wheel[1], wheel[3] + 1):
        # A cylinder lit from above: brighter in the middle, ribs every 3 px.
        shade = 1.0 - abs((y - wheel[1]) / height - 0.5) * 1.4
        base = tuple(int(c * (0.6 + 0.5 * shade)) for c in pp.KNOB_LIGHT)
        colour = pp.KNOB if (y - wheel[1]) % 3 == 0 else base
        draw.line([(wheel[0], y), (wheel[2], y)], fill=colour)


def speed_knob(image):
    cx, cy = SPEED_KNOB_CENTRE
    pp.ridged_knob(image, cx, cy, 11, ridges=18)
    pp.pointer_triangle(image, cx, cy - 9, 3, pp.LAMP_ORANGE)


def altitude_knob(image):
    draw = ImageDraw.Draw(image)
    cx, cy = ALT_KNOB_CENTRE
    r = 14
    draw.ellipse([cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1], fill=pp.FACE_DEEP)
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=pp.DISC_SHADE)
    draw.ellipse([cx - r + 1, cy - r + 1, cx + r - 2, cy + r - 2], fill=pp.DISC_WHITE)
    draw.ellipse([cx - 4, cy - 4, cx + 4, cy + 4], outline=pp.DISC_SHADE)


def panel():
    image = Image.new("RGB", PANEL_SIZE)
    pp.face(image)
    draw = ImageDraw.Draw(image)

    fd_switch(image, 4, 26)
    pp.recess(image, (7, 50, 23, 66))  # the empty square under the left F/D

    for position, lines in LAMP_BUTTONS + PLAIN_BUTTONS:
        pp.push_button(image, button_box(position), lines, inset=1)

    pp.legend(image, 82, 7, "IAS/MACH", size=8, narrow=True)
    pp.window(image, SPEED_WINDOW)
    speed_knob(image)
    pp.legend(image, 71, 71, "SPD/MACH", size=8, narrow=True, colour=pp.LEGEND_DIM)

    pixel_font.draw_text_centred(image, 114, 34, "AUTO", pp.LEGEND)
    pixel_font.draw_text_centred(image, 114, 41, "THROT", pp.LEGEND)
    image.paste(auto_throt_switch(False), AUTO_THROT_POSITION)
    pixel_font.draw_text_centred(image, 114, 72, "OFF", pp.LEGEND)

    # Heading, mode letter, sign and vertical speed share one strip.
    pp.window(image, HDG_VS_STRIP)
    for x in (205, 221):
        draw.line([(x, HDG_VS_STRIP[1] + 2), (x, HDG_VS_STRIP[3] - 2)], fill=(34, 35, 40))
    pp.legend(image, 185, 6, "HDG", size=8, narrow=True)
    pp.legend(image, 245, 6, "VERT SPEED", size=8, narrow=True)

    image.paste(hdg_knob(True), HDG_KNOB_POSITION)
    pixel_font.draw_text_centred(image, 161, 40, "10", pp.LEGEND)
    pixel_font.draw_text_centred(image, 195, 40, "30", pp.LEGEND)
    draw.line([(162, 45), (166, 47)], fill=pp.LEGEND_DIM)
    draw.line([(194, 45), (190, 47)], fill=pp.LEGEND_DIM)
    pp.legend(image, 178, 68, "HDG SEL", size=8, narrow=True, colour=pp.LEGEND_DIM)
    pixel_font.draw_text_centred(image, 178, 77, "BANK", pp.LEGEND_DIM)

    pitch_wheel(image)
    pp.legend(image, 231, 55, "PITCH", size=8, narrow=True, colour=pp.LEGEND_DIM)

    pixel_font.draw_text_centred(image, 323, 37, "2", pp.LEGEND)
    image.paste(ap_on_lever(False), AP_ON_POSITION)
    pixel_font.draw_text_centred(image, 323, 69, "1", pp.LEGEND)
    pp.legend(image, 323, 79, "AP ON", size=8, narrow=True)

    pp.legend(image, 364, 6, "ALTITUDE", size=8, narrow=True)
    pp.window(image, ALTITUDE_WINDOW)
    altitude_knob(image)
    pp.legend(image, 382, 73, "ALT", size=8, narrow=True, colour=pp.LEGEND_DIM)

    fd_switch(image, 403, 420)

    for x, y in ((5, 83), (420, 83)):
        pp.screw(image, x, y)
    return image


def pictures():
    """(file name, picture) of every bitmap the panel carries."""
    return [
        ("mcp_panel.bmp", panel()),
        ("ap_on_lever_1.bmp", ap_on_lever(False)),
        ("ap_on_lever_2.bmp", ap_on_lever(True)),
        ("auto_throt_off.bmp", auto_throt_switch(False)),
        ("auto_throt_armed.bmp", auto_throt_switch(True)),
        ("hdg_knob_active.bmp", hdg_knob(True)),
        ("hdg_knob_idle.bmp", hdg_knob(False)),
        ("lamp_frame.bmp", lamp_frame()),
    ]
