#!/usr/bin/python3
"""Writes the generated seed inputs of the fuzz targets into fuzz/corpus, and
their dictionaries into fuzz/dictionaries.

The committed seeds are what this writes; run it again after changing it.
Crash cases found by fuzzing are kept beside them by hand, never written here.

    /usr/bin/python3 fuzz/seeds/make_seeds.py
"""
import math
import os
import struct
import zlib

FUZZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CORPUS = os.path.join(FUZZ, "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# ---- RIFF images: one per fault WAV readers have had -----------------------

def u32(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def chunk(cid, data, declared=None, pad=True):
    length = len(data) if declared is None else declared
    body = cid + u32(length) + data
    if pad and len(data) % 2 == 1:
        body += b"\0"
    return body


def riff(body, declared=None, form=b"WAVE"):
    length = 4 + len(body) if declared is None else declared
    return b"RIFF" + u32(length) + form + body


def pcm(rate=8000, bits=8, channels=1, size=16):
    align = channels * bits // 8
    record = struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits)
    return (record + b"\0" * size)[:size]


SAMPLES = bytes((7 * i + 1) & 0xFF for i in range(40))


def wav_seeds():
    fmt = chunk(b"fmt ", pcm())
    data = chunk(b"data", SAMPLES)
    seeds = {
        "fmt_size_0.wav": riff(chunk(b"fmt ", b"") + data),
        "fmt_size_12.wav": riff(chunk(b"fmt ", pcm(size=12)) + data),
        "fmt_size_14.wav": riff(chunk(b"fmt ", pcm(size=14)) + data),
        "fmt_size_14_last.wav": riff(data + chunk(b"fmt ", pcm(size=14))),
        "second_fmt.wav": riff(fmt + chunk(b"fmt ", pcm(22050, 16, 2)) + data),
        "second_fmt_short.wav": riff(fmt + chunk(b"fmt ", b"\1\0") + data),
        "data_before_fmt.wav": riff(data + fmt),
        "empty_data_then_data.wav": riff(chunk(b"data", b"") + chunk(b"data", SAMPLES[:6]) + fmt),
        "odd_last_chunk_without_pad.wav": riff(fmt + chunk(b"data", SAMPLES[:11], pad=False)),
        "odd_last_chunk_riff_counts_pad.wav": riff(fmt + chunk(b"data", SAMPLES[:11], pad=False),
                                                   declared=4 + len(fmt) + 8 + 12),
        "chunk_length_ffffffff.wav": riff(chunk(b"JUNK", b"abcd", declared=0xFFFFFFFF) + fmt + data),
        "data_length_ffffffff.wav": riff(fmt + chunk(b"data", SAMPLES, declared=0xFFFFFFFF)),
        "fmt_length_ffffffff.wav": riff(chunk(b"fmt ", pcm(), declared=0xFFFFFFFF) + data),
        "riff_length_0.wav": riff(fmt + data, declared=0),
        "riff_length_4.wav": riff(fmt + data, declared=4),
        "riff_length_ffffffff.wav": riff(fmt + data, declared=0xFFFFFFFF),
        "riff_length_beyond_image.wav": riff(fmt + data, declared=4 + len(fmt + data) + 100),
        "data_past_the_end.wav": riff(fmt + chunk(b"data", SAMPLES, declared=len(SAMPLES) + 64)),
        "chunk_header_cut.wav": riff(fmt + data + b"LI"),
        "chunk_header_cut_riff_counts_it.wav": riff(fmt + data + b"LIST\x10", declared=4 + len(fmt + data) + 8),
        "tiny_chunks.wav": riff(b"".join(chunk(b"x%03d" % (i % 1000), b"") for i in range(4000)) + fmt + data),
        "tiny_odd_chunks.wav": riff(b"".join(chunk(b"pad ", b"\x55") for _ in range(2000)) + fmt + data),
        "list_behind_pair.wav": riff(fmt + data + chunk(b"LIST", b"INFOISFT" + b"x" * 6, declared=0xFFFFFFFF)),
        "not_wave.wav": riff(fmt + data, form=b"AVI "),
        "not_riff.wav": b"RIFX" + riff(fmt + data)[4:],
        "header_only.wav": riff(b""),
        "eleven_bytes.wav": riff(b"")[:11],
        "no_data.wav": riff(fmt + chunk(b"fact", u32(40))),
        "no_fmt.wav": riff(chunk(b"fact", u32(40)) + data),
    }
    for name, image in seeds.items():
        write("wav_image_parse", name, image)


# ---- gauge callback inputs ---------------------------------------------------

def real(value):
    return struct.pack("<d", value)


def raw(value):
    return struct.pack("<Q", value)


def op(kind, choice, value=b""):
    return bytes([(choice << 3) | kind]) + (value + b"\0" * 8)[:8]


def evaluate(slot, value=b""):
    return op(0, slot, value)


def set_var(index, value):
    return op(4, index, value)


def click_area(index):
    return op(5, index, b"\x02\x02")


def frame():
    return op(7, 0)


def values(tokens, settings):
    return b"".join(settings.get(token, real(0.0)) for token in tokens)


HUGE = (1e308, -1e308, math.inf, -math.inf, math.nan, 2147483648.0, -2147483649.0, 999.5, 1e15)

FMA_TOKENS = [0x6c, 0x69, 0x4a, 0x6a, 0x70, 0x73, 0x75, 0x74, 0x76, 0x6b, 0x78, 0x2d, 0x67, 0x7c,
              0x51, 0x29, 0x28, 0x01, 0x49, 0x02, 0x6d, 0x05]
FMA_LATERAL_STATE_SLOT = 9


def fma_seed(settings, ops, display_off=False):
    return bytes([1 if display_off else 0]) + values(FMA_TOKENS, settings) + b"".join(ops)


def fma_seeds():
    engaged = {0x67: real(1.0), 0x01: real(200.0)}
    run = [evaluate(FMA_LATERAL_STATE_SLOT), frame()]
    cases = {
        "heading_capture": {0x6a: real(1.0), 0x6b: real(350.0), 0x51: real(2.0)},
        "nav_track": {0x69: real(1.0), 0x2d: real(0.0), 0x51: real(358.0)},
        "approach": {0x70: real(1.0), 0x28: real(29.9), 0x29: real(-25.0)},
        "altitude_vert_spd": {0x6c: real(1.0), 0x6d: real(10000.0), 0x4a: real(9300.5), 0x78: real(-1500.0)},
        "takeoff": {0x7c: real(1.0), 0x49: real(70.0), 0x02: real(0.0)},
        "go_around_below_ground": {0x7c: real(1.0), 0x49: real(-1.0), 0x02: real(0.0)},
        "speed_and_mach": {0x73: real(1.0), 0x75: real(1.0), 0x74: real(85.7), 0x76: real(0.7999)},
        "throttle_flag_half": {0x7c: real(0.5)},
    }
    for name, settings in cases.items():
        write("fma_callbacks", name, fma_seed({**engaged, **settings}, run))
    for i, value in enumerate(HUGE):
        every = {token: real(value) for token in FMA_TOKENS}
        every.update({0x67: real(1.0), 0x6a: real(1.0), 0x69: real(1.0), 0x70: real(1.0), 0x6c: real(1.0),
                      0x73: real(1.0), 0x75: real(1.0), 0x7c: real(1.0)})
        write("fma_callbacks", "extreme_%d" % i, fma_seed(every, run))
    # The display switch and the blank display, with commits between.
    write("fma_callbacks", "display_switch", fma_seed(engaged, [
        evaluate(FMA_LATERAL_STATE_SLOT), click_area(0), evaluate(FMA_LATERAL_STATE_SLOT),
        click_area(0), set_var(3, real(1.0)), evaluate(FMA_LATERAL_STATE_SLOT),
        set_var(12, real(0.0)), frame(), set_var(12, real(1.0)), frame()]))
    write("fma_callbacks", "display_off_at_start", fma_seed(engaged, run, display_off=True))
    write("fma_callbacks", "every_window", fma_seed(engaged, [evaluate(slot, real(1e300)) for slot in range(12)]))


AP_SOURCE_TOKENS = [0x01, 0x67, 0x7b, 0x6c, 0x6a, 0x69, 0x70, 0x73, 0x75, 0x78, 0x6d, 0x74, 0x76, 0x6b]
AP_OWN_TOKENS = [0x3d, 0x40, 0x51, 0x4a, 0x41, 0x02, 0x49, 0x29, 0x28, 0x3c, 0x14e, 0x13e]
AP_STATE_FIELDS = ["speed_select", "epr_lim_flag", "turb_mode_flag", "vs_mode_flag", "alt_hold_flag",
                   "held_altitude", "vs_current_fpm", "hdg_sync_flag", "hdg_select_flag", "speed_mode_active",
                   "mach_mode_active", "at_switch_value", "ap_engaged_latch", "autoland_armed", "autoland_stage",
                   "height_above_ground", "rollout_latch"]
AP_CLICK_AREAS = 21
AP_ELEMENTS = 19


def ap_state(**fields):
    words = [fields.get(name, 110 if name == "speed_select" else 0) for name in AP_STATE_FIELDS]
    return struct.pack("<17i", *words) + b"\0" * 4 + real(fields.get("rollout_counter", 0.0))


def ap_seed(state, settings, ops):
    return state + values(AP_SOURCE_TOKENS, settings) + values(AP_OWN_TOKENS, settings) + b"".join(ops)


def ap_seeds():
    every_element = [evaluate(slot) for slot in range(AP_ELEMENTS)]
    cruise = {0x67: real(1.0), 0x7b: real(1.0), 0x73: real(1.0), 0x74: real(250.0), 0x78: real(-1500.0),
              0x6d: real(35000.0), 0x6b: real(0.0), 0x49: real(10000.0), 0x41: real(-500.0)}
    write("ap_callbacks", "cruise", ap_seed(ap_state(), cruise, [frame(), frame()] + every_element))
    mach = {**cruise, 0x75: real(1.0), 0x76: real(0.78)}
    write("ap_callbacks", "mach", ap_seed(ap_state(mach_mode_active=1), mach, [frame()]))
    write("ap_callbacks", "every_click", ap_seed(ap_state(), cruise,
                                                [op for i in range(AP_CLICK_AREAS) for op in (click_area(i), frame())]))
    # Autoland from arming through every threshold to the rollout.
    approach = {**cruise, 0x29: real(0.0), 0x28: real(0.0), 0x49: real(2000.0), 0x13e: real(100.0),
                0x3c: real(1.0), 0x14e: real(1.0), 0x3d: real(50.0)}
    heights = [300.0, 90.0, 30.0, 5.0, 0.0]
    ops = [frame()]
    for feet in heights:
        ops += [set_var(len(AP_SOURCE_TOKENS) + 6, real((feet + 6.5) / 3.280843)), frame()]
    write("ap_callbacks", "autoland", ap_seed(ap_state(autoland_armed=1), approach, ops))
    write("ap_callbacks", "rollout", ap_seed(ap_state(autoland_armed=1, rollout_latch=1, rollout_counter=3.0),
                                             approach, [frame(), frame(), frame()]))
    for i, value in enumerate(HUGE):
        every = {token: real(value) for token in AP_SOURCE_TOKENS + AP_OWN_TOKENS}
        state = ap_state(speed_mode_active=1, mach_mode_active=i % 2, autoland_armed=1, alt_hold_flag=1,
                         speed_select=-2147483648 if i % 2 else 2147483647, held_altitude=-2147483648,
                         vs_current_fpm=2147483647, rollout_counter=value)
        write("ap_callbacks", "extreme_%d" % i,
              ap_seed(state, every, every_element + [click_area(a) for a in range(AP_CLICK_AREAS)] + [frame()]))
    write("ap_callbacks", "odd_state_words", ap_seed(struct.pack("<17i", *range(-8, 9)) + b"\0" * 4 + real(-0.0),
                                                     cruise, [frame()] + every_element))


def nav2_seeds():
    for name, value in {"110_80": 0x1080, "117_95": 0x1795, "ffff": 0xFFFF, "high_bytes": 0xFFFFFFFFFFFF1080,
                        "nan_pattern": 0x7FF8000000000000, "zero": 0}.items():
        write("nav2_callbacks", name, bytes([0]) + raw(value) + evaluate(1) + evaluate(2) + frame())
    write("nav2_callbacks", "clicks", bytes([1]) + raw(0x0800) +
          b"".join(click_area(i) + frame() for i in range(5)) + evaluate(2))


# ---- scenario texts beyond the committed scenario files ---------------------

def scenario_seeds():
    texts = {
        "escapes.scn": 'gauge Tessel_FMA\nexpect text 1 "\\x41\\101\\n\\t\\"\\\\\\?\\a\\b\\f\\v\\r"\n',
        "numbers.scn": "var 0x67 nan\nvar 0x67 -inf\nvar 0x67 1e308\nvar 0x67 -0.0\nvar 0x67 .5\n"
                       "var 0x67 5.\nvar 0x1b raw 0xFFFFFFFFFFFFFFFF\nexpect return 1 4.9e-324\n",
        "limits.scn": "frame 1000000\nclick -2147483648 2147483647\nexpect color 1 -1\nexpect block 0xFFFFFFFF\n"
                      "expect events 0x10000:-2147483648 0xFFFFFFFF:2147483647\nexpect calls element_plot:4294967295\n",
        "errors.scn": "frame 1000001\n",
        "crlf.scn": "gauge Tessel_NAV2\r\nframe\r\nexpect text 1 \"100.00\"\r\n",
        "repeat.scn": "gauge Tessel_AP\nrepeat 1000 click 370 50\nrepeat 2 expect events 0x1:1 0x2:-1\nrepeat 1 frame\n",
        "comments.scn": "# only a comment\n   \t\n  frame # trailing\nexpect messages FEHLER \"x\" info \"\"\n",
        "names.scn": "var AP_ENGAGED 1\nvar NAV2_FREQUENCY raw 0x1080\nexpect var AP_HEADING_TARGET 0\n"
                     "expect events EVT_AP_MASTER:1\ngauge Tessel_AP\nexpect text AltitudeWindow \"x\"\n"
                     "expect image SpdSelLamp 1\nuse Tessel_FMA\nexpect calls element_update:ApFlagOverlay\n",
        "sequence.scn": "gauge Tessel_FMA\nexpect sequence event EVT_TURB:1 sound AT_SOUND message info \"x\"\n"
                        "expect sequence-include call element_plot:LateralModeWindow sound STOP\n"
                        "expect sequence\nexpect message-styles 0x0:active -1:none\n",
        "records.scn": "fault resource Tessel_NAV2:KNOBS_SOUND\nfault resource STOP \"a b.wav\"\ngauge Tessel_NAV2\n"
                       "expect area 2 box 35 49 23 18 cursor 2 help 0 flags 0x20200000\n"
                       "expect element FrequencyWindow box 17 15 56 14 image-flags -1 max-chars 6\n",
    }
    for name, text in texts.items():
        write("scenario_parser", name, text.encode("latin-1"))


# ---- PNG files: what the reference pictures' reader takes, and near misses ---

def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, colour, rows, level=9, depth=8, interlace=0, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + extra +
            png_chunk(b"IDAT", zlib.compress(rows, level)) + png_chunk(b"IEND", b""))


def png_seeds():
    # Two rows of three pixels, the second row's filter byte given.
    def rows(channels, second_filter):
        row = bytes(range(1, 3 * channels + 1))
        return b"\x00" + row + bytes([second_filter]) + row
    write("png_reader", "rgb_stored.png", png(3, 2, 2, rows(3, 0), level=0))
    for kind in range(5):
        write("png_reader", "rgba_filter_%d.png" % kind, png(3, 2, 6, rows(4, kind)))
    write("png_reader", "rgb_text_and_palette.png",
          png(3, 2, 2, rows(3, 1), extra=png_chunk(b"tEXt", b"a\0b") + png_chunk(b"PLTE", b"\0\0\0")))
    write("png_reader", "interlaced.png", png(3, 2, 6, rows(4, 0), interlace=1))
    write("png_reader", "palette_type.png", png(3, 2, 3, rows(1, 0)))
    write("png_reader", "rows_short.png", png(3, 3, 2, rows(3, 2)))
    write("png_reader", "cut_in_idat.png", png(3, 2, 2, rows(3, 4))[:50])


# ---- dictionaries -------------------------------------------------------------

def escaped(data):
    return "".join(chr(b) if 0x20 <= b < 0x7F and chr(b) not in '"\\' else "\\x%02X" % b for b in data)


def write_dictionary(target, entries):
    os.makedirs(os.path.join(FUZZ, "dictionaries"), exist_ok=True)
    with open(os.path.join(FUZZ, "dictionaries", target + ".dict"), "w") as out:
        out.write("# Written by fuzz/seeds/make_seeds.py\n")
        for name, data in entries:
            out.write('%s="%s"\n' % (name, escaped(data)))


# Values at the gauges' thresholds and where conversions and formats break.
GAUGE_REALS = [0.0, -0.0, 1.0, -1.0, 0.5, 0.9999, 2.0, math.nan, -math.nan, math.inf, -math.inf,
               1e308, -1e308, 5e-324, 2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0,
               4294967296.0, 9.5, 10.0, 15.0, 25.0, 30.0, 35.0, 48.0, 50.0, 60.0, 80.0, 100.0, 110.0,
               180.0, 250.0, 300.0, 345.0, 350.0, 357.0, 359.0, 360.0, 550.0, 700.0, 999.0, 999.5, 1000.0,
               1500.0, 9999.5, 10000.0, 99999.5, 100000.0, -10000.0, 0.78, 0.995, 0.999, 1e15, 1e19]


def dictionaries():
    write_dictionary("wav_image_parse", [
        ("riff", b"RIFF"), ("wave", b"WAVE"), ("fmt", b"fmt "), ("data", b"data"), ("list", b"LIST"),
        ("fact", b"fact"), ("len_0", u32(0)), ("len_1", u32(1)), ("len_12", u32(12)), ("len_14", u32(14)),
        ("len_16", u32(16)), ("len_odd", u32(11)), ("len_max", u32(0xFFFFFFFF)), ("len_high", u32(0x80000000)),
        ("pcm_8k", pcm()), ("pcm_14", pcm(size=14))])
    reals = [("real_%d" % i, real(value)) for i, value in enumerate(GAUGE_REALS)]
    bcd = [("bcd_%04x" % value, raw(value)) for value in (0x1080, 0x1795, 0x9999, 0xFFFF, 0x00A0)]
    write_dictionary("fma_callbacks", reals)
    write_dictionary("ap_callbacks", reals + [("word_%d" % i, struct.pack("<i", v)) for i, v in
                                              enumerate((0, 1, 2, 3, 99, 110, 550, -1, 2147483647, -2147483648))])
    write_dictionary("nav2_callbacks", reals + bcd)
    # The command table's words (host/scenario/scenario_command_table.cpp): a test
    # holds the command_ entries equal to them.
    commands = ["fault", "resource", "sound-device", "play", "shared-block", "gauge", "use", "var", "raw",
                "frame", "click", "kill", "install", "initialize", "expect", "text", "color", "hidden", "image",
                "return", "events", "sounds", "messages", "calls", "block", "events-include",
                "sounds-include", "aircraft", "start", "stop", "snapshot", "light", "repeat", "sequence",
                "sequence-include", "message-styles", "area", "element", "hold"]
    words = ["none", "element_update", "element_erase", "element_plot", "Tessel_FMA", "Tessel_AP", "Tessel_NAV2",
             "AP_ENGAGED", "EVT_AP_MASTER", "AltitudeWindow", "ApFlagOverlay", "FrequencyWindow", "nan", "inf",
             "-inf", "0x", "-0.0", "1e308", "4294967295", "-2147483648", "18446744073709551615", "\\x", "\\0",
             "\\\"", "#", ":", "event", "sound", "message", "call", "active", "0x0:active", "box", "cursor",
             "help", "flags", "image-flags", "max-chars", "Tessel_AP:KNOBS_SOUND", "STOP.wav"]
    write_dictionary("scenario_parser", [("command_%d" % i, w.encode()) for i, w in enumerate(commands)] +
                     [("w%d" % i, w.encode()) for i, w in enumerate(words)])
    write_dictionary("png_reader", [
        ("signature", b"\x89PNG\r\n\x1a\n"), ("ihdr", b"IHDR"), ("idat", b"IDAT"), ("iend", b"IEND"),
        ("plte", b"PLTE"), ("text", b"tEXt"), ("zlib", b"\x78\x9c"), ("zlib_best", b"\x78\xda"),
        ("stored_last", b"\x01"), ("len_max", b"\xff\xff\xff\xff"), ("side_1", b"\x00\x00\x00\x01")])
    flight = ['"magic"', '"tessel-flight"', '"version"', '"preset"', '"cruise"', '"approach"', '"aircraft"',
              '"flying"', '"variables"', '"token"', '"bytes"', '"real"', '"panel"', '"light"', '"elements"',
              '"gauge"', '"index"', '"text"', '"color"', '"hidden"', '"result"', '"throttle"', '"tick"',
              '"brake_ticks"', '"nan"', '"-inf"', '"0x67"', '"000000000000f03f"', "true", "false", "null",
              "\\u00e9", "\\ud800", "1e999", "-0", "[", "]", "{", "}", ":", ","]
    write_dictionary("flight_file", [("f%d" % i, w.encode()) for i, w in enumerate(flight)])


if __name__ == "__main__":
    dictionaries()
    wav_seeds()
    fma_seeds()
    ap_seeds()
    nav2_seeds()
    scenario_seeds()
    png_seeds()
