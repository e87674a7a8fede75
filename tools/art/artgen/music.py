"""The three background tunes, written as notes: menu (bright, C major), game (calm, F major) and end
of game (festive, G major). Each is eight bars and loops seamlessly: notes that ring past the end
continue at the start."""

from . import synth as sy

# A song: tempo, chords per bar (a bar may hold two chords), and the melody as "NOTE:beats" ("-" rests).
SONGS = {
    "menu": {
        "bpm": 116,
        "chords": [["C"], ["Am"], ["F"], ["G"], ["C"], ["Am"], ["F", "G"], ["C"]],
        "melody": "E5:1 G5:1 E5:1 C5:1 A4:1 C5:1 E5:2 F5:1 E5:1 D5:1 C5:1 D5:2 G4:2 "
                  "E5:1 G5:1 A5:1 G5:1 E5:1 C5:1 A4:2 F4:1 A4:1 B4:1 D5:1 C5:3 -:1",
        "lead": "bell", "beat": "bounce",
    },
    "game": {
        "bpm": 96,
        "chords": [["F"], ["Dm"], ["Bb"], ["C"], ["F"], ["Dm"], ["Gm", "C"], ["F"]],
        "melody": "A4:2 C5:1 A4:1 D5:2 F5:2 D5:1 C5:1 Bb4:1 A4:1 G4:3 -:1 "
                  "A4:1 C5:1 F5:1 E5:1 D5:2 A4:2 Bb4:1 D5:1 C5:1 E5:1 F5:3 -:1",
        "lead": "pluck", "beat": "soft",
    },
    "end_game": {
        "bpm": 126,
        "chords": [["G"], ["Em"], ["C"], ["D"], ["G"], ["Em"], ["C", "D"], ["G"]],
        "melody": "B4:0.5 D5:0.5 G5:1 F#5:0.5 G5:0.5 A5:1 G5:1 E5:1 B4:2 C5:0.5 E5:0.5 G5:1 A5:1 G5:1 "
                  "F#5:2 D5:2 B4:0.5 D5:0.5 G5:1 B5:1 A5:1 G5:1 E5:1 G5:2 E5:1 C5:1 D5:1 F#5:1 G5:3 -:1",
        "lead": "chime", "beat": "party",
    },
}

CHORDS = {
    "C": ["C3", "E3", "G3"], "Am": ["A2", "C3", "E3"], "F": ["F2", "A2", "C3"], "G": ["G2", "B2", "D3"],
    "Dm": ["D3", "F3", "A3"], "Bb": ["Bb2", "D3", "F3"], "Gm": ["G2", "Bb2", "D3"], "Em": ["E3", "G3", "B3"],
    "D": ["D3", "F#3", "A3"],
}


def _up(note, octaves):
    return sy.midi(note) + 12 * octaves


def render(name):
    song = SONGS[name]
    beat = 60.0 / song["bpm"]
    bars = len(song["chords"])
    track = sy.Track(bars * 4 * beat, loop=True)
    # Melody.
    t = 0.0
    lead = {"bell": lambda n, d: sy.bell(n, d + 0.6, 0.3, 2.4), "pluck": lambda n, d: sy.pluck(n, d + 0.8),
            "chime": lambda n, d: sy.chime(n, d + 0.8)}[song["lead"]]
    for token in song["melody"].split():
        note, beats = token.split(":")
        beats = float(beats)
        if note != "-":
            track.add(t, lead(note, beats * beat), 0.32)
        t += beats * beat
    # Harmony: a soft pad per chord, a bass note and a broken chord on a plucked string.
    for bar, chords in enumerate(song["chords"]):
        span = 4 / len(chords)
        for k, chord in enumerate(chords):
            start = (bar * 4 + k * span) * beat
            notes = CHORDS[chord]
            for n in notes:
                track.add(start, sy.pad(_up(n, 1), span * beat + 0.1), 0.05)
            track.add(start, sy.bass(_up(notes[0], 0), span * beat * 0.9), 0.22)
            if span >= 2:
                track.add(start + 2 * beat, sy.bass(_up(notes[0], 0), 1.5 * beat), 0.16)
            for step in range(int(span * 2)):
                n = notes[step % 3] if step % 4 != 3 else notes[1]
                track.add(start + step * beat / 2, sy.pluck(_up(n, 1), beat * 1.2, seed=step + bar), 0.08)
    _beat(track, song["beat"], bars, beat)
    mixed = sy.lowpass_loop(track.buf, 0.55)
    mixed = sy.echo_loop(mixed, beat * 0.75, 0.3, 0.18)
    return sy.normalise(sy.remove_dc(mixed), 0.6)


def _beat(track, style, bars, beat):
    shake = sy.shaker()
    tap = sy.shaker(0.12, 7)
    thump = sy.kick()
    for b in range(bars * 4):
        t = b * beat
        if style in ("bounce", "party") and b % 2 == 0:
            track.add(t, thump, 0.35)
        if style == "party":
            track.add(t, thump, 0.2)
            if b % 2 == 1:
                track.add(t, tap, 0.25)
        for half in (0, 1):
            track.add(t + half * beat / 2, shake, 0.06 if style == "soft" else 0.09)
