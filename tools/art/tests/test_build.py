"""The art build is deterministic and incremental: same sources, same bytes; a rebuild with nothing
changed rasterises nothing; a changed or missing output is made again; outputs no longer produced go."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from artgen import sounds
from tests.common import ASSETS, TOOLS, clip, require_tree

BUILD = os.path.join(TOOLS, "build_art.py")
WORK = os.environ.get("ZD_ART_WORK")
RSVG = os.environ.get("ZD_RSVG_CONVERT", "rsvg-convert")


def run(out, work, seed="0", *extra):
    env = dict(os.environ, PYTHONHASHSEED=seed)
    res = subprocess.run([sys.executable, "-B", BUILD, "--out", out, "--work", work, "--rsvg", RSVG, *extra],
                         capture_output=True, text=True, env=env)
    if res.returncode != 0:
        raise AssertionError(res.stderr)
    m = re.search(r"\((\d+) rasterised\), \d+ clips \((\d+) synthesised\)", res.stdout)
    return (int(m.group(1)), int(m.group(2))) if m else None


def tree_bytes(root):
    out = {}
    for base, _, files in os.walk(root):
        for f in files:
            full = os.path.join(base, f)
            with open(full, "rb") as fh:
                out[os.path.relpath(full, root)] = fh.read()
    return out


class BuildTest(unittest.TestCase):
    def setUp(self):
        require_tree(self)
        self.tmp = tempfile.mkdtemp(prefix="zd-art-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_sources_are_the_same_bytes_whatever_the_hash_seed(self):
        a, b = os.path.join(self.tmp, "a"), os.path.join(self.tmp, "b")
        run(os.path.join(self.tmp, "out"), a, "1", "--svg-only")
        run(os.path.join(self.tmp, "out"), b, "4242", "--svg-only")
        first = tree_bytes(a)
        self.assertGreater(len(first), 500)
        self.assertEqual(first, tree_bytes(b))

    def test_clips_synthesise_to_the_built_samples(self):
        for make, path in [(sounds.popup, "sounds/popup"), (sounds.level_failed, "sounds/level_failed")]:
            _, built, _, _ = clip(path)
            fresh = [int(round(max(-1.0, min(1.0, v)) * 32767)) / 32768.0 for v in make()]
            self.assertEqual(fresh, built, path)

    @unittest.skipUnless(WORK and os.path.isdir(WORK), "needs the build's work folder (run through ctest)")
    def test_rebuild_redoes_only_what_changed(self):
        out, work = os.path.join(self.tmp, "assets"), os.path.join(self.tmp, "work")
        shutil.copytree(ASSETS, out)
        shutil.copytree(WORK, work)
        self.assertEqual(run(out, work), (0, 0), "nothing changed, nothing to redo")

        os.remove(os.path.join(out, "Gems", "3.png"))
        os.remove(os.path.join(out, "sounds", "popup.wav"))
        with open(os.path.join(work, "shapeBig", "2.svg"), "a", encoding="utf-8") as f:
            f.write("<!-- edited -->")  # the build writes its own source back: a changed source
        self.assertEqual(run(out, work), (2, 1))
        self.assertTrue(os.path.exists(os.path.join(out, "Gems", "3.png")))

        # An output the generator no longer makes is removed with its manifest line.
        with open(os.path.join(out, "manifest.txt"), "a", encoding="utf-8") as f:
            f.write("ui/retired 10 10\n")
        shutil.copy(os.path.join(out, "Lock.png"), os.path.join(out, "ui", "retired.png"))
        run(out, work)
        self.assertFalse(os.path.exists(os.path.join(out, "ui", "retired.png")))


if __name__ == "__main__":
    unittest.main()
