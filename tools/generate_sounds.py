#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The tavorin clock developers
# SPDX-License-Identifier: MIT
"""Writes the three sounds the program carries: sound/assets/WAVE1.wav, WAVE2.wav, WAVE3.wav.

Deterministic: plain Python arithmetic and a fixed pseudo-random sequence, so every run writes the
same bytes. Run from anywhere: python3 tools/generate_sounds.py
"""

import math
import pathlib
import struct

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "sound" / "assets"


def wave_file(rate, bits, samples):
    """A complete RIFF/WAVE PCM mono file holding the already quantised samples."""
    if bits == 16:
        data = struct.pack("<%dh" % len(samples), *samples)
    else:
        data = bytes(samples)
    block_align = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * block_align, block_align, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def scale_to_peak(signal, peak):
    """Scales the signal so that its largest magnitude is `peak` (a fraction of full scale)."""
    largest = max(abs(x) for x in signal)
    return [x * peak / largest for x in signal]


def to_int16(signal):
    return [max(-32768, min(32767, round(x * 32767))) for x in signal]


def to_uint8(signal):
    return [max(0, min(255, 128 + round(x * 127))) for x in signal]


class Lcg:
    """Small fixed pseudo-random sequence (same numbers on every platform)."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return self.state / 2**31


def hum():
    """WAVE1: quiet low hum, 98795 samples at 44100 Hz, looped by the program.

    Every component completes a whole number of cycles in the 98795 samples, so the signal is
    exactly periodic: the sample after the last one is the first, and the loop has no seam.
    """
    rate, count = 44100, 98795
    # (cycles per loop, relative amplitude, phase): mains-like fundamental near 67 Hz with its
    # second and third harmonics, a neighbour one cycle away that makes the hum slowly shimmer,
    # and a weak component near 100 Hz for a motor-like colour.
    parts = [(150, 1.0, 0.0), (151, 0.12, 1.3), (300, 0.55, 0.7), (450, 0.28, 2.1),
             (225, 0.14, 0.4)]
    # A faint bed of partials between 65 and 205 Hz gives the hum some grain.
    rng = Lcg(20240422)
    for _ in range(24):
        cycles = 146 + int(rng.next() * (459 - 146))
        parts.append((cycles, 0.02 + 0.03 * rng.next(), 2 * math.pi * rng.next()))
    signal = []
    for n in range(count):
        x = 0.0
        for cycles, amp, phase in parts:
            x += amp * math.sin(2 * math.pi * cycles * n / count + phase)
        signal.append(x)
    return wave_file(rate, 16, to_int16(scale_to_peak(signal, 0.06)))


def alert():
    """WAVE2: loud 1430 Hz alarm tone for 1.0 s, then silence, 24632 samples at 22050 Hz."""
    rate, count, tone = 22050, 24632, 22050
    fade = int(0.008 * rate)  # short raised-cosine edges: no click when the tone starts or stops
    signal = []
    for n in range(count):
        if n >= tone:
            signal.append(0.0)
            continue
        w = 2 * math.pi * 1430 * n / rate
        x = math.sin(w) + 0.22 * math.sin(3 * w)  # a touch of third harmonic makes it piercing
        edge = min(n, tone - 1 - n)
        if edge < fade:
            x *= 0.5 - 0.5 * math.cos(math.pi * edge / fade)
        signal.append(x)
    return wave_file(rate, 16, to_int16(scale_to_peak(signal, 0.86)))


def start_cue():
    """WAVE3: the countdown's start cue, 55820 samples (8-bit) at 22050 Hz.

    Three engine-like swells of a 200 Hz + 275 Hz pair, each opened by a 950 Hz ping, the last
    ping held longer: a rising "ready, set, go".
    """
    rate, count = 22050, 55820
    swells = [0.0, 0.75, 1.5]
    tail = int(0.1 * rate)  # the last swell fades out instead of stopping on a step
    signal = []
    for n in range(count):
        t = n / rate
        x = 0.0
        for i, start in enumerate(swells):
            s = t - start
            if s < 0:
                continue
            loudness = 0.6 + 0.2 * i
            body = loudness * min(1.0, s / 0.08) * math.exp(-s / (0.35 if i < 2 else 0.55))
            rumble = 1.0 + 0.25 * math.sin(2 * math.pi * 9 * s)  # engine-like flutter
            x += body * rumble * (math.sin(2 * math.pi * 200 * t) +
                                  0.8 * math.sin(2 * math.pi * 275 * t + 0.5))
            ping = min(1.0, s / 0.005) * math.exp(-s / (0.09 if i < 2 else 0.3))
            x += 0.9 * ping * math.sin(2 * math.pi * 950 * s)
        signal.append(x * min(1.0, (count - n) / tail))
    return wave_file(rate, 8, to_uint8(scale_to_peak(signal, 0.40)))


def main():
    ASSETS.mkdir(parents=True, exist_ok=True)
    for name, image in (("WAVE1", hum()), ("WAVE2", alert()), ("WAVE3", start_cue())):
        (ASSETS / (name + ".wav")).write_bytes(image)


if __name__ == "__main__":
    main()
