#!/usr/bin/python3
"""The application icon: candies on a glossy tile, in the sizes desktops use.

From 48 pixels up, four candies of four colours sit on a rose tile (drawn
once at 512 and scaled down); below that, where four would blur together,
the tile carries the one heart (drawn at 96 and scaled down).
"""
import os

import numpy as np
from PIL import Image
from artlib import SS, hexrgb, m_rrect, outlined_body, over_at, down, to_image
from candies import candy_layer

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
NAME = "org.plindor.Plindor.png"


def tile(S):
    """The rounded, bevelled tile the candies sit on."""
    inset = S * 0.06
    mask = m_rrect(S, S, (inset, inset, S - inset, S - inset), S * 0.2)
    return outlined_body(mask, hexrgb("#ff8cc6"), bevel=S * 0.05, outline=S * 0.018,
                         outline_rgb=hexrgb("#b8336f"), shadow_off=(0, S * 0.015),
                         shadow_soft=S * 0.015, shadow_alpha=0.3, spec_amt=0.25, gloss=0.45)


def four_candies(px):
    """The large design, px x px, at SS times its size."""
    S = px * SS
    out = tile(S)
    cell = int(px * 0.36)
    gap = px * 0.02
    left = px / 2 - cell - gap / 2
    top = px / 2 - cell - gap / 2 + px * 0.01
    for i, kind in enumerate((1, 2, 4, 3)):
        c = candy_layer(kind, cell)
        x = int((left + (i % 2) * (cell + gap)) * SS)
        y = int((top + (i // 2) * (cell + gap)) * SS)
        over_at(out, c, x, y)
    return out


def one_candy(px):
    S = px * SS
    out = tile(S)
    cell = int(round(px * 0.7))
    c = candy_layer(1, cell)
    off = int((px - cell) / 2 * SS)
    over_at(out, c, off, off + SS // 2)
    return out


def generate(icons_dir):
    """Writes hicolor/<N>x<N>/apps/org.plindor.Plindor.png below icons_dir."""
    files = []
    big = to_image(down(four_candies(512)))
    small = to_image(down(one_candy(96)))
    for px in SIZES:
        source = big if px >= 48 else small
        img = source if px == source.size[0] else source.resize((px, px), Image.LANCZOS)
        path = os.path.join(icons_dir, f"{px}x{px}", "apps", NAME)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        img.save(path, optimize=True)
        files.append(path)
    return files
