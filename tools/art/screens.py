#!/usr/bin/python3
"""Full-screen backdrops (720 x 1280), board tiles, particle textures, digits."""
import numpy as np
import candies
import panels
from artlib import (SS, hexrgb, mix, m_rrect, m_circle, m_ellipse, m_poly, solid, over, empty,
                    outlined_body, glossy, blur, grow, shrink, shadow, save, rounden, fancy_text,
                    plain_text, center_on, over_at, smoothstep, grid_xy, vgrad, down)
from ui import WHITE

W, H = 720, 1280


def sky(stops):
    """Vertical gradient through (fraction, colour) stops, full screen, opaque."""
    t = np.linspace(0, 1, H, dtype=np.float32)
    fr = np.array([s[0] for s in stops], np.float32)
    cols = np.array([hexrgb(s[1]) for s in stops], np.float32)
    rgb = np.stack([np.interp(t, fr, cols[:, i]) for i in range(3)], axis=1)
    out = np.empty((H, W, 4), np.float32)
    out[..., :3] = rgb[:, None, :]
    out[..., 3] = 1
    return out


def bokeh(dst, rng, n, y0, y1, colours, rmin=8, rmax=56, amin=0.08, amax=0.3):
    x, y = grid_xy(W, H)
    for _ in range(n):
        cx, cy = rng.uniform(0, W), rng.uniform(y0, y1)
        r = rng.uniform(rmin, rmax)
        a = rng.uniform(amin, amax)
        col = hexrgb(colours[rng.integers(len(colours))])
        x0, x1 = int(max(0, cx - r - 3)), int(min(W, cx + r + 3))
        yy0, yy1 = int(max(0, cy - r - 3)), int(min(H, cy + r + 3))
        if x1 <= x0 or yy1 <= yy0:
            continue
        d = np.sqrt((x[yy0:yy1, x0:x1] - cx) ** 2 + (y[yy0:yy1, x0:x1] - cy) ** 2)
        disc = np.clip(r - d, 0, 1.5) / 1.5
        rim = np.exp(-((d - r * 0.9) / (r * 0.12 + 1)) ** 2) * 0.5
        m = np.clip(disc * (0.7 + rim), 0, 1)
        over(dst[yy0:yy1, x0:x1], solid(m, col, a))


def stars(dst, rng, n, y0, y1, amax=0.9):
    x, y = grid_xy(W, H)
    for _ in range(n):
        cx, cy = rng.uniform(0, W), rng.uniform(y0, y1)
        s = rng.uniform(0.8, 2.6)
        a = rng.uniform(0.3, amax)
        x0, x1 = int(max(0, cx - 12)), int(min(W, cx + 12))
        yy0, yy1 = int(max(0, cy - 12)), int(min(H, cy + 12))
        dx, dy = x[yy0:yy1, x0:x1] - cx, y[yy0:yy1, x0:x1] - cy
        core = np.exp(-(dx * dx + dy * dy) / (s * s))
        cross = (np.exp(-(dx / 0.7) ** 2) * np.exp(-np.abs(dy) / (s * 2.5)) +
                 np.exp(-(dy / 0.7) ** 2) * np.exp(-np.abs(dx) / (s * 2.5))) * (s > 1.8)
        over(dst[yy0:yy1, x0:x1], solid(np.clip(core + cross * 0.6, 0, 1), WHITE, a))


def hills(dst, rng, base_y, amp, colour, edge, seed_phase, waves=2.0):
    x = np.arange(W, dtype=np.float32)
    ph = seed_phase
    top = base_y - amp * (0.6 * np.sin(x / W * np.pi * waves + ph) + 0.4 * np.sin(x / W * np.pi * waves * 2.3 + ph * 1.7))
    yy = np.arange(H, dtype=np.float32)[:, None]
    m = np.clip(yy - top[None, :] + 0.5, 0, 1)
    shade = vgrad(H, W, mix(hexrgb(colour), WHITE, 0.25), hexrgb(colour))
    layer = np.concatenate([shade, m[..., None]], axis=2)
    over(dst, solid(np.clip(yy - top[None, :] + 6, 0, 1) * (1 - m), hexrgb(edge), 0.9))
    over(dst, layer)
    # a light rim on the crest
    rim = np.clip(1 - np.abs(yy - top[None, :] - 5) / 3, 0, 1)
    over(dst, solid(rim, WHITE, 0.35))
    return top


def lollipop(size, c1, c2, seed=0):
    """Swirl lollipop on a stick (layer at SS scale)."""
    S = SS
    D = size * S
    Ht = int(D * 1.9)
    out = empty(D, Ht)
    r = D * 0.46
    cx, cy = D / 2, D / 2
    stick = m_rrect(D, Ht, (cx - D * 0.045, cy, cx + D * 0.045, Ht - S * 2), D * 0.04)
    over(out, glossy(stick, hexrgb("#fff6ee"), S * 2, gloss=0.2, spec_amt=0.4, saturate=1.0))
    x, y = grid_xy(D, Ht)
    dx, dy = x - cx, y - cy
    d = np.sqrt(dx * dx + dy * dy)
    th = np.arctan2(dy, dx)
    swirl = ((th / (2 * np.pi) + d / (r * 0.55)) * 2) % 1.0
    stripe = smoothstep(0.42, 0.5, swirl) * (1 - smoothstep(0.92, 1.0, swirl))
    disc = np.clip(r - d, 0, 1)
    col = mix(hexrgb(c1)[None, None, :], hexrgb(c2)[None, None, :], stripe[..., None])
    body = glossy(disc, hexrgb(c1), S * 6, gloss=0.55, spec_amt=0.35)
    body[..., :3] = body[..., :3] * 0.45 + col * 0.55 * (body[..., :3].mean(axis=2, keepdims=True) / 0.75)
    over(out, solid(grow(disc, S * 2.5), hexrgb(c1) * 0.55))
    over(out, body)
    return out


def gumdrop(size, colour):
    S = SS
    D = size * S
    m = m_ellipse(D, D, (D * 0.08, D * 0.12, D * 0.92, D * 1.5)) * (np.arange(D)[:, None] < D * 0.88)
    m = rounden(m, S * 2)
    return outlined_body(m, hexrgb(colour), bevel=S * 5, outline=S * 2.5, shadow_off=(0, S * 3),
                         shadow_soft=S * 3, shadow_alpha=0.25, gloss=0.55)


def place(dst, layer, cx, cy, factor=SS):
    small = down(layer, factor)
    center_on(dst, small, cx, cy)


def candy_garden(dst, rng, ground_y, palette):
    """Lollipops and gumdrops standing on the front hill."""
    pops = [(60, 0.08), (46, 0.9), (38, 0.24), (52, 0.72)]
    for i, (size, fx) in enumerate(pops):
        c1, c2 = palette[i % len(palette)]
        l = lollipop(size, c1, c2)
        x = fx * W
        place(dst, l, x, ground_y[int(x)] - size * 0.95 + 20)
    cols = ["#ff6fa8", "#ffb000", "#4cd964", "#3aa0ff", "#b45cff"]
    for i in range(7):
        x = rng.uniform(20, W - 20)
        g = gumdrop(int(rng.uniform(26, 40)), cols[i % 5])
        place(dst, g, x, ground_y[int(x)] + rng.uniform(14, 40))


def title_block(dst, cx, cy, subtitle, ribbon_accent="pink", title_px=128):
    t = panels.title_word("Plindor", title_px)
    place(dst, t, cx, cy)
    rib = panels.ribbon(460, 96, ribbon_accent)
    place(dst, rib, cx, cy + title_px * 0.95)
    sub = fancy_text(subtitle, 40 * SS, WHITE, hexrgb("#fff0c0"), hexrgb("#8a2c5c"), SS * 3, gloss=0)
    place(dst, sub, cx, cy + title_px * 0.95 - 7)


def floating_candies(dst, rng, spots):
    for k, x, y, px, rot in spots:
        c = candies.candy_layer(k, px)
        place(dst, c, x, y)


SWEET = [("#ff6fa8", "#ffffff"), ("#ffb000", "#fff6d8"), ("#3aa0ff", "#ffffff"), ("#b45cff", "#f6e8ff")]


def play_bg():
    rng = np.random.default_rng(101)
    out = sky([(0, "#a9dcff"), (0.3, "#d6e4ff"), (0.62, "#ffd9ec"), (1, "#ffeede")])
    bokeh(out, rng, 45, 0, H, ["#ffffff", "#fff3b0", "#ffc6e0", "#d0f0ff"], amin=0.08, amax=0.28)
    # soft glow where the board sits (screen rows 410..1130 from the top)
    x, y = grid_xy(W, H)
    glow = np.exp(-((y - 770) / 420) ** 2)
    over(out, solid(glow, WHITE, 0.25))
    ground = hills(out, rng, 1190, 24, "#ffc2dc", "#f29ac0", 0.7)
    hills(out, rng, 1236, 16, "#ffe2a8", "#f5c46e", 2.1, waves=3)
    # a candy-striped awning edge behind the HUD
    awn = np.zeros((H, W), np.float32)
    scallop = 40
    for i in range(W // scallop + 1):
        awn = np.maximum(awn, m_circle(W, H, i * scallop + scallop / 2, 52, scallop / 2))
    awn = np.maximum(awn, (y < 52).astype(np.float32))
    stripes = (((x // scallop).astype(int) % 2) == 0)
    col = np.where(stripes[..., None], hexrgb("#ff7fb0")[None, None, :], hexrgb("#ffffff")[None, None, :])
    over(out, shadow(awn, 0, 6, 5, 0.2))
    over(out, np.concatenate([col, awn[..., None]], axis=2))
    over(out, solid(np.clip(awn - np.roll(awn, -4, axis=0), 0, 1), hexrgb("#c23d78"), 0.5))
    return out


def menu_sky(top, mid, low, bottom):
    return sky([(0, top), (0.3, mid), (0.55, low), (1, bottom)])


def main_menu_bg():
    rng = np.random.default_rng(202)
    out = menu_sky("#2c2466", "#7b57c9", "#ff9ec7", "#fff1de")
    stars(out, rng, 70, 0, 520)
    bokeh(out, rng, 30, 300, H, ["#ffffff", "#fff3b0", "#ffc6e0"], amin=0.06, amax=0.22)
    back = hills(out, rng, 980, 50, "#ffb5d6", "#ef8ab8", 0.3)
    front = hills(out, rng, 1090, 36, "#fff0c8", "#f0c27a", 1.9, waves=2.6)
    candy_garden(out, rng, front, SWEET)
    floating_candies(out, rng, [(1, 70, 600, 84, 0), (4, 655, 560, 80, 0), (2, 640, 840, 72, 0),
                                (3, 80, 860, 68, 0), (5, 560, 980, 56, 0)])
    title_block(out, 360, 330, "甜蜜糖果消消乐")
    return out


def loadres_bg(edition):
    if edition == "sv":
        rng = np.random.default_rng(404)
        out = menu_sky("#1f5c73", "#4fc2c9", "#bff5e6", "#fffbe8")
        subtitle, accent = "缤纷糖果屋", "teal"
        hill = ("#a8f0d8", "#67c9a8", "#fff3c8", "#f0c27a")
    elif edition == "kulmet":
        rng = np.random.default_rng(505)
        out = menu_sky("#141238", "#3d2f8a", "#9a6ad6", "#f5d6ff")
        subtitle, accent = "星夜糖果派对", "violet"
        hill = ("#c6a8ff", "#9270e0", "#ffd6f0", "#e8a0cf")
    else:
        rng = np.random.default_rng(303)
        out = menu_sky("#2c2466", "#7b57c9", "#ff9ec7", "#fff1de")
        subtitle, accent = "甜蜜糖果消消乐", "pink"
        hill = ("#ffb5d6", "#ef8ab8", "#fff0c8", "#f0c27a")
    stars(out, rng, 90 if edition == "kulmet" else 60, 0, 560)
    if edition == "kulmet":
        moon = m_circle(W, H, 560, 170, 62) * (1 - m_circle(W, H, 590, 150, 56))
        over(out, solid(blur(m_circle(W, H, 560, 170, 90), 30), hexrgb("#fff5c0"), 0.35))
        over(out, solid(moon, hexrgb("#fff5c8")))
    bokeh(out, rng, 36, 300, H, ["#ffffff", "#fff3b0", "#ffd6ec"], amin=0.06, amax=0.24)
    hills(out, rng, 1010, 48, hill[0], hill[1], 0.9)
    front = hills(out, rng, 1120, 32, hill[2], hill[3], 2.6, waves=2.4)
    candy_garden(out, rng, front, SWEET)
    floating_candies(out, rng, [(1, 110, 700, 96, 0), (2, 610, 680, 92, 0), (3, 190, 880, 76, 0),
                                (4, 540, 890, 80, 0), (5, 360, 790, 68, 0)])
    title_block(out, 360, 420, subtitle, accent)
    return out


# ---------------------------------------------------------------- board tiles


def board_tiles():
    """Two soft cells (tile ids 1 and 2), 72 x 72 each, side by side."""
    S = SS
    T = 72 * S
    out = empty(2 * T, T)
    for i, (fill, edge, a) in enumerate((("#fffaf4", "#ffd0e2", 0.62), ("#ffe8f2", "#ffc0d8", 0.62))):
        m = m_rrect(T, T, (S * 3, S * 3, T - S * 3, T - S * 3), S * 14)
        cell = empty(T, T)
        over(cell, solid(m, hexrgb(edge), a))
        inner = shrink(m, S * 3)
        grad = vgrad(T, T, mix(hexrgb(fill), WHITE, 0.5), hexrgb(fill))
        over(cell, np.concatenate([grad, (inner * a)[..., None]], axis=2))
        over_at(out, cell, i * T, 0)
    return out


def tag_tile():
    S = SS
    T = 72 * S
    m = m_rrect(T, T, (S * 20, S * 20, T - S * 20, T - S * 20), S * 8)
    return solid(m, hexrgb("#7fd0ff"), 0.5)


# ---------------------------------------------------------------- particle textures and digits


def particle_spark(d=64):
    x, y = grid_xy(d * SS, d * SS)
    c = d * SS / 2
    r2 = ((x - c) ** 2 + (y - c) ** 2) / (c * c)
    m = np.clip(np.exp(-r2 * 4.5) - np.exp(-4.5), 0, 1) / (1 - np.exp(-4.5))
    return solid(m, WHITE)


def particle_star(d=64):
    """A plump white five-point star with a soft glow (tinted by the effect)."""
    from artlib import star_points
    D = d * SS
    star = rounden(m_poly(D, D, star_points(D / 2, D / 2 + D * 0.03, D * 0.4, D * 0.19)), D * 0.02)
    out = solid(blur(star, D * 0.06), WHITE, 0.6)
    over(out, solid(star, WHITE))
    return out


def digits(w=36, h=50):
    S = SS
    out = empty(10 * w * S, h * S)
    for i in range(10):
        t = fancy_text(str(i), h * S * 0.86, hexrgb("#fffbe0"), hexrgb("#ffc21a"), hexrgb("#8a2c5c"),
                       S * 3.2, shadow_px=0, gloss=0.35)
        center_on(out, t, (i + 0.5) * w * S, h * S / 2)
    return out


def generate(img_dir, map_dir):
    files = []

    def put(d, name, layer, factor=SS, opaque=False):
        p = f"{d}/{name}"
        save(layer, p, factor, opaque)
        files.append(p)

    put(img_dir, "play_bg.png", play_bg(), 1, True)
    put(img_dir, "main_menu_bg.png", main_menu_bg(), 1, True)
    put(img_dir, "loadres_bg.png", loadres_bg("default"), 1, True)
    put(img_dir, "loadres_bg_sv.png", loadres_bg("sv"), 1, True)
    put(img_dir, "loadres_bg_kulmet.png", loadres_bg("kulmet"), 1, True)
    put(map_dir, "board_tiles.png", board_tiles())
    put(map_dir, "tag_tiles.png", tag_tile())
    put(img_dir, "particle_spark.png", particle_spark())
    put(img_dir, "particle_star.png", particle_star())
    put(img_dir, "num_score.png", digits())
    return files
