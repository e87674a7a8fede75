"""Nails, canvas, designs, hands, finger and overlays line up as the screens expect."""

import math
import re
import unittest

from artgen import hands, nails
from tests.common import DOCS, colour_type, image, require_tree


def opaque_rows(img, x):
    return [y for y in range(img.height) if img.alpha(x, y) == 255]


class NailTest(unittest.TestCase):
    def setUp(self):
        require_tree(self)

    def test_blank_canvas_is_white_with_zero_alpha_everywhere(self):
        img = image("NailShapes/NailShape1")
        self.assertEqual((img.width, img.height), (nails.W, nails.H))
        self.assertEqual(set(img.rows), {bytes((255, 255, 255, 0)) * nails.W})

    def test_every_shape_is_a_solid_mask_on_the_shared_cuticle(self):
        for i in range(len(nails.SHAPES)):
            with self.subTest(shape=nails.SHAPES[i][0]):
                img = image(f"shapeBig/{i}")
                # A transparent margin all round.
                for x in range(img.width):
                    self.assertEqual(img.alpha(x, 0), 0)
                    self.assertEqual(img.alpha(x, img.height - 1), 0)
                for y in range(img.height):
                    self.assertEqual(img.alpha(0, y), 0)
                    self.assertEqual(img.alpha(img.width - 1, y), 0)
                # The body every shape shares is fully opaque, so polish and designs cut alike.
                for y in range(260, 380, 7):
                    for x in range(30, 193, 9):
                        self.assertEqual(img.alpha(x, y), 255, (x, y))
                # Cuticle at the bottom, free edge near the top.
                centre = opaque_rows(img, nails.CX)
                self.assertTrue(420 <= centre[-1] <= 430, centre[-1])
                top = min(min(opaque_rows(img, x) or [img.height]) for x in range(0, img.width, 3))
                self.assertLessEqual(top, 30)
                # Only the anti-aliased rim is partly transparent: the mask has no see-through inside.
                partial = sum(1 for row in img.rows for a in row[3::4] if 0 < a < 255)
                self.assertLess(partial, 2500)

    def test_designs_fill_the_whole_nail_rectangle(self):
        for i in range(44):
            with self.subTest(design=i):
                if colour_type(f"nailDesign/{i}") != 2:  # RGB files have no alpha at all
                    img = image(f"nailDesign/{i}")
                    self.assertEqual({a for row in img.rows for a in row[3::4]}, {255})


class HandTest(unittest.TestCase):
    def setUp(self):
        require_tree(self)

    def test_nails_and_rings_sit_on_the_fingers_of_every_hand(self):
        for skin in range(4):
            img = image(f"handSkin2/{skin}")
            for f in hands.hand_layout():
                with self.subTest(skin=skin, finger=f["name"]):
                    a = math.radians(f["angle"])
                    up = (-math.sin(a), -math.cos(a))
                    half = f["nail_h"] / 2
                    # The cuticle end of the nail lies on the finger, the free edge reaches past it.
                    cut = (f["nail_cx"] - up[0] * half * 0.85, f["nail_cy"] - up[1] * half * 0.85)
                    tip = (f["nail_cx"] + up[0] * half * 0.97, f["nail_cy"] + up[1] * half * 0.97)
                    self.assertEqual(img.alpha(round(cut[0]), round(cut[1])), 255)
                    self.assertEqual(img.alpha(round(tip[0]), round(tip[1])), 0)
                    self.assertEqual(img.alpha(round(f["ring_cx"]), round(f["ring_cy"])), 255)
                    # The ring spans the finger and its outline: just past its ends there is no skin.
                    side = (-up[1], up[0])
                    for s in (-1, 1):
                        x = f["ring_cx"] + side[0] * s * (f["ring_w"] / 2 + 2)
                        y = f["ring_cy"] + side[1] * s * (f["ring_w"] / 2 + 2)
                        self.assertEqual(img.alpha(round(x), round(y)), 0)

    def test_studio_finger_holds_the_nail_rectangle(self):
        x0, y0, w, h = hands.FINGER_NAIL_RECT
        for name in ("0", "1", "2", "3", "SkinShade1"):
            with self.subTest(finger=name):
                img = image(f"FingerNew/{name}")
                cx = x0 + w // 2
                self.assertEqual(img.alpha(cx, y0 + h - 30), 255, "the cuticle sits on the finger")
                self.assertEqual(img.alpha(cx, y0 + 5), 0, "the free edge reaches past the fingertip")
                self.assertEqual(img.alpha(x0 + nails.LEFT + 4, y0 + 300), 255)
                self.assertEqual(img.alpha(x0 + nails.RIGHT - 4, y0 + 300), 255)

    def test_washing_overlays_stay_on_the_hand(self):
        hand = image("SkinShades/1")
        for name in ("dirt", "foam", "drops", "cream"):
            with self.subTest(overlay=name):
                over = image(f"wash/overlay_{name}")
                self.assertEqual((over.width, over.height), (hand.width, hand.height))
                off = sum(1 for y in range(0, over.height, 2) for x in range(0, over.width, 2)
                          if over.alpha(x, y) > 0 and hand.alpha(x, y) == 0)
                self.assertLess(off, 40)

    def test_docs_give_the_numbers_the_generator_uses(self):
        with open(DOCS, encoding="utf-8") as f:
            docs = f.read()
        rows = {m.group(1): m.group(2) for m in re.finditer(r"^\| (\d) \([a-z]+\) \|(.*)\|$", docs, re.M)}
        self.assertEqual(len(rows), 5)
        for f in hands.hand_layout():
            numbers = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", rows[str(f["finger"])])]
            expected = [f["nail_cx"], f["nail_cy"], f["nail_w"], f["nail_h"], f["angle"], f["ring_cx"],
                        f["ring_cy"], f["ring_w"]]
            self.assertEqual(numbers, expected, f["name"])
        x, y, w, h = hands.FINGER_NAIL_RECT
        self.assertIn(f"x = {x}, y = {y}, width {w}, height {h}", docs)


if __name__ == "__main__":
    unittest.main()
