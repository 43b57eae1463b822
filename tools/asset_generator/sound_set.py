"""The WAV files of the three modules, in the formats the gauges expect.
The NAV2 radio carries the same two clicks as the autopilot panel, byte for
byte."""

import riff_wave
import synth

# name, file, samples per second, bits, data bytes, sound
SOUNDS = [
    ("STOP", "stop.wav", 8000, 8, 1010, synth.stop_click),
    ("AP_MASTER", "ap_master.wav", 22050, 16, 6112, synth.master_chime),
    ("AT_SOUND", "at_sound.wav", 22050, 16, 3828, synth.autothrottle_click),
    ("KNOBS_SOUND", "knobs_sound.wav", 22050, 8, 850, synth.knob_tick),
    ("BUTTONS_SOUND", "buttons_sound.wav", 22255, 8, 2432, synth.button_click),
    ("AP_DISCO", "ap_disco.wav", 11025, 8, 11359, synth.disconnect_warble),
]

MODULE_SOUNDS = {
    "fma": ["STOP"],
    "autopilot": ["AP_MASTER", "AT_SOUND", "KNOBS_SOUND", "BUTTONS_SOUND", "AP_DISCO"],
    "nav2": ["KNOBS_SOUND", "BUTTONS_SOUND"],
}

# The master chime carries a 90-byte INFO list behind its samples.
MASTER_INFO = [("INAM", "Master caution chime"), ("ISFT", "Tessel asset generator")]
MASTER_INFO_BYTES = 90


def encode(name):
    _, _, rate, bits, data_bytes, make = next(s for s in SOUNDS if s[0] == name)
    samples = make(rate, data_bytes // (bits // 8))
    data = riff_wave.pcm_8bit(samples) if bits == 8 else riff_wave.pcm_16bit(samples)
    assert len(data) == data_bytes
    extra = b""
    if name == "AP_MASTER":
        extra = riff_wave.info_list_chunk(MASTER_INFO, MASTER_INFO_BYTES)
    # The disconnect sound ends right after its odd data chunk, no pad byte.
    return riff_wave.encode(rate, bits, data, extra, pad_odd_data=False)


def files():
    """(module folder, file name, bytes) of every sound file."""
    encoded = {s[0]: encode(s[0]) for s in SOUNDS}
    out = []
    for module, names in MODULE_SOUNDS.items():
        for name in names:
            file_name = next(s[1] for s in SOUNDS if s[0] == name)
            out.append((module, file_name, encoded[name]))
    return out
