#!/usr/bin/python3
"""Panels, ribbons, banners, the dialogue parts and the help picture."""
import numpy as np
import icons
import candies
from artlib import (SS, hexrgb, mix, m_rrect, m_circle, m_ellipse, m_poly, solid, over, empty,
                    outlined_body, glossy, blur, grow, shrink, shadow, save, star_points, rounden,
                    fancy_text, plain_text, center_on, over_at, smoothstep, grid_xy, vgrad, down)
from ui import WHITE, INK, BUTTON_COLOURS, plate, diamond_icon, tool_bomb, tool_paint, tool_rand

ACCENTS = {
    "pink": ("#ff7fb0", "#c23d78"),
    "violet": ("#a98bff", "#5c3fb8"),
    "teal": ("#4fd6c9", "#168a83"),
    "orange": ("#ffae45", "#c06010"),
    "blue": ("#64b4ff", "#2463b8"),
}


def polka(W, H, spacing, r, rgb, alpha):
    x, y = grid_xy(W, H)
    row = (y // spacing).astype(int)
    xo = x + (row % 2) * spacing / 2
    dx = (xo % spacing) - spacing / 2
    dy = (y % spacing) - spacing / 2
    d = np.sqrt(dx * dx + dy * dy)
    return solid(np.clip(r - d, 0, 1), np.asarray(rgb, np.float32), alpha)


def panel(w, h, accent="pink", radius=40, frame=16, translucent=1.0, ss=2):
    """Candy-box panel: a glossy coloured frame around a cream, lightly dotted body.

    Drawn at ss times the final size (big flat shapes need less supersampling).
    """
    S = ss
    W, H = w * S, h * S
    rgb, orgb = ACCENTS[accent]
    m = m_rrect(W, H, (S * 6, S * 4, W - S * 6, H - S * 12), radius * S)
    out = empty(W, H)
    over(out, shadow(m, 0, S * 6, S * 6, 0.3))
    over(out, outlined_body(m, hexrgb(rgb), bevel=S * 6, outline=S * 3, outline_rgb=hexrgb(orgb),
                            shadow_alpha=0, gloss=0.0, spec_amt=0.3, rim=0.2))
    inner = m_rrect(W, H, (S * (6 + frame), S * (4 + frame), W - S * (6 + frame), H - S * (12 + frame)),
                    (radius - frame * 0.6) * S)
    grad = vgrad(H, W, hexrgb("#fffdf8"), hexrgb("#fff0e4"))
    body = np.concatenate([grad, inner[..., None]], axis=2)
    dots = polka(W, H, 34 * S, 5 * S, hexrgb(rgb), 0.10)
    dots[..., 3] *= inner
    over(out, solid(grow(inner, S * 2.5), hexrgb(orgb) * 0.9, 0.55))
    over(out, body)
    over(out, dots)
    # soft inner shadow under the top edge of the frame
    edge = np.clip(inner - np.roll(shrink(inner, S * 10), S * 6, axis=0), 0, 1)
    over(out, solid(blur(edge, S * 3) * inner, hexrgb(orgb), 0.18))
    out[..., 3] *= translucent
    return out


def ribbon(w=440, h=96, accent="pink"):
    """A title ribbon with folded tails (the title itself is a live text label)."""
    S = SS
    W, H = w * S, h * S
    rgb, orgb = ACCENTS[accent]
    tail_w = W * 0.14
    band = m_rrect(W, H, (tail_w * 0.7, S * 6, W - tail_w * 0.7, H - S * 22), S * 14)
    tl = m_poly(W, H, [(S * 4, S * 24), (tail_w * 1.1, S * 24), (tail_w * 1.1, H - S * 8),
                       (S * 4, H - S * 8), (tail_w * 0.45, H * 0.58)])
    tr = m_poly(W, H, [(W - S * 4, S * 24), (W - tail_w * 1.1, S * 24), (W - tail_w * 1.1, H - S * 8),
                       (W - S * 4, H - S * 8), (W - tail_w * 0.45, H * 0.58)])
    out = empty(W, H)
    dark = hexrgb(orgb)
    for t in (tl, tr):
        over(out, outlined_body(rounden(t, S * 2), hexrgb(rgb) * 0.8, bevel=S * 3, outline=S * 2.5,
                                outline_rgb=dark * 0.8, shadow_off=(0, S * 3), shadow_soft=S * 3,
                                shadow_alpha=0.25, gloss=0.15))
    over(out, outlined_body(band, hexrgb(rgb), bevel=S * 5, outline=S * 3, outline_rgb=dark,
                            shadow_off=(0, S * 4), shadow_soft=S * 3, shadow_alpha=0.3, gloss=0.45))
    # stitched line along the band
    inner = shrink(band, S * 7)
    line = np.clip(inner - shrink(band, S * 9), 0, 1)
    x, _ = grid_xy(W, H)
    dash = ((x // (S * 10)) % 2).astype(np.float32)
    over(out, solid(line * dash, WHITE, 0.6))
    return out


def sparkle(D, rgb=WHITE):
    x, y = grid_xy(D, D)
    dx, dy = x - D / 2, y - D / 2
    w = D * 0.06
    cross = np.exp(-(dx / w) ** 2) * np.exp(-(np.abs(dy) / (D * 0.45)) ** 2) + \
        np.exp(-(dy / w) ** 2) * np.exp(-(np.abs(dx) / (D * 0.45)) ** 2)
    core = np.exp(-(dx * dx + dy * dy) / (D * 0.12) ** 2)
    return solid(np.clip(cross + core, 0, 1), np.asarray(rgb, np.float32))


def banner(text, px, top, bot, outline, outer, w, h, stars=True, seed=1):
    S = SS
    W, H = w * S, h * S
    out = empty(W, H)
    t = fancy_text(text, px * S, hexrgb(top), hexrgb(bot), WHITE, S * px * 0.07, outer=S * px * 0.06,
                   outer_rgb=hexrgb(outer), shadow_px=S * 4, gloss=0.45)
    if stars:
        rng = np.random.default_rng(seed)
        for i in range(6):
            d = int(S * rng.uniform(22, 40))
            side = -1 if i % 2 == 0 else 1
            cx = W / 2 + side * rng.uniform(0.3, 0.48) * W
            cy = rng.uniform(0.15, 0.85) * H
            over_at(out, sparkle(d, mix(hexrgb(top), WHITE, 0.6)), int(cx - d / 2), int(cy - d / 2))
    center_on(out, t, W / 2, H / 2)
    return out


def title_word(text, px):
    """A word with each letter in a candy colour, letters bobbing up and down."""
    from PIL import Image, ImageDraw
    from artlib import font
    S = SS
    f = font(px * S)
    thick = int(px * S * 0.05)
    white = int(px * S * 0.06)
    outer = int(px * S * 0.05)
    big = thick + white + outer
    bob = int(px * S * 0.07)
    sp = int(S * 5)
    total = f.getlength(text) + px * S * 0.06 * (len(text) - 1)
    asc, desc = f.getmetrics()
    Wc = int(total + 2 * big + 2 * sp + 8)
    Hc = int(asc + desc + 2 * big + 2 * bob + 3 * sp + 8)

    def letter_mask(i, stroke):
        img = Image.new("L", (Wc, Hc), 0)
        x = big + sp + 4 + f.getlength(text[:i]) + px * S * 0.06 * i
        y = big + sp + 4 + bob + (bob if i % 2 else -bob) * 0.6
        ImageDraw.Draw(img).text((x, y), text[i], font=f, fill=255, stroke_width=stroke, stroke_fill=255)
        return np.asarray(img, np.float32) / 255.0

    out = empty(Wc, Hc)
    rings = [letter_mask(i, big) for i in range(len(text))]
    ring_all = np.max(rings, axis=0)
    over(out, shadow(ring_all, 0, sp, sp * 0.8, 0.35))
    over(out, solid(ring_all, hexrgb("#6b2d5c")))
    over(out, solid(np.max([letter_mask(i, thick + white) for i in range(len(text))], axis=0), WHITE))
    for i in range(len(text)):
        rgb, orgb, _ = candies.CANDIES[(i % 5) + 1]
        body = letter_mask(i, thick)
        ys = np.nonzero(body.max(axis=1) > 0.5)[0]
        top, bot = ys[0], ys[-1]
        grad = vgrad(Hc, Wc, mix(hexrgb(rgb), WHITE, 0.45), hexrgb(rgb), top / Hc, bot / Hc)
        over(out, np.concatenate([grad, body[..., None]], axis=2))
        yy = np.arange(Hc, dtype=np.float32)[:, None]
        mid = top + (bot - top) * 0.45
        band = np.clip((mid - yy) / max(1, mid - top), 0, 1) ** 0.6 * (yy < mid)
        over(out, solid(shrink(body, thick) * band, WHITE, 0.5))
    return out


# ---------------------------------------------------------------- dialogue parts


def dialog_box(w=700, h=250):
    return panel(w, h, "pink", radius=34, frame=12)


def name_plate(w=240, h=64):
    S = SS
    W, H = w * S, h * S
    m = m_rrect(W, H, (S * 4, S * 3, W - S * 4, H - S * 8), H * 0.4)
    return outlined_body(m, hexrgb("#ff6fa8"), bevel=S * 5, outline=S * 3, outline_rgb=WHITE,
                         shadow_off=(0, S * 3), shadow_soft=S * 3, shadow_alpha=0.3, gloss=0.5)


def girl_head(w=200, h=220):
    """A friendly shop-girl portrait for the dialogue box."""
    S = SS
    W, H = w * S, h * S
    out = empty(W, H)
    cx = W / 2
    ink = hexrgb("#6b3a5b")
    hair = hexrgb("#8a4b2e")
    skin = hexrgb("#ffe1cf")
    # back hair and twin tails
    back = m_ellipse(W, H, (cx - W * 0.4, H * 0.12, cx + W * 0.4, H * 0.9))
    tails = np.maximum(m_ellipse(W, H, (cx - W * 0.5, H * 0.45, cx - W * 0.26, H * 0.95)),
                       m_ellipse(W, H, (cx + W * 0.26, H * 0.45, cx + W * 0.5, H * 0.95)))
    hb = np.maximum(back, tails)
    over(out, shadow(hb, 0, S * 4, S * 4, 0.25))
    over(out, outlined_body(hb, hair, bevel=S * 8, outline=S * 3, outline_rgb=ink, shadow_alpha=0,
                            gloss=0.25, spec_amt=0.2, saturate=1.0))
    # face
    face = m_ellipse(W, H, (cx - W * 0.32, H * 0.22, cx + W * 0.32, H * 0.86))
    over(out, outlined_body(face, skin, bevel=S * 10, outline=S * 3, outline_rgb=ink, shadow_alpha=0,
                            gloss=0.0, spec_amt=0.05, saturate=1.0, dark=0.25, rim=0))
    # fringe
    fringe = np.zeros((H, W), np.float32)
    for i, (x0, x1, yb) in enumerate(((-0.36, -0.05, 0.46), (-0.15, 0.17, 0.42), (0.05, 0.36, 0.47))):
        fringe = np.maximum(fringe, m_ellipse(W, H, (cx + W * x0, H * 0.1, cx + W * x1, H * yb)))
    fringe = fringe * m_ellipse(W, H, (cx - W * 0.4, H * 0.1, cx + W * 0.4, H * 0.6))
    over(out, outlined_body(fringe, hair, bevel=S * 6, outline=S * 2.5, outline_rgb=ink, shadow_alpha=0,
                            gloss=0.3, spec_amt=0.2, saturate=1.0))
    # eyes
    for sx in (-1, 1):
        ex = cx + sx * W * 0.14
        eye = m_ellipse(W, H, (ex - W * 0.06, H * 0.53, ex + W * 0.06, H * 0.67))
        over(out, solid(eye, hexrgb("#4a2a40")))
        over(out, solid(m_circle(W, H, ex - W * 0.02, H * 0.57, W * 0.022), WHITE))
        over(out, solid(m_circle(W, H, ex + W * 0.02, H * 0.63, W * 0.01), WHITE, 0.8))
        blush = m_ellipse(W, H, (ex + sx * W * 0.03 - W * 0.06, H * 0.69, ex + sx * W * 0.03 + W * 0.06, H * 0.74))
        over(out, solid(blur(blush, S * 3), hexrgb("#ff8fa8"), 0.55))
    # smile
    smile = icons.arc_points(cx, H * 0.7, W * 0.06, 20, 160, 30)
    over(out, solid(icons.thick_path(max(W, H), smile, S * 3)[:H, :W], ink))
    # a candy-pink bow with a star
    bow = np.maximum(m_poly(W, H, [(cx + W * 0.1, H * 0.12), (cx + W * 0.34, H * 0.02), (cx + W * 0.32, H * 0.26)]),
                     m_poly(W, H, [(cx + W * 0.1, H * 0.12), (cx - W * 0.12, H * 0.02), (cx - W * 0.08, H * 0.26)]))
    bow = rounden(bow, S * 4)
    over(out, outlined_body(bow, hexrgb("#ff4f8e"), bevel=S * 4, outline=S * 2.5, outline_rgb=ink,
                            shadow_off=(0, S * 2), shadow_soft=S * 2, shadow_alpha=0.2, gloss=0.4))
    knot = m_circle(W, H, cx + W * 0.11, H * 0.135, W * 0.05)
    over(out, outlined_body(knot, hexrgb("#ffb000"), bevel=S * 2, outline=S * 2, outline_rgb=ink,
                            shadow_alpha=0, gloss=0.4))
    return out


# ---------------------------------------------------------------- sign-in day cells


def day_cell(done, w=140, h=172):
    S = SS
    W, H = w * S, h * S
    m = m_rrect(W, H, (S * 4, S * 3, W - S * 4, H - S * 9), S * 22)
    out = empty(W, H)
    over(out, shadow(m, 0, S * 4, S * 3, 0.25))
    edge = "#ffb000" if done else "#ff8fb8"
    over(out, solid(m, hexrgb(edge)))
    inner = shrink(m, S * 5)
    top = "#fff3c4" if done else "#ffffff"
    bot = "#ffd976" if done else "#ffe9f2"
    over(out, np.concatenate([vgrad(H, W, hexrgb(top), hexrgb(bot)), inner[..., None]], axis=2))
    # header strip where the day label sits
    strip = m * m_rrect(W, H, (0, 0, W, H * 0.27), 0)
    over(out, glossy(shrink(strip, S * 5), hexrgb("#ff6fa8" if not done else "#ff9d00"), S * 3,
                     gloss=0.4, spec_amt=0.2))
    # the day's reward and the claimed stamp are pictures of their own over
    # the cell, so each day can show what it gives
    return out


def day_check(w=140):
    """The stamp over a claimed day: a ring and a check, centred where the reward sits."""
    S = SS
    W = H = w * S
    out = empty(W, H)
    ring = m_circle(W, H, W / 2, H / 2, W * 0.33) - m_circle(W, H, W / 2, H / 2, W * 0.27)
    over(out, solid(np.clip(ring, 0, 1), hexrgb("#ff4f7b"), 0.85))
    ck = icons.check(int(W * 0.6), 0.14)
    center_on(out, solid(grow(ck, S * 2), WHITE), W / 2, H / 2)
    center_on(out, solid(ck, hexrgb("#ff4f7b")), W / 2, H / 2)
    return out


# ---------------------------------------------------------------- choice list


def select_bg(w=580, h=470):
    return panel(w, h, "violet", radius=34, frame=12, translucent=0.96)


def select_item(w=520, h=84):
    return plate(w, h, fill="#fff3fa", edge="#b99bff", alpha=1.0)


# ---------------------------------------------------------------- paint choice


def paint_panel(w=460, h=150):
    """Capsule that holds the four colour choices, with a pointer to the candy."""
    S = SS
    W, H = w * S, h * S
    body = m_rrect(W, H, (S * 6, S * 6, W - S * 6, H - S * 34), S * 50)
    tip = m_poly(W, H, [(W / 2 - S * 22, H - S * 36), (W / 2 + S * 22, H - S * 36), (W / 2, H - S * 12)])
    m = rounden(np.maximum(body, tip), S * 3)
    out = empty(W, H)
    over(out, shadow(m, 0, S * 5, S * 5, 0.3))
    over(out, solid(grow(m, S * 3), hexrgb("#c23d78")))
    over(out, solid(m, hexrgb("#ff9fc6")))
    inner = shrink(body, S * 8)
    over(out, np.concatenate([vgrad(H, W, hexrgb("#ffffff"), hexrgb("#ffeaf3")), inner[..., None]], axis=2))
    return out


# ---------------------------------------------------------------- help picture


def help_picture(w=680, h=1180):
    S = 2  # large picture: draw at 2x
    W, H = w * S, h * S
    base = panel(w, h, "pink", ss=S)
    ink = hexrgb("#6b3a5b")
    accent = hexrgb("#d63d7e")

    def text(t, px, rgb=ink, bold=1):
        return plain_text(t, px * S, rgb, bold=int(bold * S))

    y = 52 * S
    title = fancy_text("游戏说明", 60 * S, hexrgb("#ffe36b"), hexrgb("#ff8a00"), WHITE, 4 * S, outer=3 * S,
                       outer_rgb=hexrgb("#a8431a"), shadow_px=3 * S, gloss=0.4)
    center_on(base, title, W / 2, y + 14 * S)
    y += 88 * S

    def candy_small(k, px):
        return down(candies.candy_layer(k, px), SS // S) if SS % S == 0 else None

    sections = [
        ("一、点击消除", ["点击两个或更多相连的同色糖果，", "它们就会一起消除！单独的糖果不能消。"]),
        ("二、计分方法", ["第1颗得10分，之后每颗多得5分：", "消2颗得25分，消5颗得100分，", "消10颗得325分。一次消得越多越划算！"]),
        ("三、下落与靠拢", ["上方的糖果会落下填补空位，", "空出来的整列会向左靠拢。"]),
        ("四、过关目标", ["每关都有目标分数。没有可消的糖果时", "本关结束，剩下的每颗糖果奖励5分，", "达到目标分数即可进入下一关。"]),
        ("五、神奇道具", None),
    ]
    for head, lines in sections:
        hp = plate(int(w * 0.8), 50, fill="#ffe3ef", edge="#ff8fb8")
        hp = down(hp, SS // S)
        center_on(base, hp, W / 2, y + 20 * S)
        center_on(base, text(head, 29, accent, 1.2), W / 2, y + 18 * S)
        y += 54 * S
        if head.startswith("一"):
            # a small picture: three hearts in an L and a lone star
            row = empty(W, 70 * S)
            xs = [W / 2 - 150 * S, W / 2 - 86 * S, W / 2 - 86 * S]
            ys = [35 * S, 35 * S, 35 * S]
            for i, k in enumerate((1, 1, 1)):
                c = candy_small(k, 64)
                center_on(row, c, W / 2 - 180 * S + i * 64 * S, 35 * S)
            center_on(row, text("→", 40, accent), W / 2 + 20 * S, 32 * S)
            sp = sparkle(60 * S, hexrgb("#ffd23f"))
            center_on(row, sp, W / 2 + 120 * S, 35 * S)
            center_on(row, text("+45", 34, hexrgb("#ff8a00"), 1.3), W / 2 + 190 * S, 32 * S)
            over_at(base, row, 0, int(y))
            y += 70 * S
        if lines:
            for ln in lines:
                center_on(base, text(ln, 25), W / 2, y + 14 * S)
                y += 35 * S
        else:
            tools = [(tool_bomb, "炸弹", "炸掉3×3范围"), (tool_paint, "画笔", "改变一颗颜色"),
                     (tool_rand, "洗牌", "打乱糖果位置")]
            for i, (fn, name, desc) in enumerate(tools):
                cx = W / 2 + (i - 1) * 200 * S
                ic = down(fn(96), SS // S)
                center_on(base, ic, cx, y + 48 * S)
                center_on(base, text(name, 27, accent, 1.2), cx, y + 108 * S)
                center_on(base, text(desc, 22), cx, y + 140 * S)
            y += 164 * S
            for ln in ("每次使用消耗一个道具库存，", "库存用完后每次花费10颗钻石。"):
                center_on(base, text(ln, 25), W / 2, y + 14 * S)
                y += 35 * S
            gem = down(diamond_icon(44), SS // S)
            center_on(base, gem, W / 2 + 222 * S, y - 24 * S)
        y += 10 * S
    center_on(base, text("轻触任意位置关闭", 23, hexrgb("#a07090")), W / 2, (h - 42) * S)
    return base


def generate(img_dir):
    out = []

    def put(name, layer, factor=SS):
        p = f"{img_dir}/{name}"
        save(layer, p, factor)
        out.append(p)

    put("panel_result.png", panel(600, 560, "violet"), 2)
    put("panel_pause.png", panel(560, 760, "teal"), 2)
    put("panel_qiandao.png", panel(660, 880, "pink"), 2)
    put("panel_drop.png", panel(580, 420, "orange"), 2)
    put("panel_exit.png", panel(560, 380, "blue"), 2)
    put("panel_records.png", panel(660, 1100, "orange"), 2)
    put("panel_msg.png", panel(600, 280, "pink", radius=34, frame=12), 2)
    put("panel_paint.png", paint_panel())
    for a in ("pink", "violet", "teal", "orange", "blue"):
        put(f"panel_ribbon_{a}.png", ribbon(440, 96, a))
    put("qiandao_day.png", day_cell(False))
    put("qiandao_day_done.png", day_cell(True))
    put("qiandao_check.png", day_check())
    put("dialog_box.png", dialog_box(), 2)
    put("dialog_name.png", name_plate())
    put("girl_01.png", girl_head())
    put("select_bg.png", select_bg(), 2)
    put("select_item.png", select_item())
    put("banner_pass.png", banner("过关啦！", 96, "#fff27a", "#ff9d00", None, "#c2410c", 520, 170, seed=3))
    put("banner_combo_1.png", banner("好棒！", 92, "#ffe1f0", "#ff4f8e", None, "#9c1c55", 420, 160, seed=4))
    put("banner_combo_2.png", banner("太厉害了！", 86, "#d9f6ff", "#2f9bff", None, "#17428f", 560, 160, seed=5))
    put("banner_combo_3.png", banner("超级连消！", 86, "#f1e0ff", "#a34dff", None, "#4c1a8f", 560, 160, seed=6))
    put("help.png", help_picture(), 2)
    return out
