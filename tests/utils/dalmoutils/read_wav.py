"""Reads a WAV file with Python's wave module: prints channels, sample width, rate, frames and the largest
sample's size."""
import array
import sys
import wave

with wave.open(sys.argv[1]) as sound:
    samples = array.array("h", sound.readframes(sound.getnframes()))
    peak = max((abs(s) for s in samples), default=0)
    print(sound.getnchannels(), sound.getsampwidth(), sound.getframerate(), sound.getnframes(), peak)
