"""Build-time generator of the game's pictures and sounds.

Every subject module exposes `pictures()` (an iterable of `Picture`) or `clips()` (an iterable of
`Clip`); `catalog.py` lists the modules and the build driver does the rest.
"""
