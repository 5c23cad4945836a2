#!/usr/bin/python3
"""Decode the MP3s with LAME and check lengths, levels and loop seams.

    /usr/bin/python3 tools/assetgen/check_audio.py

For each music loop it compares the jump across the loop point (last sample
-> first sample) with ordinary sample-to-sample steps, and re-renders the
loop to compare the decoded first and last 2048 samples with the source:
if the error there is no bigger than at the other bar starts, the wrap
sounds just like any bar line inside the loop.
"""
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
SOUNDS = HERE.parents[1] / 'Sounds'
MUSIC = ['5_village01.mp3', '5_village10.mp3', '5_village08.mp3', '6_dangeon22.mp3',
         '4_field08.mp3']


def decode(path):
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp) / 'x.wav'
        subprocess.run(['lame', '--quiet', '--decode', str(path), str(out)], check=True)
        with wave.open(str(out)) as w:
            n, ch = w.getnframes(), w.getnchannels()
            x = np.frombuffer(w.readframes(n), '<i2').reshape(-1, ch).astype(float) / 32768
    return x


def source_pcm(name):
    import music
    import synth
    tune = next(t for t in music.TUNES if t['file'] == name)
    _, mix = music.render(tune)
    pcm = synth.to_pcm16(music.level(mix), peak=None, seed=tune['seed'])
    return pcm.T.astype(float) / 32768, len(tune['chords'])


def main():
    ok = True
    for path in sorted(SOUNDS.glob('*.mp3')):
        x = decode(path)
        n = len(x)
        line = (f'{path.name:18s} {n / 44100:7.3f} s  {path.stat().st_size / 1024:6.1f} KiB  '
                f'peak {np.abs(x).max():.3f}  rms {np.sqrt(np.mean(x ** 2)):.3f}')
        if path.name in MUSIC:
            steps = np.abs(np.diff(x, axis=0))
            seam = np.abs(x[0] - x[-1]).max()
            typical = np.percentile(steps.max(axis=1), 99.9)
            src, bars = source_pcm(path.name)
            err = x - src
            # Codec error is always higher on a downbeat (a transient), so the
            # seam (which is a downbeat) is compared with the other bar starts.
            k = 2048
            bar_len = n / bars

            def err_at(pos):
                idx = (np.arange(-k, k) + int(round(pos))) % n
                return np.sqrt(np.mean(err[idx] ** 2))
            seam_err = err_at(0)
            others = np.median([err_at(i * bar_len) for i in range(1, bars)])
            # The first sample is a downbeat onset, so some jump is expected:
            # what matters is that it matches the jump in the source loop.
            src_seam = np.abs(src[0] - src[-1]).max()
            good = (len(src) == n and seam <= max(typical, src_seam + 0.02)
                    and seam_err <= 1.5 * others)
            ok &= good
            line += (f'\n{"":18s} {n / 1152:.1f} MP3 frames; jump across loop point '
                     f'{seam:.4f} (source {src_seam:.4f}; 99.9% of steps <= {typical:.4f}); codec error at the '
                     f'seam {seam_err:.4f} vs {others:.4f} at other bar starts: '
                     f'{"OK" if good else "CHECK"}')
        print(line)
    sys.exit(0 if ok else 1)


if __name__ == '__main__':
    main()
