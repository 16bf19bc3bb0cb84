#!/usr/bin/python3
"""The five candies (colour and shape both differ) and the selection ring."""
import numpy as np
from artlib import (SS, hexrgb, m_poly, m_rrect, m_circle, rounden, heart_points, star_points,
                    outlined_body, solid, over, empty, blur, grow, save, smoothstep, grid_xy)

# colour, outline colour, and a word for the shape (documentation only)
CANDIES = {
    1: ("#ff3b5c", "#a10f33", "heart"),
    2: ("#ffb000", "#b35300", "star"),
    3: ("#4cd964", "#1b7a34", "rounded square"),
    4: ("#3aa0ff", "#0b4f9c", "diamond"),
    5: ("#b45cff", "#5b1f99", "triangle"),
}


def candy_mask(kind, size):
    """Shape mask of a candy on a square canvas of size x size pixels."""
    s = size
    c = s / 2
    if kind == 1:
        m = m_poly(s, s, heart_points(c, c + s * 0.02, s * 0.45))
        return rounden(m, s * 0.02)
    if kind == 2:
        m = m_poly(s, s, star_points(c, c + s * 0.04, s * 0.49, s * 0.25))
        return rounden(m, s * 0.035)
    if kind == 3:
        return m_rrect(s, s, (s * 0.1, s * 0.1, s * 0.9, s * 0.9), s * 0.2)
    if kind == 4:
        pts = [(c, s * 0.03), (s * 0.93, c), (c, s * 0.97), (s * 0.07, c)]
        return rounden(m_poly(s, s, pts), s * 0.04)
    if kind == 5:
        pts = [(c, s * 0.06), (s * 0.97, s * 0.88), (s * 0.03, s * 0.88)]
        m = m_poly(s, s, pts)
        return rounden(m, s * 0.06)
    raise ValueError(kind)


def candy_layer(kind, px, with_shadow=True):
    """Finished candy at px x px (returned at SS x scale)."""
    S = px * SS
    inner = int(S * 0.92)
    off = (S - inner) // 2
    m = np.zeros((S, S), np.float32)
    m[off - SS * 2:off - SS * 2 + inner, off:off + inner] = candy_mask(kind, inner)
    rgb, orgb, _ = CANDIES[kind]
    body = outlined_body(m, hexrgb(rgb), bevel=S * 0.07, outline=S * 0.025,
                         outline_rgb=hexrgb(orgb), shadow_off=(0, S * 0.035),
                         shadow_soft=S * 0.03, shadow_alpha=0.35 if with_shadow else 0,
                         spec_amt=0.45, gloss=0.7)
    # a small sparkle dot in the top-left highlight
    ys, xs = np.nonzero(m > 0.5)
    top, left, right = ys.min(), xs.min(), xs.max()
    bh = ys.max() - top
    sx = left + (right - left) * (0.33 if kind != 5 else 0.42)
    sy = top + bh * (0.3 if kind != 5 else 0.45)
    if kind == 1:
        sx, sy = left + (right - left) * 0.27, top + bh * 0.28
    dot = m_circle(S, S, sx, sy, S * 0.035)
    over(body, solid(blur(dot, S * 0.006), np.ones(3, np.float32), 0.95))
    return body


def selection_ring(px=72):
    """A glowing gold ring with a warm edge, readable on light and dark cells."""
    S = px * SS
    x, y = grid_xy(S, S)
    c = S / 2
    d = np.sqrt((x - c) ** 2 + (y - c) ** 2)
    r = S * 0.44
    glow = np.exp(-((d - r) / (S * 0.06)) ** 2)
    edge = smoothstep(0, 1, np.clip(1 - np.abs(d - r) / (S * 0.045), 0, 1))
    core = smoothstep(0, 1, np.clip(1 - np.abs(d - r) / (S * 0.022), 0, 1))
    out = empty(S, S)
    over(out, solid(glow, np.array([1.0, 0.75, 0.2], np.float32), 0.8))
    over(out, solid(edge, np.array([1.0, 0.45, 0.25], np.float32), 1.0))
    over(out, solid(core, np.array([1.0, 0.97, 0.7], np.float32), 1.0))
    for ang in (45, 135, 225, 315):
        a = np.radians(ang)
        sx, sy = c + r * np.cos(a), c + r * np.sin(a)
        dx, dy = x - sx, y - sy
        w = S * 0.01
        cross = np.exp(-(dx / w) ** 2) + np.exp(-(dy / w) ** 2)
        star = np.clip(cross * np.exp(-(dx * dx + dy * dy) / (S * 0.08) ** 2), 0, 1)
        star = np.maximum(star, np.exp(-(dx * dx + dy * dy) / (S * 0.018) ** 2))
        over(out, solid(star, np.ones(3, np.float32), 1.0))
    return out


def sad_candy(px=180):
    """The red heart candy looking sorry: decoration of the level-failed panel."""
    S = px * SS
    out = candy_layer(1, px)
    ink = np.array([0.35, 0.1, 0.2], np.float32)
    cx, cy = S / 2, S * 0.5
    for sx in (-1, 1):
        ex = cx + sx * S * 0.13
        over(out, solid(m_circle(S, S, ex, cy, S * 0.035), ink))
        over(out, solid(m_circle(S, S, ex - S * 0.01, cy - S * 0.012, S * 0.011), np.ones(3, np.float32)))
    # a small frown and one tear
    t = np.linspace(np.radians(200), np.radians(340), 40)
    pts = [(cx + S * 0.07 * np.cos(a), cy + S * 0.17 + S * 0.05 * np.sin(a)) for a in t]
    from icons import thick_path
    over(out, solid(thick_path(S, pts, S * 0.02), ink))
    tear = m_circle(S, S, cx + S * 0.15, cy + S * 0.09, S * 0.03)
    tear = np.maximum(tear, m_poly(S, S, [(cx + S * 0.15, cy + S * 0.02), (cx + S * 0.125, cy + S * 0.08),
                                          (cx + S * 0.175, cy + S * 0.08)]))
    over(out, solid(tear, np.array([0.55, 0.85, 1.0], np.float32), 0.95))
    return out


def generate(img_dir):
    files = []
    for k in CANDIES:
        p = f"{img_dir}/candy_{k}.png"
        save(candy_layer(k, 66), p)
        files.append(p)
    p = f"{img_dir}/candy_select.png"
    save(selection_ring(72), p)
    files.append(p)
    p = f"{img_dir}/result_sad.png"
    save(sad_candy(180), p)
    files.append(p)
    return files
