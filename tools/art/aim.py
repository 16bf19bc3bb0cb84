#!/usr/bin/python3
"""Marks of a desktop player's aim: the outline round the group under the
pointer (a dark rim and a light core, drawn as two layers so joins stay
clean), the glow under its candies, and the keyboard's focus ring."""
import numpy as np
from artlib import SS, hexrgb, m_rrect, empty, solid, over, blur, save

CELL = 72        # a board cell, in units (= pixels at scale 1)
RIM = 12         # width of the outline's dark rim
CORE = 6         # width of its light core
RIM_RGB = hexrgb("#3a1450")
CORE_RGB = hexrgb("#fff7c2")
GLOW_RGB = hexrgb("#ffd23f")
FOCUS_RGB = hexrgb("#37d6ff")


def stroke(width, rgb, glow=0.0):
    """One side of a cell: a line with round ends from corner to corner.

    The picture is CELL + RIM long and RIM high; the line runs between the
    centres of its round ends, which sit on the cell's corners.
    """
    w, h = (CELL + RIM) * SS, RIM * SS
    r = width * SS / 2
    cy = h / 2
    mask = m_rrect(w, h, (h / 2 - r, cy - r, w - h / 2 + r, cy + r), r)
    out = empty(w, h)
    if glow > 0:
        over(out, solid(blur(mask, SS * 1.5), rgb, glow))
    over(out, solid(mask, rgb))
    return out


def cell_glow():
    """A warm soft square under a candy of the group."""
    S = CELL * SS
    body = m_rrect(S, S, (S * 0.08, S * 0.08, S * 0.92, S * 0.92), S * 0.2)
    out = empty(S, S)
    over(out, solid(blur(body, S * 0.05), GLOW_RGB, 0.75))
    return out


def focus_ring(px=88, radius=34):
    """A rounded frame: a cyan glow outside, a dark edge, a thick white band
    and a thin dark line inside; shown sliced (corners kept, sides
    stretched) round anything, so it reads on light and dark alike."""
    S = px * SS
    R = radius * SS

    def frame(inset, width):
        outer = m_rrect(S, S, (inset, inset, S - inset, S - inset), R - inset)
        i2 = inset + width
        inner = m_rrect(S, S, (i2, i2, S - i2, S - i2), max(1, R - i2))
        return np.clip(outer - inner, 0, 1)

    out = empty(S, S)
    over(out, solid(blur(frame(4 * SS, 12 * SS), SS * 3), FOCUS_RGB, 1.0))
    over(out, solid(frame(7 * SS, 11 * SS), hexrgb("#1d1340")))
    over(out, solid(frame(9 * SS, 6 * SS), np.ones(3, np.float32)))
    return out


def generate(img_dir):
    files = []
    for name, layer in (("aim_edge_rim.png", stroke(RIM, RIM_RGB, glow=0.0)),
                        ("aim_edge_core.png", stroke(CORE, CORE_RGB)),
                        ("aim_glow.png", cell_glow()),
                        ("focus_ring.png", focus_ring())):
        p = f"{img_dir}/{name}"
        save(layer, p)
        files.append(p)
    return files
