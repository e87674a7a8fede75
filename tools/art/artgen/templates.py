"""SVG templates kept as files under assets/art/templates: `${name}` placeholders filled per picture."""

import os
import string

TEMPLATES = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))), "assets", "art", "templates")

_cache = {}


def fill(name, **values):
    """The template `name`.svg with every placeholder replaced; a missing value raises KeyError."""
    if name not in _cache:
        with open(os.path.join(TEMPLATES, name + ".svg"), encoding="utf-8") as f:
            _cache[name] = string.Template(f.read())
    return _cache[name].substitute(values)
