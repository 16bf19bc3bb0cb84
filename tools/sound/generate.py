#!/usr/bin/python3
"""Synthesises the game's music and sound effects and encodes them to MP3.

Usage: tools/sound/generate.py [--out DIR] [--keep-wav]
Needs numpy and the lame encoder. All noise is seeded, so reruns are identical.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

SR = 44100
RNG_SEED = 20240611


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def midi_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C5', 'F#4', 'Bb3' -> midi number."""
    base = NOTE[name[0]]
    i = 1
    if name[i] == "#":
        base += 1
        i += 1
    elif name[i] == "b":
        base -= 1
        i += 1
    return base + 12 * (int(name[i:]) + 1)


def env(n, attack, decay_tau, release=0.0, hold=None):
    """Attack ramp, then exponential decay; an optional release fade at the end."""
    t = np.arange(n) / SR
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    d = np.exp(-np.maximum(t - attack, 0) / decay_tau) if decay_tau else np.ones(n)
    e = a * d
    if release > 0:
        r = int(release * SR)
        if r < n:
            e[-r:] *= np.linspace(1, 0, r) ** 2
    return e


def one_pole_lowpass(x, cutoff):
    a = np.exp(-2 * np.pi * cutoff / SR)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc = (1 - a) * x[i] + a * acc
        y[i] = acc
    return y


def band_noise(n, centre_from, centre_to, width, rng, frame=1024):
    """Noise whose pass band glides from one centre frequency to another."""
    hop = frame // 2
    out = np.zeros(n + frame)
    win = np.hanning(frame)
    freqs = np.fft.rfftfreq(frame, 1 / SR)
    for start in range(0, n, hop):
        frac = start / max(1, n - 1)
        c = centre_from * (centre_to / centre_from) ** frac
        spectrum = np.fft.rfft(rng.standard_normal(frame) * win)
        spectrum *= np.exp(-((freqs - c) / (width * c)) ** 2)
        out[start:start + frame] += np.fft.irfft(spectrum, frame) * win
    return out[:n]


def bell(freq, dur, bright=0.35, tau=0.35):
    t = t_axis(dur)
    n = len(t)
    x = np.sin(2 * np.pi * freq * t)
    x += bright * np.sin(2 * np.pi * freq * 2.0 * t) * np.exp(-t / (tau * 0.4))
    x += bright * 0.5 * np.sin(2 * np.pi * freq * 3.01 * t) * np.exp(-t / (tau * 0.25))
    return x * env(n, 0.003, tau, release=0.02)


def brass(freq, dur, vib=5.5):
    t = t_axis(dur)
    n = len(t)
    phase = 2 * np.pi * freq * t + 0.004 * freq / vib * np.sin(2 * np.pi * vib * t) * np.clip(t / 0.2, 0, 1)
    x = np.zeros(n)
    for k in range(1, 10):
        x += np.sin(k * phase) / k ** 1.4
    e = np.clip(t / 0.03, 0, 1) * (0.75 + 0.25 * np.exp(-t / 0.1))
    r = int(0.08 * SR)
    e[-r:] *= np.linspace(1, 0, r)
    return x * e


def mix_at(buf, x, start_s, gain=1.0, wrap=False):
    s = int(round(start_s * SR))
    if wrap:
        idx = (np.arange(len(x)) + s) % len(buf)
        np.add.at(buf, idx, x * gain)
    else:
        e = min(len(buf), s + len(x))
        buf[s:e] += x[:e - s] * gain


def reverb(x, seconds=1.2, wet=0.25, rng=None, circular=False):
    n_ir = int(seconds * SR)
    t = np.arange(n_ir) / SR
    ir = rng.standard_normal(n_ir) * np.exp(-t / (seconds / 5))
    ir = one_pole_lowpass(ir, 5000)
    ir /= np.sqrt(np.sum(ir ** 2))
    if circular:
        L = len(x)
        irp = np.zeros(L)
        irp[:min(L, n_ir)] = ir[:L]
        y = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(irp), L)
    else:
        L = len(x) + n_ir
        y = np.fft.irfft(np.fft.rfft(x, L) * np.fft.rfft(ir, L), L)[:len(x)]
    return x * (1 - wet) + y * wet * 2.5


def normalise(x, peak_db=-1.0, rms_db=None):
    if rms_db is not None:
        active = x[np.abs(x) > 1e-3]
        rms = np.sqrt(np.mean(active ** 2)) if len(active) else 1.0
        x = x * (10 ** (rms_db / 20) / rms)
    p = np.max(np.abs(x))
    lim = 10 ** (peak_db / 20)
    if p > lim:
        x = x * (lim / p)
    return x


def fade_edges(x, fin=0.002, fout=0.01):
    a, b = int(fin * SR), int(fout * SR)
    x = x.copy()
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


# ---------------------------------------------------------------- effects


def fx_touch(rng):
    t = t_axis(0.12)
    f = 520 + 700 * (1 - np.exp(-t / 0.025))
    x = np.sin(2 * np.pi * np.cumsum(f) / SR) * env(len(t), 0.002, 0.035)
    click = band_noise(len(t), 3000, 3000, 0.4, rng) * env(len(t), 0.0005, 0.006)
    return fade_edges(x + 0.3 * click)


def fx_eat(rng):
    out = np.zeros(int(0.32 * SR))
    mix_at(out, bell(midi_hz(note("E6")), 0.2, 0.3, 0.08), 0.0, 0.8)
    mix_at(out, bell(midi_hz(note("A6")), 0.25, 0.3, 0.1), 0.07, 0.9)
    return fade_edges(out)


def fx_dead(rng):
    t = t_axis(0.22)
    n = len(t)
    f = 950 * np.exp(-t / 0.05) + 260
    body = np.sin(2 * np.pi * np.cumsum(f) / SR) * env(n, 0.001, 0.05)
    burst = band_noise(n, 2500, 1200, 0.6, rng) * env(n, 0.0005, 0.018)
    sparkle = bell(midi_hz(note("C7")), 0.22, 0.2, 0.05) * 0.25
    return fade_edges(body + 0.6 * burst + sparkle)


def fx_init(rng):
    t = t_axis(0.24)
    n = len(t)
    f = 190 * np.exp(-t / 0.06) + 85
    thud = np.sin(2 * np.pi * np.cumsum(f) / SR) * env(n, 0.002, 0.06)
    soft = one_pole_lowpass(rng.standard_normal(n), 900) * env(n, 0.001, 0.02)
    tick = bell(midi_hz(note("G5")), 0.24, 0.1, 0.04) * 0.18
    return fade_edges(thud + 0.8 * soft + tick)


def crackle(n, start, span, count, rng, bright=4000):
    out = np.zeros(n)
    for _ in range(count):
        at = start + rng.random() ** 1.6 * span
        ln = int(SR * rng.uniform(0.004, 0.015))
        b = band_noise(ln, bright * rng.uniform(0.6, 1.4), bright, 0.5, rng, frame=256) if ln > 256 else \
            rng.standard_normal(ln)
        b *= env(ln, 0.0003, ln / SR / 3)
        gain = rng.uniform(0.3, 1.0) * np.exp(-(at - start) / (span * 0.8))
        mix_at(out, b, at, gain)
    return out


def fx_yanhua(rng, variant):
    dur = 1.7 if variant == 1 else 2.0
    n = int(dur * SR)
    out = np.zeros(n)
    rise = 0.55 if variant == 1 else 0.42
    w = band_noise(int(rise * SR), 500, 3200, 0.35, rng)
    w *= np.linspace(0.05, 1, len(w)) ** 1.5
    mix_at(out, w, 0.0, 0.55)
    # the burst
    bl = int(0.5 * SR)
    tb = np.arange(bl) / SR
    boom_f = 70 if variant == 2 else 110
    boom = np.sin(2 * np.pi * boom_f * tb) * np.exp(-tb / (0.18 if variant == 2 else 0.1))
    bang = one_pole_lowpass(rng.standard_normal(bl), 2500) * np.exp(-tb / 0.06)
    mix_at(out, boom * (0.9 if variant == 2 else 0.5) + bang * 0.8, rise)
    mix_at(out, crackle(n, rise + 0.08, dur - rise - 0.2, 70 if variant == 1 else 110, rng), 0.0, 0.7)
    out = one_pole_lowpass(one_pole_lowpass(out, 6500), 6500)
    out = reverb(out, 0.9, 0.3, rng)
    return fade_edges(out, fout=0.05)


def fx_drop_down(rng):
    out = np.zeros(int(0.28 * SR))
    for at, f in ((0.0, 320), (0.07, 250)):
        t = t_axis(0.18)
        x = np.sin(2 * np.pi * f * t) + 0.35 * np.sin(2 * np.pi * f * 2.4 * t) * np.exp(-t / 0.01)
        mix_at(out, x * env(len(t), 0.001, 0.035), at, 0.8 if at == 0 else 0.6)
    return fade_edges(out)


def fx_comb(rng):
    out = np.zeros(int(1.1 * SR))
    for i, nm in enumerate(("C6", "E6", "G6", "C7", "E7")):
        mix_at(out, bell(midi_hz(note(nm)), 0.7, 0.3, 0.22), i * 0.065, 0.55 + 0.08 * i)
    shimmer = band_noise(len(out), 6000, 9000, 0.3, rng) * env(len(out), 0.2, 0.25) * 0.06
    out = reverb(out + shimmer, 1.0, 0.3, rng)
    return fade_edges(out, fout=0.08)


def fx_pass(rng):
    out = np.zeros(int(2.2 * SR))
    lead = (("G4", 0.0, 0.16), ("C5", 0.15, 0.16), ("E5", 0.3, 0.16), ("G5", 0.45, 0.3))
    for nm, at, d in lead:
        mix_at(out, brass(midi_hz(note(nm)), d + 0.05), at, 0.5)
    for nm in ("C5", "E5", "G5", "C6"):
        mix_at(out, brass(midi_hz(note(nm)), 1.1), 0.78, 0.32)
    for i, nm in enumerate(("C7", "G6", "E7", "C7")):
        mix_at(out, bell(midi_hz(note(nm)), 0.6, 0.2, 0.2), 0.8 + i * 0.09, 0.18)
    t = t_axis(0.4)
    kick = np.sin(2 * np.pi * (60 + 60 * np.exp(-t / 0.03)) * t) * np.exp(-t / 0.12)
    mix_at(out, kick, 0.78, 0.5)
    out = reverb(out, 1.2, 0.3, rng)
    return fade_edges(out, fout=0.12)


# ---------------------------------------------------------------- music

BPM = 104
CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm", "G", "F", "G", "Em", "Am", "Dm", "G", "C", "G"]
CHORD_NOTES = {
    "C": ("C3", ["C4", "E4", "G4"]), "Am": ("A2", ["A3", "C4", "E4"]), "F": ("F2", ["F3", "A3", "C4"]),
    "G": ("G2", ["G3", "B3", "D4"]), "Dm": ("D3", ["D4", "F4", "A4"]), "Em": ("E3", ["E4", "G4", "B4"]),
}
MELODY = [
    [(0, 1, "E5"), (1, 1, "G5"), (2, 1.5, "C6"), (3.5, 0.5, "B5")],
    [(0, 1, "A5"), (1, 0.5, "G5"), (1.5, 0.5, "E5"), (2, 2, "C5")],
    [(0, 1, "F5"), (1, 1, "A5"), (2, 1, "C6"), (3, 1, "A5")],
    [(0, 1.5, "G5"), (1.5, 0.5, "F5"), (2, 2, "D5")],
    [(0, 1, "E5"), (1, 1, "G5"), (2, 1.5, "C6"), (3.5, 0.5, "D6")],
    [(0, 1, "E6"), (1, 0.5, "D6"), (1.5, 0.5, "C6"), (2, 2, "A5")],
    [(0, 1, "F5"), (1, 1, "A5"), (2, 1, "D6"), (3, 1, "C6")],
    [(0, 1.5, "B5"), (1.5, 0.5, "A5"), (2, 2, "G5")],
    [(0, 0.5, "A5"), (0.5, 0.5, "G5"), (1, 1, "F5"), (2, 1, "C5"), (3, 1, "F5")],
    [(0, 0.5, "G5"), (0.5, 0.5, "A5"), (1, 1, "B5"), (2, 1, "D5"), (3, 1, "G5")],
    [(0, 1, "E5"), (1, 1, "G5"), (2, 1.5, "B5"), (3.5, 0.5, "A5")],
    [(0, 1, "A5"), (1, 1, "C6"), (2, 2, "E6")],
    [(0, 1, "D6"), (1, 0.5, "C6"), (1.5, 0.5, "A5"), (2, 1, "F5"), (3, 1, "A5")],
    [(0, 1, "G5"), (1, 1, "B5"), (2, 1, "D6"), (3, 1, "B5")],
    [(0, 1.5, "C6"), (1.5, 0.5, "G5"), (2, 1, "E5"), (3, 1, "G5")],
    [(0, 1, "D5"), (1, 1, "F5"), (2, 2, "G5")],
]


def pad_tone(freqs, dur):
    t = t_axis(dur)
    n = len(t)
    x = np.zeros(n)
    for f in freqs:
        for det in (-0.12, 0.12):
            x += np.sin(2 * np.pi * f * (1 + det / 100) * t)
            x += 0.25 * np.sin(2 * np.pi * 2 * f * (1 + det / 100) * t)
    e = np.clip(t / 0.35, 0, 1) * np.clip((dur - t) / 0.4, 0, 1)
    return x * e


def music(rng):
    beat = 60.0 / BPM
    bars = len(CHORDS)
    total = bars * 4 * beat
    n = int(round(total * SR))
    dry = np.zeros(n)
    for b, ch in enumerate(CHORDS):
        t0 = b * 4 * beat
        root, tones = CHORD_NOTES[ch]
        # soft pad, overlapping into the next bar
        mix_at(dry, pad_tone([midi_hz(note(x)) for x in tones], 4 * beat + 0.4), t0, 0.05, wrap=True)
        # bass on 1, the and of 2, and 3
        for at, d in ((0, 1.4), (1.5, 0.5), (2, 1.8)):
            f = midi_hz(note(root))
            tt = t_axis(d * beat)
            x = (np.sin(2 * np.pi * f * tt) + 0.3 * np.sin(4 * np.pi * f * tt)) * env(len(tt), 0.008, 0.45, 0.05)
            mix_at(dry, x, t0 + at * beat, 0.28, wrap=True)
        # an arpeggio of bells in eighth notes
        arp = tones + [tones[1], tones[2], tones[0], tones[2], tones[1]]
        for i in range(8):
            f = midi_hz(note(arp[i % len(arp)]) + 12)
            mix_at(dry, bell(f, 0.5, 0.25, 0.18), t0 + i * beat / 2, 0.07 if i % 2 else 0.09, wrap=True)
        # the tune
        for at, d, nm in MELODY[b]:
            f = midi_hz(note(nm))
            x = bell(f, d * beat + 0.5, 0.45, 0.25 + 0.2 * d)
            mix_at(dry, x, t0 + at * beat, 0.22, wrap=True)
        # light percussion: a soft kick on 1 and 3, a shaker on the off-beats
        for at in (0, 2):
            tt = t_axis(0.2)
            k = np.sin(2 * np.pi * (50 + 70 * np.exp(-tt / 0.02)) * tt) * np.exp(-tt / 0.07)
            mix_at(dry, k, t0 + at * beat, 0.22, wrap=True)
        for i in range(4):
            ln = int(0.05 * SR)
            sh = band_noise(ln, 7000, 7000, 0.4, rng, frame=512) * env(ln, 0.004, 0.012)
            mix_at(dry, sh, t0 + (i + 0.5) * beat, 0.05, wrap=True)
    wet = reverb(dry, 1.6, 0.28, rng, circular=True)
    return normalise(wet, peak_db=-7.0)


EFFECTS = {
    "sound_touch": (fx_touch, -17),
    "sound_eat": (fx_eat, -18),
    "sound_dead": (fx_dead, -17),
    "sound_init": (fx_init, -19),
    "sound_yanhua_1": (lambda r: fx_yanhua(r, 1), -20),
    "sound_yanhua_2": (lambda r: fx_yanhua(r, 2), -20),
    "sound_drop_down": (fx_drop_down, -19),
    "sound_comb": (fx_comb, -19),
    "sound_pass": (fx_pass, -18),
}


def write_wav(path, x):
    pcm = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def encode(wav, mp3, quality):
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", *quality, wav, mp3], check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", "..", "Resources", "res_game", "music"))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=root)
    ap.add_argument("--keep-wav", action="store_true", help="keep the WAV files next to the MP3s")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        jobs = [(name, fn, rms) for name, (fn, rms) in EFFECTS.items()]
        for i, (name, fn, rms) in enumerate(jobs):
            rng = np.random.default_rng(RNG_SEED + i)
            x = normalise(fn(rng), peak_db=-1.0, rms_db=rms)
            wav = os.path.join(args.keep_wav and args.out or tmp, name + ".wav")
            write_wav(wav, x)
            encode(wav, os.path.join(args.out, name + ".mp3"), ["-b", "96"])
            print(f"{name}.mp3  {len(x) / SR:.2f} s  peak {20 * np.log10(np.max(np.abs(x))):.1f} dBFS")
        x = music(np.random.default_rng(RNG_SEED + 100))
        wav = os.path.join(args.keep_wav and args.out or tmp, "music_play_1.wav")
        write_wav(wav, x)
        encode(wav, os.path.join(args.out, "music_play_1.mp3"), ["-b", "112"])
        print(f"music_play_1.mp3  {len(x) / SR:.2f} s (loops)")


if __name__ == "__main__":
    sys.exit(main())
