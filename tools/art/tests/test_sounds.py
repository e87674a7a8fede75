"""Clips are clean: audible without clipping, one-shots start and end in silence, loops join without a
click or a jump in loudness."""

import unittest

from artgen import catalog
from tests.common import clip, require_tree


def rms(values):
    return (sum(v * v for v in values) / max(1, len(values))) ** 0.5


class SoundTest(unittest.TestCase):
    def setUp(self):
        require_tree(self)
        self.clips = catalog.clips()

    def test_every_clip_is_mono_16_bit_audible_and_unclipped(self):
        for c in self.clips:
            with self.subTest(clip=c.path):
                rate, s, channels, width = clip(c.path)
                self.assertEqual((channels, width, rate), (1, 2, c.rate))
                peak = max(abs(v) for v in s)
                self.assertTrue(0.2 < peak < 0.95, peak)
                self.assertLess(abs(sum(s) / len(s)), 0.01, "DC offset")

    def test_one_shots_start_and_end_in_silence(self):
        for c in self.clips:
            if c.loop:
                continue
            with self.subTest(clip=c.path):
                _, s, _, _ = clip(c.path)
                self.assertLess(len(s) / c.rate, 3.0)
                self.assertLess(abs(s[0]), 0.002)
                self.assertLess(abs(s[-1]), 0.002)

    def test_loops_join_their_start_seamlessly(self):
        for c in self.clips:
            if not c.loop:
                continue
            with self.subTest(clip=c.path):
                rate, s, _, _ = clip(c.path)
                self.assertGreaterEqual(len(s) / rate, 2.0)
                steps = sorted(abs(s[i + 1] - s[i]) for i in range(len(s) - 1))
                typical = steps[int(len(steps) * 0.999)]
                self.assertLessEqual(abs(s[0] - s[-1]), typical, "a click where the loop restarts")
                if "music" in c.tags:
                    continue  # a tune may well start its bar louder than it ended the last one
                window = rate // 20
                head, tail = rms(s[:window]), rms(s[-window:])
                self.assertLess(max(head, tail) / max(1e-6, min(head, tail)), 2.5, "loudness jumps at the join")


if __name__ == "__main__":
    unittest.main()
