#!/usr/bin/python3
"""Drawing helpers shared by every picture generator.

Everything is drawn as float arrays (numpy, values 0..1) at SS times the final
size and box-filtered down at the end, which gives clean anti-aliased edges.
Layers are straight-alpha RGBA arrays of shape (h, w, 4).
"""
import os
import struct
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SS = 4  # supersampling factor for small pictures

# ---------------------------------------------------------------- basics


def hexrgb(h):
    h = h.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], np.float32)


def mix(a, b, t):
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def empty(w, h):
    return np.zeros((h, w, 4), np.float32)


def solid(mask, rgb, alpha=1.0):
    """Layer of one colour (or an (h, w, 3) colour field) shaped by a mask."""
    h, w = mask.shape
    out = np.empty((h, w, 4), np.float32)
    out[..., :3] = rgb
    out[..., 3] = mask * alpha
    return out


def over(dst, src):
    """Porter-Duff 'over' of straight-alpha layers, in place on dst."""
    sa = src[..., 3:4]
    da = dst[..., 3:4]
    oa = sa + da * (1 - sa)
    safe = np.where(oa > 1e-6, oa, 1)
    dst[..., :3] = (src[..., :3] * sa + dst[..., :3] * da * (1 - sa)) / safe
    dst[..., 3:4] = oa
    return dst


def over_at(dst, src, x, y):
    """Composite src onto dst with its top-left corner at (x, y); clipped."""
    H, W = dst.shape[:2]
    h, w = src.shape[:2]
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(W, x + w), min(H, y + h)
    if x1 <= x0 or y1 <= y0:
        return dst
    over(dst[y0:y1, x0:x1], src[y0 - y:y1 - y, x0 - x:x1 - x])
    return dst


def stack(*layers):
    out = layers[0].copy()
    for l in layers[1:]:
        over(out, l)
    return out


def down(layer, factor=SS):
    """Downsample by an integer factor with premultiplied box filtering."""
    if factor == 1:
        return layer
    h, w = layer.shape[:2]
    h2, w2 = h // factor, w // factor
    l = layer[:h2 * factor, :w2 * factor]
    pm = l.copy()
    pm[..., :3] *= pm[..., 3:4]
    pm = pm.reshape(h2, factor, w2, factor, 4).mean(axis=(1, 3))
    a = pm[..., 3:4]
    pm[..., :3] = np.where(a > 1e-6, pm[..., :3] / np.maximum(a, 1e-6), 0)
    return pm


def to_image(layer):
    arr = np.clip(layer, 0, 1)
    # keep the colour of fully transparent pixels black so PNGs compress well
    arr = arr.copy()
    arr[arr[..., 3] < 1 / 255.0] = 0
    return Image.fromarray((arr * 255 + 0.5).astype(np.uint8), "RGBA")


def save_unfiltered_rgb(img, path):
    """A PNG whose rows carry no filter: it decodes about twice as fast as
    one with the adaptive filters (undoing them costs more than inflating),
    for a fifth more bytes. The game decodes its loading screen's backdrop
    before the first frame can show."""
    w, h = img.size
    raw = np.asarray(img, np.uint8).reshape(h, w * 3)
    rows = np.hstack([np.zeros((h, 1), np.uint8), raw]).tobytes()

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)  # 8-bit RGB
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def save(layer, path, factor=SS, opaque=False):
    img = to_image(down(layer, factor))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if opaque:
        img = img.convert("RGB")
        save_unfiltered_rgb(img, path)
    else:
        img.save(path, optimize=True)
    return img


# ---------------------------------------------------------------- blur and morphology


def _box1(a, r, axis):
    if r < 1:
        return a
    n = a.shape[axis]
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis, dtype=np.float64)
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * r + 1)).astype(np.float32)


def blur(a, sigma):
    """Gaussian-like blur (three box passes) of a 2-D array."""
    if sigma <= 0:
        return a.astype(np.float32)
    r = max(1, int(round(sigma * 0.87)))  # 3 boxes of radius r ~ gaussian sigma
    out = a.astype(np.float32)
    for _ in range(3):
        out = _box1(out, r, 0)
        out = _box1(out, r, 1)
    return out


def padded(mask, p):
    return np.pad(mask, p)


def grow(mask, r):
    """Dilate a soft mask by about r pixels (blur and re-threshold)."""
    if r <= 0:
        return mask
    return smoothstep(0.02, 0.5, blur(mask, r * 0.7))


def shrink(mask, r):
    if r <= 0:
        return mask
    return smoothstep(0.5, 0.98, blur(mask, r * 0.7))


def rounden(mask, r):
    """Round off corners of a hard mask."""
    return smoothstep(0.35, 0.65, blur(mask, r))


# ---------------------------------------------------------------- shapes


def _draw(w, h, fn):
    img = Image.new("L", (w, h), 0)
    fn(ImageDraw.Draw(img))
    return np.asarray(img, np.float32) / 255.0


def m_rrect(w, h, box, r):
    return _draw(w, h, lambda d: d.rounded_rectangle(box, radius=r, fill=255))


def m_ellipse(w, h, box):
    return _draw(w, h, lambda d: d.ellipse(box, fill=255))


def m_poly(w, h, pts):
    return _draw(w, h, lambda d: d.polygon([tuple(p) for p in pts], fill=255))


def m_circle(w, h, cx, cy, r):
    return m_ellipse(w, h, (cx - r, cy - r, cx + r, cy + r))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        ang = np.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * np.cos(ang), cy + r * np.sin(ang)))
    return pts


def heart_points(cx, cy, s, n=200):
    t = np.linspace(0, 2 * np.pi, n, endpoint=False)
    x = 16 * np.sin(t) ** 3
    y = 13 * np.cos(t) - 5 * np.cos(2 * t) - 2 * np.cos(3 * t) - np.cos(4 * t)
    return [(cx + s * xx / 17.0, cy - s * yy / 17.0 - s * 0.05) for xx, yy in zip(x, y)]


def grid_xy(w, h):
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return x, y


# ---------------------------------------------------------------- shading


def vgrad(h, w, top, bottom, y0=0.0, y1=1.0):
    """(h, w, 3) vertical colour gradient between fractions y0 and y1 of the height."""
    t = np.linspace(0, 1, h, dtype=np.float32)
    t = np.clip((t - y0) / max(1e-6, (y1 - y0)), 0, 1)[:, None, None]
    col = top[None, None, :] * (1 - t) + bottom[None, None, :] * t
    return np.broadcast_to(col, (h, w, 3)).copy()


def glossy(mask, rgb, bevel, light=(-0.45, -0.7, 0.55), spec_pow=28.0, spec_amt=0.55,
           dark=0.5, gloss=0.55, gloss_box=None, top_tint=None, saturate=1.2, rim=0.3):
    """Glossy, bevelled body of a mask: lit from the top left, with a wet highlight.

    bevel is the width of the rounded rim in pixels; gloss_box is the ellipse
    (x0, y0, x1, y1) of the soft reflection, by default over the upper part.
    """
    h, w = mask.shape
    height = blur(mask, bevel)
    gy, gx = np.gradient(height)
    k = bevel * 1.6
    nx, ny, nz = -gx * k, -gy * k, np.ones_like(height)
    inv = 1.0 / np.sqrt(nx * nx + ny * ny + nz * nz)
    nx, ny, nz = nx * inv, ny * inv, nz * inv
    L = np.array(light, np.float32)
    L /= np.linalg.norm(L)
    diff = np.clip(nx * L[0] + ny * L[1] + nz * L[2], 0, 1)
    Hv = L + np.array([0, 0, 1], np.float32)
    Hv /= np.linalg.norm(Hv)
    specular = np.clip(nx * Hv[0] + ny * Hv[1] + nz * Hv[2], 0, 1) ** spec_pow

    ys = np.nonzero(mask.max(axis=1) > 0.5)[0]
    xs = np.nonzero(mask.max(axis=0) > 0.5)[0]
    if len(ys) == 0:
        return empty(w, h)
    top, bot = ys[0], ys[-1]
    left, right = xs[0], xs[-1]
    t = np.clip((np.arange(h, dtype=np.float32) - top) / max(1, bot - top), 0, 1)[:, None]
    base = np.asarray(rgb, np.float32)
    hi = mix(base, np.ones(3, np.float32), 0.22) if top_tint is None else top_tint
    lo = base * (1 - dark * 0.5)
    field = hi[None, None, :] * (1 - t[..., None]) + lo[None, None, :] * t[..., None]
    shade = 0.74 + 0.36 * diff
    col = field * shade[..., None]
    lum = col.mean(axis=2, keepdims=True)
    col = lum + (col - lum) * saturate
    col = col + specular[..., None] * spec_amt
    out = np.empty((h, w, 4), np.float32)
    out[..., :3] = np.clip(col, 0, 1)
    out[..., 3] = mask

    if rim > 0:
        band = shrink(mask, bevel * 0.25) - shrink(mask, bevel * 0.9)
        yy = np.arange(h, dtype=np.float32)[:, None]
        lower = np.clip((yy - (top + (bot - top) * 0.45)) / max(1, (bot - top) * 0.55), 0, 1)
        over(out, solid(np.clip(band, 0, 1) * lower, mix(base, np.ones(3, np.float32), 0.6), rim))
    if gloss > 0:
        if gloss_box is None:
            bw, bh = right - left, bot - top
            gloss_box = (left + bw * 0.16, top + bh * 0.05, right - bw * 0.16, top + bh * 0.52)
        x0, y0, x1, y1 = gloss_box
        gm = m_ellipse(w, h, (x0, y0, x1, y1))
        gm = blur(gm, bevel * 0.18) * shrink(mask, bevel * 0.3)
        yy = np.arange(h, dtype=np.float32)[:, None]
        fade = 0.25 + 0.75 * np.clip(1 - (yy - y0) / max(1, (y1 - y0)), 0, 1) ** 1.6
        over(out, solid(gm * fade * out[..., 3], np.ones(3, np.float32), gloss))
    return out


def shadow(mask, dx, dy, soft, alpha=0.3, rgb=(0.15, 0.1, 0.2)):
    m = np.roll(np.roll(mask, int(dy), axis=0), int(dx), axis=1)
    return solid(blur(m, soft), np.array(rgb, np.float32), alpha)


def outlined_body(mask, rgb, bevel, outline, outline_rgb=None, shadow_off=(0, 6),
                  shadow_soft=8, shadow_alpha=0.28, **kw):
    """Shadow + outline + glossy body: the house style for every solid object."""
    rgb = np.asarray(rgb, np.float32)
    if outline_rgb is None:
        outline_rgb = rgb * 0.55
    om = grow(mask, outline)
    layers = []
    if shadow_alpha > 0:
        layers.append(shadow(om, shadow_off[0], shadow_off[1], shadow_soft, shadow_alpha))
    layers.append(solid(om, np.asarray(outline_rgb, np.float32)))
    layers.append(glossy(mask, rgb, bevel, **kw))
    out = empty(mask.shape[1], mask.shape[0])
    for l in layers:
        over(out, l)
    return out


# ---------------------------------------------------------------- text


_font_cache = {}


def font(px):
    px = int(round(px))
    if px not in _font_cache:
        _font_cache[px] = ImageFont.truetype(FONT, px, index=0)
    return _font_cache[px]


def text_masks(text, px, strokes=(0,)):
    """Masks of one text line on a shared canvas: one per stroke width.

    Stroke 0 is the plain glyph body; a wider stroke is the glyph grown by
    that many pixels. The canvas is cropped to the widest stroke plus a margin.
    """
    f = font(px)
    strokes = [int(round(s)) for s in strokes]
    big = max(strokes)
    l, t, r, b = f.getbbox(text, stroke_width=big)
    pad = big + 4
    w, h = r - l + 2 * pad, b - t + 2 * pad
    out = []
    for s in strokes:
        img = Image.new("L", (w, h), 0)
        d = ImageDraw.Draw(img)
        if s:
            d.text((pad - l, pad - t), text, font=f, fill=255, stroke_width=s, stroke_fill=255)
        else:
            d.text((pad - l, pad - t), text, font=f, fill=255)
        out.append(np.asarray(img, np.float32) / 255.0)
    return out


def fancy_text(text, px, fill_top, fill_bot, outline_rgb, stroke, outer=0, outer_rgb=None,
               shadow_px=0, gloss=0.35):
    """Bold, outlined, gradient-filled text layer (cropped to its size).

    The glyphs are thickened by a thin stroke of the fill itself so the light
    font reads as a bold display face.
    """
    thick = max(1, int(px * 0.045))
    body, inner, ring = text_masks(text, px, (thick, thick + stroke, thick + stroke + outer))
    sp = int(shadow_px)
    h, w = ring.shape
    W, H = w + sp * 2, h + sp * 3

    def place(m):
        z = np.zeros((H, W), np.float32)
        z[sp:sp + h, sp:sp + w] = m
        return z
    ring, inner, body = place(ring), place(inner), place(body)
    out = empty(W, H)
    if sp:
        over(out, shadow(ring, 0, sp, sp * 0.8, 0.35))
    if outer:
        over(out, solid(ring, np.asarray(outer_rgb, np.float32)))
    over(out, solid(inner, np.asarray(outline_rgb, np.float32)))
    ys = np.nonzero(body.max(axis=1) > 0.5)[0]
    top, bot = (ys[0], ys[-1]) if len(ys) else (0, H)
    grad = vgrad(H, W, np.asarray(fill_top, np.float32), np.asarray(fill_bot, np.float32),
                 top / H, bot / H)
    over(out, np.concatenate([grad, body[..., None]], axis=2))
    if gloss > 0:
        yy = np.arange(H, dtype=np.float32)[:, None]
        mid = top + (bot - top) * 0.48
        band = np.clip((mid - yy) / max(1, mid - top), 0, 1) ** 0.6 * (yy < mid)
        over(out, solid(shrink(body, max(2, thick)) * band, np.ones(3, np.float32), gloss))
    return out


def plain_text(text, px, rgb, alpha=1.0, stroke=0, stroke_rgb=None, bold=0):
    body, ring = text_masks(text, px, (bold, bold + stroke))
    out = empty(ring.shape[1], ring.shape[0])
    if stroke:
        over(out, solid(ring, np.asarray(stroke_rgb, np.float32), alpha))
    over(out, solid(body, np.asarray(rgb, np.float32), alpha))
    return out


def center_on(dst, src, cx, cy):
    h, w = src.shape[:2]
    return over_at(dst, src, int(round(cx - w / 2)), int(round(cy - h / 2)))
