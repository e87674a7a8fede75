"""The built tree holds every resource the game loads, at its size, and the manifest tells the truth."""

import os
import re
import unittest

from tests.common import ASSETS, DOCS, manifest, png, require_tree

NAIL = (222, 436)
BACKGROUND = (1280, 720)

# (path pattern, items, exact size or None)
REQUIRED = [
    ("shapeBig/{}", range(12), NAIL),
    ("NailShapes/NailShape1", [None], NAIL),
    ("nailDesign/{}", range(44), NAIL),
    ("SkinShades/{}", range(1, 5), None),
    ("handSkin2/{}", range(4), None),
    ("FingerNew/{}", [0, 1, 2, 3, "SkinShade1"], None),
    ("ringsnew/{}", range(40), None),
    ("Backgrounds/Background{}", range(39), BACKGROUND),
    ("half nail/{}", range(39), None),
    ("decore2/{}", range(40), None),
    ("fruitdecore/{}", range(28), None),
    ("decore1/{}", range(70), None),
    ("Gems/{}", range(11), None),
    ("Lock", [None], None),
    ("characters/{}", range(1, 5), None),
    ("patterns/{}", range(1, 25), None),
    ("brushes/{}", ["star", "heart", "flower"], None),
    ("ui/{}", ["button_sound", "button_mute", "button_play", "button_home", "button_camera", "button_yes",
               "button_no", "button_close", "button_watch_video", "star_empty", "star_full", "gift_box",
               "progress_ring", "logo"], None),
]
CLIPS = ["button_click", "level_failed", "level_success", "popup", "daily_bonus", "cream_apply", "shower",
         "towel", "soap", "powder", "music_menu", "music_game", "music_end_game"]


class ResourceTreeTest(unittest.TestCase):
    def setUp(self):
        require_tree(self)

    def test_every_resource_the_game_loads_exists_at_its_size(self):
        found = manifest()
        for pattern, items, size in REQUIRED:
            for item in items:
                path = pattern.format(item) if item is not None else pattern
                with self.subTest(path=path):
                    self.assertIn(path, found)
                    if size:
                        self.assertEqual(found[path], size)
        for name in CLIPS:
            self.assertIn(f"sounds/{name}", found)

    def test_sizes_fit_the_screen_and_keep_the_documented_proportions(self):
        found = manifest()
        for path, size in found.items():
            if isinstance(size, float):
                continue
            with self.subTest(path=path):
                self.assertLessEqual(size[0], 1280)
                self.assertLessEqual(size[1], 720)
        for n in range(70):
            self.assertTrue(80 <= found[f"decore1/{n}"][0] <= 112)
        for n in range(1, 25):
            w, h = found[f"patterns/{n}"]
            self.assertEqual(w, h, "the pattern brush tiles square pictures only")

    def test_manifest_lists_exactly_the_files_with_their_real_sizes(self):
        found = manifest()
        on_disk = set()
        for root, _, files in os.walk(ASSETS):
            for f in files:
                if f.endswith((".png", ".wav")):
                    on_disk.add(os.path.relpath(os.path.join(root, f), ASSETS)[:-4].replace(os.sep, "/"))
        self.assertEqual(on_disk, set(found), "stray or missing files")
        for path, size in found.items():
            if isinstance(size, tuple):
                self.assertEqual(png.size(os.path.join(ASSETS, path + ".png")), size, path)

    def test_docs_name_every_folder_and_every_picked_name(self):
        with open(DOCS, encoding="utf-8") as f:
            docs = f.read()
        for path in manifest():
            folder, _, name = path.rpartition("/")
            with self.subTest(path=path):
                if folder:
                    self.assertIn(f"`{folder}/", docs)
                # Numbered sets are documented as ranges; the named ones are listed one by one.
                if not re.fullmatch(r"(Background)?\d+(-\d+)?|SkinShade1", name):
                    self.assertIn(f"`{path}`", docs)


if __name__ == "__main__":
    unittest.main()
