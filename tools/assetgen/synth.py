"""A tiny numpy synthesiser: instruments, a loop mixer, effects, MP3 output.

Music is rendered into a circular buffer exactly one loop long: a note whose
tail runs past the end wraps round to the start, and reverb and echo are
circular too (done in the frequency domain).  The result is one period of a
perfectly periodic signal, so the loop point has no click and no gap by
construction.  Loop lengths are rounded to whole MP3 frames (1152 samples).
"""
import functools
import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np

SR = 44100
MP3_FRAME = 1152


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


_NOTE_PC = {'c': 0, 'd': 2, 'e': 4, 'f': 5, 'g': 7, 'a': 9, 'b': 11}


def note(name):
    """'c5', 'f#4', 'bb3' -> MIDI number (c4 = 60)."""
    n = name.lower()
    pc = _NOTE_PC[n[0]]
    rest = n[1:]
    while rest and rest[0] in '#b' and not rest[0].isdigit():
        if rest[0] == '#':
            pc += 1
        else:
            pc -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pc


def _rng(*key):
    """A RandomState seeded from the note's own parameters: deterministic,
    and identical notes get identical noise (which lets us cache them)."""
    h = 2166136261
    for part in repr(key).encode():
        h = ((h ^ part) * 16777619) & 0xFFFFFFFF
    return np.random.RandomState(h)


def _t(n):
    return np.arange(n) / SR


def adsr(n, a=0.01, d=0.1, s=0.7, r=0.1, hold=None):
    """Envelope of n samples; the release starts after `hold` seconds."""
    hold = n / SR - r if hold is None else hold
    t = _t(n)
    env = np.where(t < a, t / max(a, 1e-6),
                   np.where(t < a + d, 1 - (1 - s) * (t - a) / max(d, 1e-6), s))
    rel = np.clip((t - hold) / max(r, 1e-6), 0, 1)
    return env * (1 - rel) ** 2


def fade_end(y, seconds=0.04):
    """Taper the last few ms so a note cut off at its buffer end never clicks."""
    k = min(int(seconds * SR), len(y))
    y = y.copy()
    y[len(y) - k:] *= np.linspace(1.0, 0.0, k) ** 2
    return y


def _smooth_noise(rng, n, width):
    k = np.ones(width) / width
    return np.convolve(rng.randn(n + width), k, mode='same')[:n]


def _phase(f, n, vib_rate=0.0, vib_depth=0.0, vib_delay=0.2):
    t = _t(n)
    fade = np.clip((t - vib_delay) / 0.3, 0, 1)
    inst = f * 2.0 ** (vib_depth * fade * np.sin(2 * np.pi * vib_rate * t) / 12.0)
    return 2 * np.pi * np.cumsum(inst) / SR


def _additive(ph, f, amps):
    """Sum harmonics k*f with given amplitudes, skipping any above 18 kHz."""
    out = np.zeros_like(ph)
    for k, a in amps:
        if a and k * f < 18000:
            out += a * np.sin(k * ph)
    return out


# -- melodic instruments ------------------------------------------------------------
@functools.lru_cache(maxsize=None)
def soft_square(midi, dur, tone=2600.0, vib=0.12):
    """Mellow square lead: odd harmonics with a gentle top-end roll-off."""
    f = hz(midi)
    n = int((dur + 0.15) * SR)
    ph = _phase(f, n, 5.2, vib, 0.25)
    amps = [(k, (1.0 / k) / (1 + (k * f / tone) ** 2)) for k in range(1, 40, 2)]
    y = _additive(ph, f, amps)
    return y * adsr(n, 0.012, 0.18, 0.7, 0.12, hold=dur) * 0.8


@functools.lru_cache(maxsize=None)
def triangle(midi, dur, a=0.01, r=0.12):
    f = hz(midi)
    n = int((dur + r + 0.02) * SR)
    ph = _phase(f, n)
    amps = [(k, ((-1) ** ((k - 1) // 2)) / (k * k)) for k in range(1, 30, 2)]
    return _additive(ph, f, amps) * adsr(n, a, 0.2, 0.8, r, hold=dur)


@functools.lru_cache(maxsize=None)
def flute(midi, dur):
    """Breathy flute: near-sine tone, slow vibrato, a little air noise."""
    f = hz(midi)
    n = int((dur + 0.2) * SR)
    ph = _phase(f, n, 4.8, 0.18, 0.3)
    y = np.sin(ph) + 0.22 * np.sin(2 * ph) + 0.07 * np.sin(3 * ph)
    rng = _rng('flute', midi, dur)
    air = _smooth_noise(rng, n, 6) * 0.12 * np.sin(ph * 0.5) ** 2
    env = adsr(n, 0.06, 0.15, 0.82, 0.16, hold=dur)
    t = _t(n)
    chiff = np.exp(-t / 0.03) * np.minimum(t / 0.004, 1) * 0.25 * _smooth_noise(rng, n, 3)
    return (y + air) * env + chiff


@functools.lru_cache(maxsize=None)
def mallet(midi, dur):
    """Wooden marimba-like bar: strongly damped inharmonic partials."""
    f = hz(midi)
    tau = 0.45 * (440.0 / f) ** 0.3          # low bars ring a little longer
    n = int(5 * tau * SR)
    t = _t(n)
    y = (np.sin(2 * np.pi * f * t) * np.exp(-t / tau) +
         0.22 * np.sin(2 * np.pi * 3.93 * f * t) * np.exp(-t / 0.09) +
         0.05 * np.sin(2 * np.pi * 9.2 * f * t) * np.exp(-t / 0.03))
    att = np.clip(t / 0.002, 0, 1)
    return fade_end(y * att)


@functools.lru_cache(maxsize=None)
def bell(midi, dur, length=2.4):
    """Soft glass bell / celesta for the dungeon and chimes."""
    f = hz(midi)
    n = int(length * SR)
    t = _t(n)
    # (ratio, level, decay as a fraction of the fundamental's); the
    # fundamental falls by e^-5 over `length`, so the buffer ends in silence.
    parts = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.55), (3.0, 0.18, 0.35), (4.16, 0.16, 0.22),
             (5.43, 0.08, 0.14), (6.8, 0.05, 0.09)]
    y = np.zeros(n)
    for ratio, amp, dec in parts:
        if ratio * f < 18000:
            y += amp * np.sin(2 * np.pi * ratio * f * t) * np.exp(-t / (dec * length / 5.0))
    return fade_end(y * np.clip(t / 0.002, 0, 1) * 0.7)


@functools.lru_cache(maxsize=None)
def pluck(midi, dur, t60=1.6, bright=0.6):
    """Karplus-Strong plucked string.

    The delay loop runs at an internal rate chosen so the period is a whole
    number of samples; the result is resampled to 44.1 kHz, which keeps every
    note exactly in tune.  The loop is computed one period at a time with
    numpy, since each period only depends on the one before.
    """
    f = hz(midi)
    length = min(dur + 0.4, t60 * 1.3)
    P = int(np.floor(SR / f - 0.5))
    rate = f * (P + 0.5)                     # averaging filter adds half a sample
    n_int = int(length * rate) + P + 4
    rng = _rng('pluck', midi, dur, t60, bright)
    burst = rng.uniform(-1, 1, P)
    # Soften the pick: a circular moving average over the burst.  Duller
    # plucks (low `bright`) get a wider window, so the attack is a round
    # 'pum' rather than a scratchy noise burst.
    width = 1 + int(round((1.0 - bright) * P / 3.0))
    ext = np.concatenate([burst[-width:], burst, burst[:width]])
    burst = np.convolve(ext, np.ones(width) / width, 'same')[width:width + P]
    burst -= burst.mean()
    g = 10 ** (-3.0 / (t60 * f))             # per-period loss for the wanted T60
    y = np.zeros(n_int)
    y[:P] = burst
    for s in range(P, n_int, P):
        e = min(s + P, n_int)
        a = y[s - P:e - P]
        b = y[s - P - 1:e - P - 1] if s - P - 1 >= 0 else np.concatenate(([0.0], y[s - P:e - P - 1]))
        y[s:e] = g * 0.5 * (a + b)
    n = int(length * SR)
    pos = np.arange(n) * rate / SR
    out = np.interp(pos, np.arange(n_int), y)
    # Damp the note after its written length (a player lifting the finger).
    t = _t(n)
    damp = np.where(t > dur, np.exp(-(t - dur) / 0.12), 1.0)
    fade = np.clip((length - t) / 0.02, 0, 1)
    out = out * damp * fade * np.minimum(t / 0.0015, 1.0)   # 1.5 ms pick attack
    # Noise bursts vary in level; normalise so every pluck has the same weight.
    return out / (np.max(np.abs(out[:int(0.05 * SR)])) + 1e-9)


@functools.lru_cache(maxsize=None)
def bass(midi, dur):
    """Round bass: triangle plus a sine sub, with a soft pluck envelope."""
    f = hz(midi)
    n = int((dur + 0.1) * SR)
    ph = _phase(f, n)
    y = 0.8 * np.sin(ph) + 0.35 * np.sin(2 * ph) * 0.5 + 0.12 * np.sin(3 * ph)
    t = _t(n)
    env = adsr(n, 0.006, 0.35, 0.55, 0.08, hold=dur) * (1 + 0.3 * np.exp(-t / 0.05))
    return y * env


def pad(midis, dur, seed=0, a=0.45, r=0.9, bright=6):
    """Warm chord pad: detuned triangle-ish voices, slow swell.  Returns (2, n)."""
    n = int((dur + r + 0.05) * SR)
    out = np.zeros((2, n))
    env = adsr(n, a, 0.3, 0.85, r, hold=dur)
    for i, m in enumerate(midis):
        for ch, cents in ((0, -6.0), (1, 6.0)):
            f = hz(m) * 2 ** (cents / 1200.0)
            ph = 2 * np.pi * f * _t(n) + (i * 1.7 + ch * 0.9 + seed)
            amps = [(k, 1.0 / (k * k) * (1.0 if k < bright else 0.3))
                    for k in range(1, 2 * bright, 2)]
            out[ch] += _additive(ph, f, amps)
    return out * env / max(len(midis), 1)


# -- percussion -----------------------------------------------------------------------
@functools.lru_cache(maxsize=None)
def drum(kind, var=0):
    y = _drum(kind, var)
    # A 1 ms onset ramp: a hit should thump, not click.
    return fade_end(y * np.minimum(_t(len(y)) / 0.001, 1.0), 0.03)


def _drum(kind, var):
    rng = _rng('drum', kind, var)
    if kind == 'kick':          # soft, round thump
        n = int(0.35 * SR)
        t = _t(n)
        f = 45 + 75 * np.exp(-t / 0.03)
        y = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.12)
        y += 0.05 * rng.randn(n) * np.exp(-t / 0.004)
        return y
    if kind in ('hat', 'ohat'):
        n = int((0.06 if kind == 'hat' else 0.2) * SR)
        t = _t(n)
        x = rng.randn(n)
        x = np.diff(np.concatenate(([0.0], x)))            # tilt towards highs
        return 0.35 * x * np.exp(-t / (0.018 if kind == 'hat' else 0.07))
    if kind == 'shaker':
        n = int(0.09 * SR)
        t = _t(n)
        x = np.diff(np.concatenate(([0.0], rng.randn(n))))
        return 0.25 * x * np.minimum(t / 0.012, 1) * np.exp(-t / 0.03)
    if kind == 'rim':
        n = int(0.08 * SR)
        t = _t(n)
        y = 0.5 * np.sin(2 * np.pi * 420 * t) * np.exp(-t / 0.015)
        y += 0.3 * rng.randn(n) * np.exp(-t / 0.008)
        return y
    if kind == 'wood':          # woodblock tock
        n = int(0.12 * SR)
        t = _t(n)
        return (np.sin(2 * np.pi * 880 * t) + 0.4 * np.sin(2 * np.pi * 1290 * t)) * \
            np.exp(-t / 0.025) * 0.6
    if kind == 'tom':           # frame drum
        n = int(0.5 * SR)
        t = _t(n)
        f = 95 + 30 * np.exp(-t / 0.05)
        y = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.2)
        y += 0.15 * _smooth_noise(rng, n, 8) * np.exp(-t / 0.03)
        return y * 0.8
    if kind == 'drip':          # water drop: a quick rising blip
        n = int(0.18 * SR)
        t = _t(n)
        base = 700 + 300 * var
        f = base * (1 + 1.2 * (1 - np.exp(-t / 0.012)))
        return np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.035) * 0.5
    raise ValueError(kind)


# -- loop mixer ---------------------------------------------------------------------------
class Loop:
    """Stereo circular mix buses for one loop of music."""

    def __init__(self, n):
        self.n = n
        self.dry = np.zeros((2, n))
        self.verb = np.zeros((2, n))
        self.echo = np.zeros((2, n))

    def add(self, sig, start, gain=1.0, pan=0.0, verb=0.0, echo=0.0):
        """Mix a mono (n,) or stereo (2, n) signal in at sample `start`, wrapping."""
        if sig.ndim == 1:
            # Constant-power pan.
            ang = (pan + 1) * np.pi / 4
            sig = np.vstack([sig * np.cos(ang), sig * np.sin(ang)]) * np.sqrt(2)
        sig = sig * gain
        start %= self.n
        length = sig.shape[1]
        assert length <= self.n, 'note longer than the loop'
        for bus, amt in ((self.dry, 1.0), (self.verb, verb), (self.echo, echo)):
            if amt == 0:
                continue
            end = start + length
            if end <= self.n:
                bus[:, start:end] += sig * amt
            else:
                k = self.n - start
                bus[:, start:] += sig[:, :k] * amt
                bus[:, :end - self.n] += sig[:, k:] * amt

    def render(self, reverb_time=1.8, echo_delay=0.3, echo_fb=0.35, seed=1, tone=0.6):
        out = self.dry.copy()
        if np.any(self.echo):
            # Ping-pong echo: repeats alternate left and right, and wrap
            # round the loop like everything else.
            d = int(round(echo_delay * SR))
            mono = self.echo.mean(axis=0)
            for k in range(1, 7):
                rep = (echo_fb ** k) * np.roll(mono, k * d)
                sides = (0.85, 0.35) if k % 2 else (0.35, 0.85)
                for ch in range(2):
                    out[ch] += sides[ch] * rep
                    self.verb[ch] += 0.3 * sides[ch] * rep
        if np.any(self.verb):
            out += circular_reverb(self.verb, reverb_time, seed, tone)
        return out


def circular_reverb(x, rt60, seed, tone):
    """Convolve with a synthetic decaying-noise room, wrapping around the loop."""
    n = x.shape[1]
    rng = np.random.RandomState(seed)
    ln = min(int(rt60 * 1.2 * SR), n - 1)
    t = _t(ln)
    env = np.exp(-6.91 * t / rt60) * np.minimum(t / 0.01, 1)
    pre = int(0.012 * SR)
    out = np.zeros_like(x)
    freqs = np.fft.rfftfreq(n, 1 / SR)
    # Air absorbs highs: roll the tail off above a few kHz.
    lp = 1.0 / (1.0 + (freqs / (2500 + 6000 * tone)) ** 2)
    hp = freqs ** 2 / (freqs ** 2 + 150.0 ** 2)     # and keep the lows clean
    for ch in range(2):
        ir = np.zeros(n)
        ir[pre:pre + ln] = rng.randn(ln) * env
        ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
        freq_domain = np.fft.rfft(x[ch]) * np.fft.rfft(ir) * lp * hp
        out[ch] = np.fft.irfft(freq_domain, n) * 0.5
    return out


def lowpass_circular(x, cutoff):
    freq_domain = np.fft.rfft(x, axis=-1)
    freqs = np.fft.rfftfreq(x.shape[-1], 1 / SR)
    return np.fft.irfft(freq_domain / (1.0 + (freqs / cutoff) ** 4), x.shape[-1], axis=-1)


def loop_length(beats, bpm):
    """Loop length in samples, rounded to a whole number of MP3 frames."""
    nominal = beats * 60.0 / bpm * SR
    frames = int(round(nominal / MP3_FRAME))
    return frames * MP3_FRAME


# -- output ---------------------------------------------------------------------------
def to_pcm16(x, peak=0.84, seed=5):
    """Normalise to `peak` (None: keep level) and convert to 16-bit with light TPDF dither."""
    x = np.atleast_2d(x)
    m = np.max(np.abs(x))
    if peak is not None and m > 0:
        x = x * (peak / m)
    rng = np.random.RandomState(seed)
    d = (rng.rand(*x.shape) - rng.rand(*x.shape)) / 32768.0
    return np.clip(np.round((x + d) * 32767), -32768, 32767).astype('<i2')


def write_mp3(path, pcm, kbps):
    """Encode with LAME.  The default Info/LAME tag is kept: it records the
    encoder delay and padding, so gapless-aware decoders trim them exactly."""
    path = Path(path)
    channels = pcm.shape[0]
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / 'in.wav'
        with wave.open(str(wav), 'wb') as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.T.copy().tobytes())
        cmd = ['lame', '--quiet', '--noreplaygain', '-q', '2', '--cbr', '-b', str(kbps),
               '--resample', '44.1', '-m', 'm' if channels == 1 else 'j', str(wav), str(path)]
        subprocess.run(cmd, check=True)
