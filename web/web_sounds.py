#!/usr/bin/env python3
"""web_sounds.py FULL OUT: the page's copy of the synthesised sounds.

The effects are copied as they are; the music loops, most of the download at full
quality, become mono at half the sample rate. sounds.json is written last, so its
presence means the folder is complete."""
import json
import os
import shutil
import sys
import warnings
import wave

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop


def halve(src, dst):
    with wave.open(src, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        frames = w.readframes(w.getnframes())
    if channels == 2:
        frames = audioop.tomono(frames, width, 0.5, 0.5)
    frames, _ = audioop.ratecv(frames, width, 1, rate, rate // 2, None)
    with wave.open(dst, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(width)
        w.setframerate(rate // 2)
        w.writeframes(frames)


def main(full, out):
    os.makedirs(out, exist_ok=True)
    names = sorted(os.listdir(full))
    for name in names:
        if name == "sounds.json":
            continue
        src, dst = os.path.join(full, name), os.path.join(out, name)
        if name.startswith("music_") and name.endswith(".wav"):
            halve(src, dst)
        else:
            shutil.copyfile(src, dst)
    with open(os.path.join(full, "sounds.json")) as f:
        catalog = json.load(f)
    for clip in catalog.get("clips", []):
        if clip.get("file", "").startswith("music_"):
            clip["channels"] = 1
            clip["sampleRate"] = catalog.get("sampleRate", 44100) // 2
    with open(os.path.join(out, "sounds.json"), "w") as f:
        json.dump(catalog, f, indent=2)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: web_sounds.py FULL OUT")
    main(sys.argv[1], sys.argv[2])
