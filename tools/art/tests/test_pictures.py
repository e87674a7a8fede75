"""Every picture is finished: none is blank, opaque ones have no holes, and transparent ones have no
stray background behind them."""

import unittest

from artgen import catalog, list_pictures
from tests.common import colour_type, image, manifest, require_tree

# Pictures that are meant to reach their corners although they have transparent parts: the frame, and
# the half-nail art, which fills the nail rectangle and is cut by the nail's shape like the designs.
FULL_BLEED = ("ui/photo_frame", "half nail/")
BLANK_BY_DESIGN = {"NailShapes/NailShape1"}


def _opaque_paths():
    pictures = catalog.pictures()
    return {p.path for p in pictures + list_pictures.pictures(pictures) if p.opaque}


def _source_path(path):
    """The picture a list copy is made from ("list/half nail/3" -> "half nail/3")."""
    for prefix in ("list/", "list@2x/"):
        if path.startswith(prefix):
            return path[len(prefix):]
    return path


class PictureTest(unittest.TestCase):
    def setUp(self):
        require_tree(self)

    def test_opaque_pictures_have_no_transparent_pixel(self):
        for path in sorted(_opaque_paths()):
            with self.subTest(path=path):
                if colour_type(path) in (0, 2):
                    continue  # stored without alpha
                img = image(path)
                self.assertEqual(min(min(row[3::4]) for row in img.rows), 255)

    def test_transparent_pictures_are_clear_at_the_corners_and_not_blank(self):
        opaque = _opaque_paths()
        for path, size in sorted(manifest().items()):
            if isinstance(size, float) or path in opaque:
                continue
            with self.subTest(path=path):
                img = image(path)
                w, h = img.width, img.height
                if not _source_path(path).startswith(FULL_BLEED):
                    corners = [img.alpha(0, 0), img.alpha(w - 1, 0), img.alpha(0, h - 1), img.alpha(w - 1, h - 1)]
                    self.assertEqual(corners, [0, 0, 0, 0], "a background behind a transparent picture")
                if path in BLANK_BY_DESIGN:
                    continue
                visible = sum(1 for row in img.rows for a in row[3::4] if a > 16)
                self.assertGreater(visible, w * h * 0.01, "almost nothing drawn")


if __name__ == "__main__":
    unittest.main()
