"""Short sound effects: block pair vanishing, cursor tick, confirm chime.

Kept short and soft-edged: each starts with a tiny fade-in and ends with a
fade-out, so nothing clicks, and all sit in the same bright register as the
music's bells so they feel part of one world.
"""
import numpy as np

import synth
from synth import SR, hz


def _t(seconds):
    return np.arange(int(seconds * SR)) / SR


def _chime(midi, length, decay, bright=0.35):
    t = _t(length)
    f = hz(midi)
    y = (np.sin(2 * np.pi * f * t) + bright * np.sin(2 * np.pi * 2 * f * t) * np.exp(-t / (decay * 0.5))
         + 0.12 * np.sin(2 * np.pi * 3.01 * f * t) * np.exp(-t / (decay * 0.25)))
    return y * np.exp(-t / decay) * np.minimum(t / 0.002, 1)


def _place(buf, sig, at):
    i = int(at * SR)
    n = min(len(sig), len(buf) - i)
    buf[i:i + n] += sig[:n]


def _finish(y, fade=0.03):
    n = len(y)
    k = int(fade * SR)
    y = y.copy()
    y[:32] *= np.linspace(0, 1, 32)
    y[n - k:] *= np.linspace(1, 0, k) ** 2
    return y


def vanish():
    """A pair of blocks disappears: a round 'pop' then two rising sparkle notes."""
    y = np.zeros(int(0.5 * SR))
    t = _t(0.08)
    f = 260 + 700 * (1 - np.exp(-t / 0.02))
    pop = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.025)
    _place(y, 0.9 * pop, 0.0)
    _place(y, 0.55 * _chime(88, 0.45, 0.14), 0.03)    # E6
    _place(y, 0.5 * _chime(95, 0.4, 0.13), 0.09)     # B6
    _place(y, 0.2 * _chime(100, 0.3, 0.08, 0.2), 0.14)   # E7 glint
    return _finish(y)


def tick():
    """Cursor moves on the stage list: a tiny soft blip."""
    t = _t(0.055)
    f = hz(86)
    y = (np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * 3 * f * t)) * np.exp(-t / 0.012)
    y *= np.minimum(t / 0.0015, 1)
    return _finish(y, fade=0.01)


def confirm():
    """Key accepted / stage chosen / stage cleared: a quick bright arpeggio."""
    y = np.zeros(int(0.7 * SR))
    for i, m in enumerate((84, 88, 91, 96)):         # C6 E6 G6 C7
        _place(y, (0.5 + 0.08 * i) * _chime(m, 0.6 - 0.045 * i, 0.2 if i < 3 else 0.28),
               0.045 * i)
    return _finish(y, fade=0.06)


SOUNDS = {
    'onepoint17.mp3': vanish,
    'se_pc03.mp3': tick,
    'onepoint30.mp3': confirm,
}


def write_all(out_dir, verbose=True):
    for name, fn in SOUNDS.items():
        y = fn()
        pcm = synth.to_pcm16(y, peak=0.8, seed=len(name))
        synth.write_mp3(out_dir / name, pcm, 64)
        if verbose:
            print(f'sfx: {name}: {len(y) / SR:.3f} s')
