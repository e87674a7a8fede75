"""The list of subject modules that make up the resource tree."""

import importlib

PICTURE_MODULES = [
    "nails", "nail_designs", "half_nails", "hands", "washing", "rings", "gems", "butterflies",
    "fruits", "backgrounds", "characters", "buttons", "ui_pictures", "swatches", "patterns",
]
CLIP_MODULES = ["sounds"]


def _load(name):
    return importlib.import_module(f"artgen.{name}")


def pictures(only=None):
    """Every picture, in a fixed order; `only` limits to the named modules."""
    out = []
    for name in PICTURE_MODULES:
        if only and name not in only:
            continue
        out.extend(_load(name).pictures())
    return out


def clips(only=None):
    out = []
    for name in CLIP_MODULES:
        if only and name not in only:
            continue
        out.extend(_load(name).clips())
    return out
