"""The small copies of pictures that item lists show: a list draws each item's picture into a widget of
a fixed size, so the build rasterises the same source at that size ("list/PATH") and at twice it for
sharp screens ("list@2x/PATH"). The game loads the full picture only when an item is chosen.

Which lists exist, what they show and how large, is read from the scene files: every ItemList with a
picture prefix, its item piece and the widget inside it that shows the picture.
"""

import json
import os

from artgen.resource import Picture

SCENE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))), "assets", "scene")


def _scene_files(scene_dir):
    docs = {}
    for root, _, files in os.walk(scene_dir):
        for name in sorted(files):
            if name.endswith(".json"):
                full = os.path.join(root, name)
                rel = "scene/" + os.path.relpath(full, scene_dir)[:-5].replace(os.sep, "/")
                with open(full, encoding="utf-8") as f:
                    docs[rel] = json.load(f)
    return docs


def _walk(obj, path=""):
    """(path below the walk's start, object) for an object tree, pieces not expanded."""
    yield path, obj
    for child in obj.get("children", []) or []:
        if isinstance(child, dict):
            name = child.get("name", "GameObject")
            yield from _walk(child, f"{path}/{name}" if path else name)


def _item_lists(root):
    for path, obj in _walk(root):
        for comp in obj.get("components", []) or []:
            if isinstance(comp, dict) and comp.get("type") == "ItemList":
                yield path, dict(comp.get("fields", {}))


def _picture_widget_size(docs, item, child):
    doc = docs.get(item)
    if not doc:
        return None
    for path, obj in _walk(doc["objects"][0]):
        if path == (child or ""):
            for comp in obj.get("components", []) or []:
                if comp.get("type") == "UITexture":
                    fields = comp.get("fields", {})
                    return int(fields.get("width", 100)), int(fields.get("height", 100))
    return None


def scene_lists(scene_dir=SCENE):
    """Sorted (picture prefix, width, height) of every item list that shows pictures in a texture."""
    docs = _scene_files(scene_dir)
    found = set()

    def record(fields):
        prefix = fields.get("picture")
        if not prefix:
            return
        size = _picture_widget_size(docs, fields.get("item", ""), fields.get("pictureChild", ""))
        if size:
            found.add((prefix, size[0], size[1]))

    for doc in docs.values():
        for top in doc.get("objects", []):
            for _, fields in _item_lists(top):
                record(fields)
            # A piece copied with overrides of its lists' fields.
            for _, obj in _walk(top):
                piece, overrides = obj.get("piece"), obj.get("set")
                if not piece or not isinstance(overrides, dict) or piece not in docs:
                    continue
                for path, fields in _item_lists(docs[piece]["objects"][0]):
                    for key, value in overrides.items():
                        target, _, rest = key.rpartition(":")
                        if target == path and rest.startswith("ItemList."):
                            fields[rest[len("ItemList."):]] = value
                    record(fields)
    return sorted(found)


def pictures(sources, scene_dir=SCENE):
    """List copies of the SVG-made pictures in `sources` that lists show, where the 2x copy is
    smaller than the picture (a picture as small as that is shown as it is)."""
    lists = scene_lists(scene_dir)
    out, made = [], set()
    for p in sources:
        if p.svg is None:
            continue
        for prefix, w, h in lists:
            rest = p.path[len(prefix):]
            if not p.path.startswith(prefix) or not rest.isdigit() or p.path in made:
                continue
            if p.width * p.height <= 4 * w * h:
                continue
            made.add(p.path)
            out.append(Picture("list/" + p.path, w, h, svg=p.svg, opaque=p.opaque))
            out.append(Picture("list@2x/" + p.path, 2 * w, 2 * h, svg=p.svg, opaque=p.opaque))
    return out
