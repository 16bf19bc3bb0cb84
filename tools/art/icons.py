#!/usr/bin/python3
"""Glyph masks for icons (drawn on a square canvas of S pixels)."""
import numpy as np
from PIL import Image, ImageDraw
from artlib import (m_circle, m_poly, m_rrect, m_ellipse, rounden, star_points, blur, grow,
                    smoothstep)


def _canvas(S):
    img = Image.new("L", (S, S), 0)
    return img, ImageDraw.Draw(img)


def _arr(img):
    return np.asarray(img, np.float32) / 255.0


def arc_points(cx, cy, r, a0, a1, n=60):
    t = np.radians(np.linspace(a0, a1, n))
    return [(cx + r * np.cos(a), cy + r * np.sin(a)) for a in t]


def thick_path(S, pts, width, head=None):
    """Mask of a round-jointed polyline; head = (size) draws an arrow head at the end."""
    img, d = _canvas(S)
    d.line([tuple(p) for p in pts], fill=255, width=int(width), joint="curve")
    r = width / 2
    for p in (pts[0], pts[-1]):
        d.ellipse((p[0] - r, p[1] - r, p[0] + r, p[1] + r), fill=255)
    if head:
        (x0, y0), (x1, y1) = pts[-2], pts[-1]
        a = np.arctan2(y1 - y0, x1 - x0)
        tip = (x1 + np.cos(a) * head * 0.9, y1 + np.sin(a) * head * 0.9)
        l = (x1 + np.cos(a + 2.2) * head, y1 + np.sin(a + 2.2) * head)
        rr = (x1 + np.cos(a - 2.2) * head, y1 + np.sin(a - 2.2) * head)
        d.polygon([tip, l, rr], fill=255)
    return _arr(img)


def bomb(S):
    """Returns (body mask, spark mask)."""
    body = m_circle(S, S, S * 0.45, S * 0.58, S * 0.3)
    cap = m_poly(S, S, _rot_rect(S * 0.66, S * 0.31, S * 0.16, S * 0.12, -40))
    fuse = thick_path(S, arc_points(S * 0.86, S * 0.32, S * 0.14, 190, 280), S * 0.05)
    spark = m_poly(S, S, star_points(S * 0.84, S * 0.17, S * 0.13, S * 0.05, 8, -90))
    return np.maximum(np.maximum(body, cap), fuse), rounden(spark, S * 0.005)


def _rot_rect(cx, cy, w, h, deg):
    a = np.radians(deg)
    ca, sa = np.cos(a), np.sin(a)
    pts = []
    for x, y in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def brush(S):
    """Returns (handle+ferrule mask, bristle mask)."""
    handle = m_poly(S, S, _rot_rect(S * 0.68, S * 0.32, S * 0.15, S * 0.46, 45))
    handle = rounden(handle, S * 0.03)
    ferrule = m_poly(S, S, _rot_rect(S * 0.44, S * 0.56, S * 0.2, S * 0.12, 45))
    tip = m_poly(S, S, [(S * 0.34, S * 0.54), (S * 0.46, S * 0.66), (S * 0.32, S * 0.84),
                        (S * 0.1, S * 0.9), (S * 0.16, S * 0.68)])
    tip = rounden(tip, S * 0.02)
    return np.maximum(handle, ferrule), tip


def shuffle(S):
    a = thick_path(S, [(S * 0.18, S * 0.36), (S * 0.4, S * 0.36), (S * 0.6, S * 0.64),
                       (S * 0.76, S * 0.64)], S * 0.085, head=S * 0.13)
    b = thick_path(S, [(S * 0.18, S * 0.64), (S * 0.4, S * 0.64), (S * 0.6, S * 0.36),
                       (S * 0.76, S * 0.36)], S * 0.085, head=S * 0.13)
    return np.maximum(a, b)


def back(S):
    pts = arc_points(S * 0.5, S * 0.54, S * 0.24, 0, -200, 40)[::-1]
    # arc from the left going over the top to the right, arrow at its left end
    pts = arc_points(S * 0.52, S * 0.56, S * 0.22, 90, -160, 50)
    return thick_path(S, pts, S * 0.09, head=S * 0.14)


def home(S):
    roof = m_poly(S, S, [(S * 0.5, S * 0.18), (S * 0.84, S * 0.5), (S * 0.16, S * 0.5)])
    house = m_rrect(S, S, (S * 0.26, S * 0.44, S * 0.74, S * 0.8), S * 0.04)
    door = m_rrect(S, S, (S * 0.43, S * 0.58, S * 0.57, S * 0.8), S * 0.03)
    return np.clip(rounden(np.maximum(roof, house), S * 0.02) - door, 0, 1)


def pause(S):
    """Two upright bars with rounded ends."""
    left = m_rrect(S, S, (S * 0.28, S * 0.22, S * 0.44, S * 0.78), S * 0.06)
    right = m_rrect(S, S, (S * 0.56, S * 0.22, S * 0.72, S * 0.78), S * 0.06)
    return np.maximum(left, right)


def cross(S, t=0.13):
    a = m_poly(S, S, _rot_rect(S / 2, S / 2, S * 0.62, S * t, 45))
    b = m_poly(S, S, _rot_rect(S / 2, S / 2, S * 0.62, S * t, -45))
    return rounden(np.maximum(a, b), S * 0.02)


def speaker(S, on=True):
    box = m_rrect(S, S, (S * 0.16, S * 0.38, S * 0.34, S * 0.62), S * 0.03)
    cone = m_poly(S, S, [(S * 0.28, S * 0.38), (S * 0.5, S * 0.2), (S * 0.5, S * 0.8), (S * 0.28, S * 0.62)])
    m = rounden(np.maximum(box, cone), S * 0.015)
    if on:
        for r, w in ((S * 0.14, S * 0.055), (S * 0.26, S * 0.055)):
            m = np.maximum(m, thick_path(S, arc_points(S * 0.5, S * 0.5, r, -45, 45, 30), w))
    else:
        c = m_poly(S, S, _rot_rect(S * 0.72, S * 0.5, S * 0.3, S * 0.065, 45))
        c = np.maximum(c, m_poly(S, S, _rot_rect(S * 0.72, S * 0.5, S * 0.3, S * 0.065, -45)))
        m = np.maximum(m, rounden(c, S * 0.01))
    return m


def padlock(S):
    shackle = thick_path(S, arc_points(S * 0.5, S * 0.42, S * 0.17, 180, 360, 40), S * 0.08)
    legs = thick_path(S, [(S * 0.33, S * 0.42), (S * 0.33, S * 0.5)], S * 0.08)
    legs = np.maximum(legs, thick_path(S, [(S * 0.67, S * 0.42), (S * 0.67, S * 0.5)], S * 0.08))
    body = m_rrect(S, S, (S * 0.22, S * 0.48, S * 0.78, S * 0.86), S * 0.08)
    hole = m_circle(S, S, S * 0.5, S * 0.63, S * 0.055)
    hole = np.maximum(hole, m_rrect(S, S, (S * 0.475, S * 0.63, S * 0.525, S * 0.76), S * 0.02))
    return np.maximum(np.maximum(shackle, legs), body), hole


def check(S, w=0.12):
    return thick_path(S, [(S * 0.22, S * 0.52), (S * 0.42, S * 0.72), (S * 0.8, S * 0.3)], S * w)


def flame(S):
    pts = []
    t = np.linspace(0, 2 * np.pi, 120, endpoint=False)
    for a in t:
        # a teardrop with a flickering top
        r = 0.3 * (1 - 0.55 * np.sin(a / 2) ** 6)
        x = 0.5 + r * np.sin(a) * (0.8 + 0.2 * np.cos(a))
        y = 0.58 + 0.26 * np.cos(a) - 0.18 * (np.cos(a) < 0) * np.abs(np.cos(a)) ** 1.5
        pts.append((x * S, y * S))
    return rounden(m_poly(S, S, pts), S * 0.02)


def gem(S):
    """Cut-gem outline and its facet lines (masks)."""
    outline = [(S * 0.25, S * 0.22), (S * 0.75, S * 0.22), (S * 0.92, S * 0.4), (S * 0.5, S * 0.88),
               (S * 0.08, S * 0.4)]
    body = rounden(m_poly(S, S, outline), S * 0.01)
    facets = [
        [(S * 0.08, S * 0.4), (S * 0.92, S * 0.4)],
        [(S * 0.25, S * 0.22), (S * 0.36, S * 0.4), (S * 0.5, S * 0.22), (S * 0.64, S * 0.4), (S * 0.75, S * 0.22)],
        [(S * 0.36, S * 0.4), (S * 0.5, S * 0.88), (S * 0.64, S * 0.4)],
    ]
    lines = np.zeros((S, S), np.float32)
    for f in facets:
        lines = np.maximum(lines, thick_path(S, f, S * 0.025))
    return body, lines * body
