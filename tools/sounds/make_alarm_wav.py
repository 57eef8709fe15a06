#!/usr/bin/env python3
"""Writes the board's new-entry sound: 0.3 s, two rising tones, 16-bit mono PCM at 22050 Hz.

Usage: make_alarm_wav.py [output]   (default: sound/EE.wav beside this repository's root)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
TONES = [(880.0, 0.15), (1318.5, 0.15)]  # A5 then E6
VOLUME = 0.45
FADE = 0.01  # seconds of fade in and out per tone, so the tones do not click


def samples():
    for freq, length in TONES:
        count = int(RATE * length)
        fade = int(RATE * FADE)
        for i in range(count):
            envelope = min(1.0, i / fade, (count - 1 - i) / fade)
            yield VOLUME * envelope * math.sin(2 * math.pi * freq * i / RATE)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "sound", "EE.wav")
    with wave.open(out, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(RATE)
        wav.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples()))


if __name__ == "__main__":
    main()
