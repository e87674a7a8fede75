"""What the subject modules hand to the build: pictures (SVG text or exact PNG bytes) and clips."""

from dataclasses import dataclass, field


@dataclass(frozen=True)
class Picture:
    """One picture of the resource tree.

    path: the resource path the game loads, without extension ("shapeBig/3").
    svg: SVG text sized width x height, rasterised by the build; or png: finished PNG bytes.
    opaque: true when every pixel is meant to be opaque (backgrounds, designs); the others must
    keep their corners transparent.
    """

    path: str
    width: int
    height: int
    svg: str = None
    png: bytes = None
    opaque: bool = False


@dataclass(frozen=True)
class Clip:
    """One sound clip: `make()` returns mono float samples in -1..1 at `rate` Hz.

    loop: the clip repeats in the game, so its end must join its start.
    key: text that changes whenever the recipe changes (the build re-synthesises only then).
    """

    path: str
    make: object
    key: str
    rate: int = 22050
    loop: bool = False
    tags: tuple = field(default_factory=tuple)
