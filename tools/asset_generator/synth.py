"""The six cockpit sounds, synthesised. Each function returns exactly the
number of samples asked for, as floats in [-1, 1], peaking at `peak` so
that nothing clips. Noise comes from a seeded generator: the same run
always gives the same bytes."""

import math


class Noise:
    """A small xorshift generator, so the output never depends on Python's
    random module or its version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 0x7FFFFFFF - 1.0


def _normalised(samples, peak):
    top = max(abs(s) for s in samples)
    return [s * peak / top for s in samples] if top > 0 else samples


def _fade_out(samples, rate, seconds):
    # Ends every sound at rest, so it never stops on a step.
    n = min(len(samples), int(rate * seconds))
    for i in range(n):
        samples[len(samples) - n + i] *= (n - 1 - i) / n
    return samples


def _ring(t, freq, tau):
    """A damped sine: the ring of a small mechanical part."""
    return math.sin(2 * math.pi * freq * t) * math.exp(-t / tau) if t >= 0 else 0.0


def _burst(noise, t, tau):
    return noise.next() * math.exp(-t / tau) if t >= 0 else 0.0


def _click(rate, count, events, seed, peak):
    """Sum of click events (start seconds, gain, ring list, noise tau)."""
    noise = Noise(seed)
    out = []
    for i in range(count):
        t = i / rate
        s = 0.0
        for start, gain, rings, noise_tau in events:
            local = t - start
            if local < 0:
                continue
            value = sum(a * _ring(local, f, tau) for f, a, tau in rings)
            value += 0.5 * _burst(noise, local, noise_tau)
            s += gain * value
        out.append(s)
    return _fade_out(_normalised(out, peak), rate, 0.004)


def stop_click(rate, count):
    """The annunciator's mode-change click: a sharp relay tick with a short
    metallic ring and a soft body."""
    rings = [(1250.0, 1.0, 0.010), (2900.0, 0.35, 0.004), (190.0, 0.6, 0.022)]
    return _click(rate, count, [(0.0, 1.0, rings, 0.0015)], seed=0x5709, peak=0.85)


def master_chime(rate, count):
    """Master caution chime: a struck bell, partials at bell ratios over a
    fast attack and an exponential decay."""
    base = 987.8  # B5
    partials = [(1.0, 1.0), (2.0, 0.45), (2.76, 0.3), (5.40, 0.12)]
    out = []
    for i in range(count):
        t = i / rate
        attack = min(1.0, t / 0.003)
        s = 0.0
        for ratio, amp in partials:
            s += amp * math.sin(2 * math.pi * base * ratio * t) * math.exp(-t * ratio / 0.09)
        out.append(attack * s)
    return _fade_out(_normalised(out, 0.7), rate, 0.012)


def autothrottle_click(rate, count):
    """Two clicks, high then low: the autothrottle arm switch."""
    first = [(1500.0, 1.0, 0.006), (3400.0, 0.3, 0.002)]
    second = [(880.0, 1.0, 0.008), (2100.0, 0.25, 0.003)]
    events = [(0.0, 1.0, first, 0.001), (0.040, 0.85, second, 0.001)]
    return _click(rate, count, events, seed=0xA7A7, peak=0.75)


def knob_tick(rate, count):
    """One detent of a rotary knob: a short bright tick."""
    rings = [(3100.0, 0.8, 0.003), (640.0, 0.5, 0.006)]
    return _click(rate, count, [(0.0, 1.0, rings, 0.0008)], seed=0x0C0B, peak=0.6)


def button_click(rate, count):
    """A push button: the press, then a quieter release."""
    press = [(2200.0, 0.8, 0.005), (310.0, 0.7, 0.012)]
    release = [(2600.0, 0.7, 0.004), (360.0, 0.4, 0.008)]
    events = [(0.0, 1.0, press, 0.0012), (0.068, 0.5, release, 0.0010)]
    return _click(rate, count, events, seed=0xB077, peak=0.8)


def disconnect_warble(rate, count):
    """Autopilot disconnect: a tone that warbles between two pitches, with
    a soft attack and release."""
    low, high, warble_rate = 660.0, 920.0, 7.0
    phase = 0.0
    out = []
    for i in range(count):
        t = i / rate
        # A smoothed square between the two pitches keeps the sweep musical.
        sweep = 0.5 + 0.5 * math.tanh(4.0 * math.sin(2 * math.pi * warble_rate * t))
        freq = low + (high - low) * sweep
        phase += 2 * math.pi * freq / rate
        s = math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.1 * math.sin(3 * phase)
        attack = min(1.0, t / 0.015)
        release = min(1.0, (count - 1 - i) / (rate * 0.12))
        out.append(s * attack * release)
    return _normalised(out, 0.7)
