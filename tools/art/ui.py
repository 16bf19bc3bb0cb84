#!/usr/bin/python3
"""Buttons, HUD parts, icons and marks."""
import numpy as np
import icons
from artlib import (SS, hexrgb, mix, m_rrect, m_circle, m_ellipse, m_poly, solid, over, empty,
                    outlined_body, glossy, blur, grow, shrink, shadow, save, star_points, rounden,
                    fancy_text, center_on, over_at, smoothstep, grid_xy, vgrad)

WHITE = np.ones(3, np.float32)
INK = hexrgb("#6b3a5b")        # the warm plum used for outlines and dark text
CREAM = hexrgb("#fff7ec")

BUTTON_COLOURS = {
    "orange": ("#ffa51f", "#b4510a"),
    "green": ("#3fd170", "#1a7c3e"),
    "blue": ("#3da5ff", "#1456a8"),
    "pink": ("#ff6fa8", "#a82a62"),
    "purple": ("#a870ff", "#5a2ca8"),
    "red": ("#ff5a5a", "#a11f2a"),
    "teal": ("#2fd0c6", "#0f7d78"),
    "gray": ("#b9b3c4", "#6d667a"),
}


def pill_button(w, h, colour, radius=None):
    S = SS
    W, H = w * S, h * S
    rgb, orgb = BUTTON_COLOURS[colour]
    r = (h * 0.42 if radius is None else radius) * S
    m = m_rrect(W, H, (S * 5, S * 4, W - S * 5, H - S * 9), r)
    return outlined_body(m, hexrgb(rgb), bevel=S * 7, outline=S * 3.5, outline_rgb=hexrgb(orgb),
                         shadow_off=(0, S * 4), shadow_soft=S * 3, shadow_alpha=0.3,
                         gloss=0.55, spec_amt=0.25, spec_pow=20)


def round_button(d, colour, glyph=None, glyph_rgb=WHITE, extra=None):
    """Round glossy button with a white glyph (mask at SS scale) in the middle."""
    S = SS
    D = d * S
    rgb, orgb = BUTTON_COLOURS[colour]
    m = m_circle(D, D, D / 2, D / 2 - S * 2.5, D / 2 - S * 6)
    out = outlined_body(m, hexrgb(rgb), bevel=S * d * 0.07, outline=S * 3, outline_rgb=hexrgb(orgb),
                        shadow_off=(0, S * 3.5), shadow_soft=S * 2.5, shadow_alpha=0.32,
                        gloss=0.5, spec_amt=0.25)
    if glyph is not None:
        g = centred(D, glyph, S * 2)
        over(out, shadow(g, 0, S * 2, S * 1.5, 0.35, rgb=hexrgb(orgb) * 0.6))
        over(out, solid(g, glyph_rgb))
    if extra is not None:
        over(out, extra)
    return out


def centred(D, glyph, lift=0):
    """A D x D mask with the square glyph mask in the middle, raised by lift pixels."""
    g = np.zeros((D, D), np.float32)
    gs = glyph.shape[0]
    o = (D - gs) // 2
    g[o - lift:o - lift + gs, o:o + gs] = glyph
    return g


# ---------------------------------------------------------------- tool faces


def sticker(base, mask):
    """Lays a white-rimmed, shadowed backing for a coloured glyph onto a button."""
    S = SS
    over(base, shadow(mask, 0, S * 2, S * 1.5, 0.4))
    over(base, solid(grow(mask, S * 1.2), WHITE))


def tool_bomb(d=116):
    S = SS
    D = d * S
    gs = int(D * 0.62)
    body, spark = icons.bomb(gs)
    base = round_button(d, "red")
    g, sp = centred(D, body, S * 2), centred(D, spark, S * 2)
    sticker(base, g)
    over(base, glossy(g, hexrgb("#3b3354"), S * 4, gloss=0.35, spec_amt=0.6, saturate=1.0, rim=0.2))
    over(base, solid(grow(sp, S * 1.5), hexrgb("#ff7a00")))
    over(base, solid(sp, hexrgb("#fff27a")))
    return base


def tool_paint(d=116):
    S = SS
    D = d * S
    gs = int(D * 0.64)
    handle, tip = icons.brush(gs)
    base = round_button(d, "purple")
    g, t = centred(D, handle, S * 2), centred(D, tip, S * 2)
    sticker(base, np.maximum(g, t))
    over(base, glossy(g, hexrgb("#ffcf6b"), S * 3, gloss=0.3, spec_amt=0.4, rim=0))
    # rainbow bristles: stripes of the candy colours
    x, y = grid_xy(D, D)
    stripes = ((x + y) / (S * 4.0)).astype(int) % 5
    cols = np.array([hexrgb(c) for c in ("#ff3b5c", "#ffb000", "#4cd964", "#3aa0ff", "#b45cff")])
    field = cols[stripes]
    over(base, np.concatenate([field, t[..., None]], axis=2))
    return base


def tool_rand(d=116):
    gs = int(d * SS * 0.6)
    return round_button(d, "teal", icons.shuffle(gs))


def tool_back(d=116):
    gs = int(d * SS * 0.6)
    return round_button(d, "blue", icons.home(gs))


def tool_pause(d=116):
    gs = int(d * SS * 0.56)
    return round_button(d, "orange", icons.pause(gs))


def close_button(d=72):
    gs = int(d * SS * 0.6)
    return round_button(d, "red", icons.cross(gs, 0.16))


def sound_button(on, d=96):
    gs = int(d * SS * 0.62)
    return round_button(d, "orange" if on else "gray", icons.speaker(gs, on))


def count_bubble(d=46):
    S = SS
    D = d * S
    m = m_circle(D, D, D / 2, D / 2 - S, D / 2 - S * 4)
    return outlined_body(m, hexrgb("#ff4f7b"), bevel=S * 4, outline=S * 2.5, outline_rgb=WHITE,
                         shadow_off=(0, S * 2), shadow_soft=S * 2, shadow_alpha=0.3, gloss=0.5)


def lock_cover(w, h):
    """Translucent grey cover with a padlock, laid over the continue button."""
    S = SS
    W, H = w * S, h * S
    m = m_rrect(W, H, (S * 5, S * 4, W - S * 5, H - S * 9), h * 0.42 * S)
    out = solid(grow(m, S * 3.5), hexrgb("#5d5670"), 0.85)
    over(out, solid(m, hexrgb("#9a93a8"), 0.85))
    gs = int(H * 0.92)
    body, hole = icons.padlock(gs)
    g = np.zeros((H, W), np.float32)
    hm = np.zeros((H, W), np.float32)
    x0, y0 = (W - gs) // 2, (H - gs) // 2 - S * 3
    g[y0:y0 + gs, x0:x0 + gs] = body
    hm[y0:y0 + gs, x0:x0 + gs] = hole
    lock = outlined_body(g, hexrgb("#ffc53d"), bevel=S * 3, outline=S * 2.5, outline_rgb=hexrgb("#8a5300"),
                         shadow_off=(0, S * 2), shadow_soft=S * 2, shadow_alpha=0.35, gloss=0.5)
    over(out, lock)
    over(out, solid(hm, hexrgb("#6b3d00")))
    return out


# ---------------------------------------------------------------- HUD plates and icons


def plate(w, h, fill="#fff7ec", edge="#ff8fb8", alpha=0.95, radius=None, inner_edge=True):
    """Cream rounded plate with a candy-pink rim: backs every HUD value."""
    S = SS
    W, H = w * S, h * S
    r = (h * 0.45 if radius is None else radius) * S
    m = m_rrect(W, H, (S * 4, S * 3, W - S * 4, H - S * 7), r)
    out = empty(W, H)
    over(out, shadow(m, 0, S * 3, S * 3, 0.25))
    over(out, solid(m, hexrgb(edge)))
    inner = shrink(m, S * 4)
    fillc = hexrgb(fill)
    grad = vgrad(H, W, mix(fillc, WHITE, 0.6), fillc * 0.97, 0.1, 0.9)
    over(out, np.concatenate([grad, inner[..., None]], axis=2))
    out[..., 3] *= alpha
    if inner_edge:
        # a faint inner shadow along the top so the plate reads as recessed
        top = np.clip(inner - np.roll(shrink(m, S * 6), S * 2, axis=0), 0, 1)
        over(out, solid(top, hexrgb(edge) * 0.8, 0.25))
    return out


def diamond_icon(d=56):
    S = SS
    D = d * S
    body, lines = icons.gem(D)
    out = outlined_body(body, hexrgb("#38d6ff"), bevel=S * 2, outline=S * 2, outline_rgb=hexrgb("#0b6c9c"),
                        shadow_off=(0, S * 2), shadow_soft=S * 1.5, shadow_alpha=0.3, gloss=0.5,
                        spec_amt=0.3)
    over(out, solid(lines, hexrgb("#e8fbff"), 0.7))
    x, y = grid_xy(D, D)
    sx, sy = D * 0.3, D * 0.3
    dd = (x - sx) ** 2 + (y - sy) ** 2
    over(out, solid(np.exp(-dd / (D * 0.05) ** 2), WHITE, 0.9))
    return out


def icon_bg(d=110):
    S = SS
    D = d * S
    x, y = grid_xy(D, D)
    dist = np.sqrt((x - D / 2) ** 2 + (y - D / 2) ** 2) / (D / 2)
    glow = np.clip(1 - dist, 0, 1) ** 1.5
    out = solid(glow, hexrgb("#fff2a8"), 0.6)
    m = m_circle(D, D, D / 2, D / 2, D * 0.4)
    over(out, solid(grow(m, S * 3), hexrgb("#ffb86b")))
    over(out, glossy(m, hexrgb("#fff4dc"), S * 4, gloss=0.4, spec_amt=0.1, dark=0.2, saturate=1.0))
    return out


def icon_apple(d=90):
    S = SS
    D = d * S
    c = D / 2
    a = m_circle(D, D, c - D * 0.13, c + D * 0.06, D * 0.3)
    b = m_circle(D, D, c + D * 0.13, c + D * 0.06, D * 0.3)
    body = rounden(np.maximum(a, b) * (1 - m_circle(D, D, c, c - D * 0.3, D * 0.07)), S * 2)
    out = outlined_body(body, hexrgb("#ff4040"), bevel=S * 5, outline=S * 2.5, outline_rgb=hexrgb("#8f1020"),
                        shadow_off=(0, S * 2.5), shadow_soft=S * 2, shadow_alpha=0.3, gloss=0.6)
    stem = icons.thick_path(D, [(c, c - D * 0.22), (c + D * 0.04, c - D * 0.38)], D * 0.06)
    over(out, solid(grow(stem, S * 1.5), hexrgb("#5a3312")))
    over(out, solid(stem, hexrgb("#9c6030")))
    leaf = m_ellipse(D, D, (c + D * 0.04, c - D * 0.44, c + D * 0.3, c - D * 0.3))
    over(out, outlined_body(leaf, hexrgb("#5cd65c"), bevel=S * 2, outline=S * 1.5,
                            outline_rgb=hexrgb("#1d6e2a"), shadow_alpha=0, gloss=0.4))
    return out


def icon_box(d=90):
    """A small treasure chest."""
    S = SS
    D = d * S
    lid = m_rrect(D, D, (D * 0.12, D * 0.2, D * 0.88, D * 0.48), D * 0.12)
    body = m_rrect(D, D, (D * 0.12, D * 0.44, D * 0.88, D * 0.84), D * 0.05)
    out = empty(D, D)
    over(out, shadow(np.maximum(lid, body), 0, S * 3, S * 2, 0.3))
    for m, col in ((body, "#c8742b"), (lid, "#e08a38")):
        over(out, outlined_body(m, hexrgb(col), bevel=S * 3, outline=S * 2.5, outline_rgb=hexrgb("#5c2c0c"),
                                shadow_alpha=0, gloss=0.35, spec_amt=0.2))
    band = np.zeros((D, D), np.float32)
    for x0 in (0.24, 0.68):
        band = np.maximum(band, m_rrect(D, D, (D * x0, D * 0.2, D * (x0 + 0.08), D * 0.84), S))
    band *= np.maximum(lid, body)
    over(out, glossy(band, hexrgb("#ffd23f"), S * 1.5, gloss=0.3, spec_amt=0.5))
    clasp = m_rrect(D, D, (D * 0.43, D * 0.4, D * 0.57, D * 0.58), S * 2)
    over(out, outlined_body(clasp, hexrgb("#ffd23f"), bevel=S * 2, outline=S * 1.5,
                            outline_rgb=hexrgb("#7a5200"), shadow_alpha=0, gloss=0.4))
    return out


# ---------------------------------------------------------------- marks for the choice list


def mark_badge(colour, text=None, glyph=None, w=76, h=40):
    S = SS
    W, H = w * S, h * S
    rgb, orgb = BUTTON_COLOURS[colour]
    m = m_rrect(W, H, (S * 3, S * 3, W - S * 3, H - S * 5), H * 0.4)
    out = outlined_body(m, hexrgb(rgb), bevel=S * 3, outline=S * 2, outline_rgb=WHITE,
                        shadow_off=(0, S * 2), shadow_soft=S * 1.5, shadow_alpha=0.3, gloss=0.5)
    if glyph is not None:
        gs = glyph.shape[0]
        center_on(out, solid(glyph, WHITE), W / 2, H / 2 - S)
    if text:
        t = fancy_text(text, H * 0.56, WHITE, hexrgb("#fff1c9"), hexrgb(orgb), S * 1.5, gloss=0)
        center_on(out, t, W / 2, H / 2 - S)
    return out


def mark_hot():
    S = SS
    H = 40 * S
    fl = icons.flame(int(H * 0.7))
    t = fancy_text("HOT", H * 0.5, WHITE, hexrgb("#fff1c9"), hexrgb("#a11f2a"), S * 1.5, gloss=0)
    out = mark_badge("red")
    W = out.shape[1]
    center_on(out, solid(fl, hexrgb("#ffe066")), W * 0.24, H / 2 - S)
    center_on(out, t, W * 0.6, H / 2 - S)
    return out


def mark_lock():
    S = SS
    D = 44 * S
    body, hole = icons.padlock(D)
    out = outlined_body(body, hexrgb("#b9b3c4"), bevel=S * 2.5, outline=S * 2, outline_rgb=hexrgb("#4d4759"),
                        shadow_off=(0, S * 2), shadow_soft=S * 1.5, shadow_alpha=0.3, gloss=0.5)
    over(out, solid(hole, hexrgb("#4d4759")))
    return out


def mark_new():
    return mark_badge("green", "NEW")


def mark_wanjie():
    S = SS
    D = 48 * S
    m = rounden(m_poly(D, D, star_points(D / 2, D / 2, D * 0.47, D * 0.38, 12, -90)), S)
    out = outlined_body(m, hexrgb("#ffc531"), bevel=S * 3, outline=S * 2, outline_rgb=hexrgb("#a05a00"),
                        shadow_off=(0, S * 2), shadow_soft=S * 1.5, shadow_alpha=0.3, gloss=0.45)
    ck = icons.check(int(D * 0.66), 0.15)
    center_on(out, solid(grow(ck, S * 1.5), hexrgb("#a05a00")), D / 2, D / 2 + S)
    center_on(out, solid(ck, WHITE), D / 2, D / 2 + S)
    return out


# ---------------------------------------------------------------- direction pad, loading bar, spinner


def dir_base(d=220):
    S = SS
    D = d * S
    m = m_circle(D, D, D / 2, D / 2, D * 0.46)
    out = empty(D, D)
    over(out, shadow(m, 0, S * 4, S * 4, 0.3))
    over(out, solid(m, hexrgb("#ffffff"), 0.45))
    ring = np.clip(m - shrink(m, S * 8), 0, 1)
    over(out, solid(ring, hexrgb("#ff8fb8"), 0.9))
    for ang in (0, 90, 180, 270):
        a = np.radians(ang)
        cx, cy = D / 2 + np.cos(a) * D * 0.33, D / 2 + np.sin(a) * D * 0.33
        pts = []
        for da, r in ((0, 0.09), (140, 0.07), (-140, 0.07)):
            b = a + np.radians(da)
            pts.append((cx + np.cos(b) * D * r, cy + np.sin(b) * D * r))
        tri = rounden(m_poly(D, D, pts), S * 1.5)
        over(out, solid(tri, hexrgb("#ff6fa8"), 0.9))
    return out


def dir_knob(d=96):
    S = SS
    D = d * S
    m = m_circle(D, D, D / 2, D / 2 - S * 2, D / 2 - S * 6)
    return outlined_body(m, hexrgb("#ff6fa8"), bevel=S * 8, outline=S * 3, outline_rgb=WHITE,
                         shadow_off=(0, S * 3), shadow_soft=S * 3, shadow_alpha=0.35, gloss=0.6)


def loadbar_bg(w=520, h=46):
    return plate(w, h, fill="#f3dcea", edge="#ffffff", alpha=0.92)


def loadbar_fill(w=500, h=28):
    S = SS
    W, H = w * S, h * S
    m = m_rrect(W, H, (0, 0, W - 1, H - 1), H * 0.48)
    out = glossy(m, hexrgb("#ff5c9d"), S * 3, gloss=0.55, spec_amt=0.2)
    x, y = grid_xy(W, H)
    stripes = (((x + y) / (S * 9.0)).astype(int) % 2).astype(np.float32)
    over(out, solid(stripes * m * 0.9, hexrgb("#ffffff"), 0.18))
    return out


def busy_spinner(d=120):
    S = SS
    D = d * S
    out = empty(D, D)
    n = 10
    for i in range(n):
        a = np.radians(-90 + i * 360 / n)
        cx, cy = D / 2 + np.cos(a) * D * 0.36, D / 2 + np.sin(a) * D * 0.36
        r = D * (0.05 + 0.045 * i / (n - 1))
        m = m_circle(D, D, cx, cy, r)
        cols = ("#ff3b5c", "#ffb000", "#4cd964", "#3aa0ff", "#b45cff")
        over(out, glossy(m, hexrgb(cols[i % 5]), S * 2, gloss=0.4, spec_amt=0.3))
        out[..., 3] = np.where(m > 0, np.maximum(out[..., 3] * (0.25 + 0.75 * i / (n - 1)), 0), out[..., 3])
    return out


def generate(img_dir):
    out = {}
    def put(name, layer):
        p = f"{img_dir}/{name}"
        save(layer, p)
        out[name] = p

    for c in ("orange", "green", "blue", "pink"):
        put(f"btn_large_{c}.png", pill_button(320, 104, c))
    for c in ("orange", "green", "blue"):
        put(f"btn_small_{c}.png", pill_button(200, 80, c))
    put("btn_close.png", close_button())
    put("btn_lock_cover.png", lock_cover(320, 104))
    put("btn_sound_on.png", sound_button(True))
    put("btn_sound_off.png", sound_button(False))
    put("btn_bomb.png", tool_bomb())
    put("btn_paint.png", tool_paint())
    put("btn_rand.png", tool_rand())
    put("btn_back.png", tool_back())
    put("btn_pause.png", tool_pause())
    put("hud_count_bubble.png", count_bubble())
    put("hud_plate.png", plate(220, 64))
    put("hud_plate_score.png", plate(340, 104, edge="#ff6fa8"))
    put("icon_diamond.png", diamond_icon())
    put("icon_bg.png", icon_bg())
    put("icon_apple.png", icon_apple())
    put("icon_box.png", icon_box())
    put("mark_hot.png", mark_hot())
    put("mark_lock.png", mark_lock())
    put("mark_new.png", mark_new())
    put("mark_wanjie.png", mark_wanjie())
    put("dir_base.png", dir_base())
    put("dir_knob.png", dir_knob())
    put("loadbar_bg.png", loadbar_bg())
    put("loadbar_fill.png", loadbar_fill())
    put("busy_spinner.png", busy_spinner())
    return list(out.values())
