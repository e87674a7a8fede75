"""Item lists show small copies made at the size of their picture widget (and twice it); a picture as
small as the 2x copy has none and is shown as it is."""

import unittest

from artgen import list_pictures
from tests.common import manifest, require_tree


class ListPictureTest(unittest.TestCase):
    def setUp(self):
        require_tree(self)

    def test_the_scene_lists_and_their_widget_sizes_are_found(self):
        lists = {prefix: (w, h) for prefix, w, h in list_pictures.scene_lists()}
        self.assertEqual(lists["Backgrounds/Background"], (160, 90))
        self.assertEqual(lists["shapeBig/"], (58, 114))
        self.assertEqual(lists["handSkin2/"], (100, 100))
        self.assertEqual(lists["Gems/"], (100, 100))

    def test_every_large_list_picture_has_its_copies_and_small_ones_none(self):
        built = manifest()
        for prefix, w, h in list_pictures.scene_lists():
            items = [p for p in built if p.startswith(prefix) and p[len(prefix):].isdigit()]
            self.assertTrue(items, prefix)
            for path in items:
                with self.subTest(path=path):
                    pw, ph = built[path]
                    if pw * ph > 4 * w * h:
                        self.assertEqual(built.get("list/" + path), (w, h))
                        self.assertEqual(built.get("list@2x/" + path), (2 * w, 2 * h))
                    else:
                        self.assertNotIn("list/" + path, built)
                        self.assertNotIn("list@2x/" + path, built)


if __name__ == "__main__":
    unittest.main()
