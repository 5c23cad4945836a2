"""The five music loops, written out as chords and melodies.

Each tune is a chord per bar (two per bar when written "X|Y") and a melody
line per bar ("note:beats", "r" for a rest).  The accompaniment (plucked
arpeggios, bass, pads, light percussion) is generated from the chords by a
per-tune arrangement function.  Every tune ends on a bar that leads back into
its first bar, and the loop machinery in synth.py makes the wrap seamless.
"""
import numpy as np

import synth
from synth import SR, Loop, note, loop_length

QUALITY = {
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10),
    'maj7': (0, 4, 7, 11), 'sus4': (0, 5, 7), 'sus2': (0, 2, 7), 'add9': (0, 4, 7, 14),
    'm6': (0, 3, 7, 9), '6': (0, 4, 7, 9),
}


def _pc(name):
    pc = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}[name[0]]
    for ch in name[1:]:
        pc += 1 if ch == '#' else -1
    return pc % 12


def parse_chord(name):
    """'F#m7/C#' -> (root pitch class, intervals, bass pitch class)."""
    main, _, slash = name.partition('/')
    root_len = 2 if len(main) > 1 and main[1] in '#b' else 1
    root = _pc(main[:root_len])
    intervals = QUALITY[main[root_len:]]
    bass_pc = _pc(slash) if slash else root
    return root, intervals, bass_pc


def close_voicing(chord, low):
    """Chord tones folded into one octave starting at `low`: smooth voice leading."""
    root, ivs, _ = parse_chord(chord)
    out = []
    for iv in ivs:
        pc = (root + iv) % 12
        out.append(low + (pc - low) % 12)
    return sorted(set(out))


def in_range(pc, low):
    return low + (pc - low) % 12


def harmony_below(m, chord):
    """Highest chord tone at least a minor third under m."""
    root, ivs, _ = parse_chord(chord)
    pcs = {(root + iv) % 12 for iv in ivs}
    k = m - 3
    while k % 12 not in pcs:
        k -= 1
    return k


def parse_bar(text, beats):
    """'c5:1 f5:1.5 r:0.5' -> [(beat, midi or None, length)]; checks the bar adds up."""
    out, pos = [], 0.0
    for tok in text.split():
        name, _, ln = tok.partition(':')
        ln = float(ln)
        out.append((pos, None if name == 'r' else note(name), ln))
        pos += ln
    assert abs(pos - beats) < 1e-9, (text, pos, beats)
    return out


class Song:
    def __init__(self, name, bpm, beats_per_bar, chords, melody, seed):
        assert len(chords) == len(melody)
        self.name = name
        self.bpb = beats_per_bar
        self.bars = len(chords)
        self.beats = self.bars * beats_per_bar
        self.n = loop_length(self.beats, bpm)
        self.spb = self.n / self.beats                 # samples per beat, exact
        self.bpm = 60.0 * SR / self.spb
        self.loop = Loop(self.n)
        self.rng = np.random.RandomState(seed)
        self.chords = chords
        self.melody = [parse_bar(m, beats_per_bar) for m in melody]

    def sec(self, beats):
        return beats * self.spb / SR

    def play(self, sig, beat, gain=1.0, human=0.08, **kw):
        # Slight velocity variation so repeated notes don't sound mechanical.
        g = gain * (1.0 + human * (self.rng.rand() - 0.5))
        self.loop.add(sig, int(round(beat * self.spb)), gain=g, **kw)

    def chord_at(self, beat):
        for _, start, ln, ch in self.chord_spans():
            if start <= beat < start + ln:
                return ch
        raise ValueError(beat)

    def chord_spans(self):
        """Yield (bar, start beat, length in beats, chord) for every chord."""
        for bar, written in enumerate(self.chords):
            parts = written.split('|')
            ln = self.bpb / len(parts)
            for i, ch in enumerate(parts):
                yield bar, bar * self.bpb + i * ln, ln, ch

    def melody_notes(self):
        for bar, notes in enumerate(self.melody):
            for (b, m, ln) in notes:
                if m is not None:
                    yield bar * self.bpb + b, m, ln


# -- arrangements --------------------------------------------------------------------
def arrange_title(s):
    """Inviting: soft square lead with echo, plucked arpeggios, gentle groove."""
    for beat, m, ln in s.melody_notes():
        s.play(synth.soft_square(m, s.sec(ln) * 0.92), beat, 0.42, pan=0.05, verb=0.25,
               echo=0.22)
    for bar, start, ln, ch in s.chord_spans():
        tones = close_voicing(ch, 55) + [close_voicing(ch, 55)[0] + 12]
        pattern = [0, 1, 2, 3, 1, 2, 3, 2]
        for i in range(int(ln * 2)):
            m = tones[pattern[i % 8] % len(tones)]
            s.play(synth.pluck(m, s.sec(0.9), t60=1.2, bright=0.45), start + i * 0.5, 0.32,
                   pan=-0.35, verb=0.2)
        s.play(synth.pad(tuple(close_voicing(ch, 53)), s.sec(ln) * 0.95, seed=bar),
               start, 0.2, verb=0.3)
        _, _, bass_pc = parse_chord(ch)
        root = in_range(bass_pc, 36)
        fifth = root + 7 if root + 7 < 50 else root - 5
        for (b, m, d) in ((0, root, 1.4), (1.5, root, 0.4), (2, fifth, 1.4), (3.5, root, 0.4)):
            s.play(synth.bass(m, s.sec(d)), start + b, 0.33, pan=0.0, verb=0.05)
    for bar in range(s.bars):
        b0 = bar * 4
        s.play(synth.drum('kick'), b0, 0.45)
        s.play(synth.drum('kick'), b0 + 2, 0.35)
        for i in range(8):
            s.play(synth.drum('shaker', i % 3), b0 + i * 0.5, 0.22 if i % 2 else 0.12,
                   pan=0.3, verb=0.1)
        if bar >= 8:
            s.play(synth.drum('rim'), b0 + 1, 0.16, pan=-0.1, verb=0.15)
            s.play(synth.drum('rim'), b0 + 3, 0.16, pan=-0.1, verb=0.15)


def arrange_village_wood(s):
    """Cosy waltz: wooden mallets, an oom-pah-pah guitar, woodblock ticks."""
    for beat, m, ln in s.melody_notes():
        s.play(synth.mallet(m, s.sec(ln)), beat, 0.38, pan=0.1, verb=0.18)
        # Soft second voice on the longer notes: the nearest chord tone below.
        if ln >= 2:
            s.play(synth.mallet(harmony_below(m, s.chord_at(beat)), s.sec(ln)),
                   beat + 0.02, 0.17, pan=-0.15, verb=0.18)
    for bar, start, ln, ch in s.chord_spans():
        _, _, bass_pc = parse_chord(ch)
        root = in_range(bass_pc, 40)
        fifth = root + 7 if bar % 2 else root
        s.play(synth.pluck(fifth if bar % 2 else root, s.sec(1.0), t60=1.4, bright=0.35),
               start, 0.5, pan=-0.05, verb=0.08)
        s.play(synth.bass(fifth if bar % 2 else root, s.sec(0.9)), start, 0.3, verb=0.05)
        tones = close_voicing(ch, 57)
        for beat in (1, 2):
            for k, m in enumerate(tones):      # a quick strum, low to high
                s.play(synth.pluck(m, s.sec(0.7), t60=0.9, bright=0.55),
                       start + beat + k * 0.03, 0.22, pan=-0.3 + 0.2 * k, verb=0.12)
        s.play(synth.pad(tuple(close_voicing(ch, 55)), s.sec(ln) * 0.95, seed=bar, a=0.3,
                         bright=4), start, 0.15, verb=0.3)
    for bar in range(s.bars):
        b0 = bar * 3
        s.play(synth.drum('wood'), b0, 0.45, pan=0.35, verb=0.1)
        s.play(synth.drum('shaker', 1), b0 + 1, 0.35, pan=-0.3)
        s.play(synth.drum('shaker', 2), b0 + 2, 0.35, pan=-0.3)
        if bar % 4 == 3:
            s.play(synth.drum('wood'), b0 + 2.5, 0.3, pan=0.35, verb=0.1)


def arrange_mountain(s):
    """Open and airy: flute, wide harp arpeggios, drone bass, frame drum."""
    for beat, m, ln in s.melody_notes():
        s.play(synth.flute(m, s.sec(ln) * 0.95), beat, 0.3, pan=0.1, verb=0.35, echo=0.08)
    for bar, start, ln, ch in s.chord_spans():
        root_pc, _, bass_pc = parse_chord(ch)
        low = in_range(bass_pc, 38)
        tones = close_voicing(ch, 57)
        # Harp: root, fifth, then the chord climbing over an octave and back.
        seq = [low + 12, low + 19] + tones + [tones[0] + 12, tones[1] + 12]
        seq = seq + seq[-2:0:-1]
        steps = int(ln * 2)
        for i in range(steps):
            m = seq[i % len(seq)]
            s.play(synth.pluck(m, s.sec(1.5), t60=2.2, bright=0.5), start + i * 0.5, 0.3,
                   pan=-0.45 + 0.9 * ((i % 4) / 3.0), verb=0.3)
        s.play(synth.triangle(low, s.sec(ln) * 0.98, a=0.08, r=0.3), start, 0.17, verb=0.1)
        s.play(synth.pad(tuple(close_voicing(ch, 57)), s.sec(ln) * 0.95, seed=bar, a=0.6),
               start, 0.2, verb=0.4)
    for bar in range(s.bars):
        b0 = bar * 4
        s.play(synth.drum('tom'), b0, 0.3, pan=-0.1, verb=0.2)
        s.play(synth.drum('tom'), b0 + 2.5, 0.18, pan=-0.1, verb=0.2)
        for i in (1, 3):
            s.play(synth.drum('shaker', i), b0 + i + 0.5, 0.12, pan=0.4, verb=0.15)


def arrange_dungeon(s):
    """Mysterious but calm: glassy bells in a long echoing hall, dark pad,
    slow low harp, and the odd drip of water."""
    for beat, m, ln in s.melody_notes():
        s.play(synth.bell(m, s.sec(ln), length=2.6), beat, 0.5, pan=0.2, verb=0.55,
               echo=0.12)
    for bar, start, ln, ch in s.chord_spans():
        _, _, bass_pc = parse_chord(ch)
        low = in_range(bass_pc, 38)
        tones = close_voicing(ch, 50)
        pattern = [0, 1, 2, 1] if len(tones) < 4 else [0, 1, 2, 3]
        for i in range(int(ln)):
            s.play(synth.pluck(tones[pattern[i % 4] % len(tones)], s.sec(1.8), t60=2.5,
                               bright=0.3), start + i + 0.5, 0.3, pan=-0.35, verb=0.45)
        s.play(synth.bass(low, s.sec(min(ln, 2) * 0.95)), start, 0.32, verb=0.15)
        if ln > 2:
            s.play(synth.bass(low, s.sec(1.5)), start + 2.5, 0.2, verb=0.15)
        s.play(synth.pad(tuple(close_voicing(ch, 52)), s.sec(ln) * 0.98, seed=bar, a=0.9,
                         r=1.2, bright=3), start, 0.25, verb=0.5)
    for bar in range(s.bars):
        b0 = bar * 4
        s.play(synth.drum('kick'), b0, 0.25, verb=0.2)
        # Drips at fixed but irregular-looking spots.
        for k in range(2):
            pos = b0 + float(s.rng.choice([0.75, 1.25, 1.75, 2.25, 3.25, 3.75]))
            s.play(synth.drum('drip', int(s.rng.randint(0, 4))), pos, 0.10,
                   pan=float(s.rng.uniform(-0.8, 0.8)), verb=0.6)


def arrange_field(s):
    """Cool open field: bright airy lead with ping-pong echo, shimmering arps."""
    for beat, m, ln in s.melody_notes():
        s.play(synth.soft_square(m, s.sec(ln) * 0.9, tone=2000.0, vib=0.1), beat, 0.38,
               pan=0.0, verb=0.3, echo=0.3)
        s.play(synth.triangle(m + 12, s.sec(ln) * 0.9, a=0.03, r=0.2), beat, 0.07,
               pan=0.2, verb=0.3)
    for bar, start, ln, ch in s.chord_spans():
        _, _, bass_pc = parse_chord(ch)
        low = in_range(bass_pc, 38)
        tones = close_voicing(ch, 64)
        seq = tones + [tones[0] + 12]
        pattern = [0, 2, 1, 3, 2, 1, 3, 2]
        for i in range(int(ln * 2)):
            m = seq[pattern[i % 8] % len(seq)]
            s.play(synth.pluck(m, s.sec(0.8), t60=1.0, bright=0.7), start + i * 0.5, 0.33,
                   pan=0.5 if i % 2 else -0.5, verb=0.35)
        s.play(synth.pad(tuple(close_voicing(ch, 57)), s.sec(ln) * 0.97, seed=bar, a=0.5),
               start, 0.22, verb=0.45)
        for k in range(int(ln)):
            m = low if k % 2 == 0 else (low + 7 if low + 7 < 52 else low - 5)
            s.play(synth.bass(m, s.sec(0.9)), start + k, 0.28, verb=0.05)
    for bar in range(s.bars):
        b0 = bar * 4
        s.play(synth.drum('kick'), b0, 0.35)
        s.play(synth.drum('kick'), b0 + 2.5, 0.22)
        for i in range(8):
            s.play(synth.drum('hat', i % 2), b0 + i * 0.5, 0.16 if i % 2 else 0.08,
                   pan=0.35)
        s.play(synth.drum('rim'), b0 + 1, 0.1, pan=-0.2, verb=0.25)
        s.play(synth.drum('rim'), b0 + 3, 0.1, pan=-0.2, verb=0.25)


# -- the tunes --------------------------------------------------------------------------
TUNES = [
    dict(file='5_village01.mp3', title='Title theme', bpm=100, bpb=4, seed=11,
         arrange=arrange_title, reverb=1.6, echo=0.45, key='F major',
         chords=['F', 'C/E', 'Dm', 'Bb', 'F/A', 'Bb', 'Gm7', 'C',
                 'Bb', 'C', 'Am', 'Dm', 'Gm7', 'C', 'F', 'C7'],
         melody=['c5:1 f5:1 a5:1.5 g5:0.5', 'g5:1.5 e5:0.5 c5:2', 'd5:1 f5:1 a5:1 c6:1',
                 'bb5:2 a5:1 g5:1', 'a5:1.5 g5:0.5 f5:1 c5:1', 'd5:1 f5:1 bb5:1 d6:1',
                 'c6:1.5 bb5:0.5 a5:1 g5:1', 'g5:2.5 r:0.5 c5:1',
                 'd5:1 f5:1 bb5:1.5 a5:0.5', 'g5:1 e5:1 c5:1 g5:1', 'a5:1.5 c6:0.5 e6:1 c6:1',
                 'd6:2 a5:1 f5:1', 'g5:1 bb5:1 d6:1.5 c6:0.5', 'c6:1 bb5:1 g5:1 e5:1',
                 'f5:1.5 g5:0.5 a5:1 c6:1', 'bb5:1 g5:1 e5:1 c5:0.5 e5:0.5']),
    dict(file='5_village10.mp3', title='Village (group 1)', bpm=132, bpb=3, seed=12,
         arrange=arrange_village_wood, reverb=1.2, echo=0.3, key='G major',
         chords=['G', 'G', 'C', 'G', 'Em', 'Am', 'D7', 'D7',
                 'G', 'G', 'C', 'A7', 'G/D', 'D7', 'G', 'G',
                 'C', 'C', 'G', 'Em', 'Am', 'D7', 'G', 'D7'],
         melody=['d5:1 g5:1 b5:1', 'a5:1 g5:1 d5:1', 'e5:1 g5:1 c6:1', 'b5:2 g5:1',
                 'b5:1 g5:1 e5:1', 'c6:1.5 b5:0.5 a5:1', 'f#5:1 a5:1 c6:1', 'a5:2 d5:1',
                 'g5:1 b5:1 d6:1', 'd6:1.5 c6:0.5 b5:1', 'c6:1 e6:1 c6:1', 'c#6:1 a5:1 g5:1',
                 'b5:1 a5:1 g5:1', 'a5:1 f#5:1 d5:1', 'g5:2 d5:1', 'g5:2 r:1',
                 'e5:1 g5:1 c6:1', 'e6:2 d6:1', 'd6:1 b5:1 g5:1', 'e6:1 b5:1 g5:1',
                 'a5:1 c6:1 e6:1', 'd6:1 c6:1 a5:1', 'b5:2 g5:1', 'a5:1 f#5:1 d5:1']),
    dict(file='5_village08.mp3', title='Mountain village (group 2)', bpm=92, bpb=4, seed=13,
         arrange=arrange_mountain, reverb=2.2, echo=0.49, key='D major',
         chords=['D', 'G/D', 'D', 'A', 'Bm', 'G', 'Em7', 'A',
                 'G', 'D/F#', 'Em', 'Bm', 'G', 'A', 'D', 'Asus4|A'],
         melody=['a4:1 d5:1 e5:1 f#5:1', 'g5:2 f#5:1 d5:1', 'e5:1 f#5:1 a5:2', 'e5:3 c#5:1',
                 'd5:1 f#5:1 b5:2', 'a5:1 g5:1 d5:2', 'e5:1 g5:1 b5:1 d6:1', 'c#6:2 a5:2',
                 'b5:1.5 a5:0.5 g5:2', 'a5:1.5 f#5:0.5 d5:2', 'g5:1 f#5:1 e5:1 b4:1',
                 'd5:2 f#5:2', 'g5:1 b5:1 d6:2', 'c#6:1.5 b5:0.5 a5:1 e5:1',
                 'f#5:2 e5:1 d5:1', 'd5:1 e5:1.5 c#5:0.5 e5:1']),
    dict(file='6_dangeon22.mp3', title='Dungeon (group 3)', bpm=80, bpb=4, seed=14,
         arrange=arrange_dungeon, reverb=3.2, echo=0.56, key='D minor',
         chords=['Dm', 'Bb', 'Gm', 'A', 'Dm', 'F', 'C', 'A',
                 'Bbmaj7', 'Gm', 'Gm6', 'Asus4|A'],
         melody=['d5:1 f5:1 a5:2', 'g5:1 f5:1 d5:2', 'bb5:1.5 a5:0.5 g5:2', 'e5:2 c#5:2',
                 'd5:1 a5:1 d6:2', 'c6:1 a5:1 f5:2', 'g5:1.5 e5:0.5 c5:1 e5:1',
                 'a4:2 c#5:1 e5:1', 'f5:1 a5:1 d6:1.5 c6:0.5', 'bb5:2 g5:2',
                 'e5:1 g5:1 bb5:1 a5:1', 'd5:2 c#5:2']),
    dict(file='4_field08.mp3', title='Blue field (group 4)', bpm=112, bpb=4, seed=15,
         arrange=arrange_field, reverb=2.0, echo=0.40, key='A major',
         chords=['Aadd9', 'E/G#', 'F#m7', 'Dmaj7', 'A', 'E', 'Dmaj7', 'Esus4|E',
                 'Dmaj7', 'C#m7', 'Bm7', 'E', 'F#m', 'Dmaj7', 'Bm7', 'Esus4|E'],
         melody=['e5:1 a5:1 b5:1 c#6:1', 'b5:2 g#5:1 e5:1', 'a5:1.5 g#5:0.5 f#5:1 c#5:1',
                 'f#5:2 a5:1 c#6:1', 'e6:1.5 c#6:0.5 a5:2', 'b5:1 g#5:1 e5:1 b5:1',
                 'a5:1 f#5:1 c#6:1 a5:1', 'b5:1 a5:1 g#5:2', 'f#5:1 a5:1 c#6:1.5 a5:0.5',
                 'g#5:1 e5:1 b5:2', 'a5:1 f#5:1 d5:1 f#5:1', 'g#5:2 b5:2',
                 'c#6:1 a5:1 f#5:1 a5:1', 'f#5:1.5 e5:0.5 d5:1 a5:1', 'b5:1 a5:1 f#5:1 d5:1',
                 'e5:2 g#5:1 b5:1']),
]


def render(tune):
    s = Song(tune['file'], tune['bpm'], tune['bpb'], tune['chords'], tune['melody'],
             tune['seed'])
    tune['arrange'](s)
    # Echo time in beats (e.g. a dotted eighth = 0.75 beat) keeps it in time.
    echo_s = s.sec(0.75)
    mix = s.loop.render(reverb_time=tune['reverb'], echo_delay=echo_s,
                        echo_fb=tune['echo'], seed=tune['seed'])
    mix = synth.lowpass_circular(mix, 14000.0)
    return s, mix


def level(mix, rms_target=0.13, peak=0.84):
    """Similar loudness for every tune, never above the peak ceiling."""
    rms = np.sqrt(np.mean(mix ** 2))
    return mix * min(rms_target / rms, peak / np.max(np.abs(mix)))


def write_all(out_dir, verbose=True):
    info = []
    for tune in TUNES:
        s, mix = render(tune)
        mix = level(mix)
        pcm = synth.to_pcm16(mix, peak=None, seed=tune['seed'])
        path = out_dir / tune['file']
        synth.write_mp3(path, pcm, 96)
        info.append((tune['file'], s.n, s.bpm))
        if verbose:
            print(f"music: {tune['file']}: {tune['key']}, {s.bpm:.2f} bpm, "
                  f"{s.n / SR:.2f} s loop ({s.n // synth.MP3_FRAME} MP3 frames)")
    return info
