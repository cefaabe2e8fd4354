"""The hall: background, top and bottom bars, game, group, room and plan
tiles, the download ring, the built-in heads and the common icon sheet
"hall_new/res/comm/comm_UI" (gold, beans, vouchers, diamonds, tickets,
relive cards)."""
import math

from PIL import ImageFilter

from lib import draw as D
from lib.sheet import write_png, write_sheet

PLAZA = "hall_new/plaza/"


def hall_bg(w=1136, h=640):
    img = D.vgradient(w, h, (150, 30, 30), (70, 12, 18))
    b = D.Big(w, h)
    # Soft gold arcs behind the tiles, like lanterns' light.
    for i in range(6):
        r = 260 + i * 90
        b.ellipse(w / 2 - r, h * 0.95 - r * 0.6, w / 2 + r, h * 0.95 + r * 0.6, fill=None,
                  outline=D.GOLD + (26,), width=3)
    for x in (90, w - 90):
        b.line([(x, 0), (x, 70)], fill=D.GOLD_DARK, width=2)
        b.ellipse(x - 26, 70, x + 26, 130, fill=D.RED_LIGHT, outline=D.GOLD, width=2)
        b.rrect(x - 10, 128, x + 10, 140, 3, fill=D.GOLD)
    img.alpha_composite(b.done())
    return img


def login_bg(w=1136, h=640):
    """The logon screen: gold rays from behind the title over warm red, and
    fans of cards in the lower corners."""
    img = D.vgradient(w, h, (160, 30, 28), (232, 120, 40))
    b = D.Big(w, h)
    cx, cy = w / 2, h * 0.3
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = a0 + math.radians(8)
        r = w
        b.polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                   (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill=D.GOLD_LIGHT + (28,))
    img.alpha_composite(b.done())
    glow = D.canvas(w, h)
    g = D.Big(w, h)
    g.ellipse(cx - 260, cy - 150, cx + 260, cy + 150, fill=D.GOLD_LIGHT + (110,))
    glow.alpha_composite(g.done())
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(60)))
    fan = fan_of_cards(200)
    fan.putalpha(fan.getchannel("A").point(lambda v: v * 110 // 255))
    D.paste(img, fan.rotate(14, resample=3, expand=True), (80, h - 60), "mm")
    D.paste(img, fan.rotate(-14, resample=3, expand=True), (w - 80, h - 60), "mm")
    return img


def day_glow(w=124, h=204):
    """The glow round the day that can be claimed: a gold rim fading inwards."""
    img = D.canvas(w, h)
    for i, alpha in enumerate((230, 150, 90, 50, 24)):
        b = D.Big(w, h)
        b.rrect(i * 2, i * 2, w - i * 2, h - i * 2, 16 - i, fill=None,
                outline=D.GOLD_LIGHT + (alpha,), width=2)
        img.alpha_composite(b.done())
    return img


def bar(w, h, top):
    img = D.vgradient(w, h, (96, 16, 20, 235), (60, 8, 12, 235)) if top else \
        D.vgradient(w, h, (60, 8, 12, 235), (96, 16, 20, 245))
    b = D.Big(w, h)
    y = h - 2 if top else 1
    b.line([(0, y), (w, y)], fill=D.GOLD, width=3)
    img.alpha_composite(b.done())
    return img


def tile(w, h, colour, title=None, art=None):
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, 18, fill=D.GOLD_DARK)
    b.rrect(4, 4, w - 4, h - 4, 15, fill=colour)
    light = tuple(min(255, int(c + (255 - c) * 0.25)) for c in colour) + (140,)
    b.rrect(10, 10, w - 10, h * 0.45, 12, fill=light)
    img = b.done()
    if art:
        D.paste(img, art, (w / 2, h * 0.44), "mm")
    if title:
        D.text(img, (w / 2, h - 34), title, D.fit_text_size(title, w * 0.85, 34), fill=D.CREAM,
               stroke=D.BROWN, stroke_width=3)
    return img


def fan_of_cards(s):
    """Three cards fanned out: the two-player game's tile picture."""
    img = D.canvas(s, s)
    for i, (rot, label, red) in enumerate(((18, "A", True), (0, "王", True), (-18, "2", False))):
        card = D.Big(s * 0.5, s * 0.7)
        cw, ch = s * 0.5, s * 0.7
        card.rrect(0, 0, cw, ch, 8, fill=(120, 110, 100))
        card.rrect(2, 2, cw - 2, ch - 2, 7, fill=(255, 253, 246))
        c = card.done()
        D.text(c, (cw / 2, ch / 2), label, int(ch * 0.42), fill=(200, 28, 36) if red else D.INK,
               stroke=None, stroke_width=0)
        c = c.rotate(rot, resample=3, expand=True)
        D.paste(img, c, (s / 2 + (1 - i) * -s * 0.18, s / 2), "mm")
    return img


def trophy(s):
    """A gold cup: the match entry's picture."""
    b = D.Big(s, s)
    b.ellipse(s * 0.08, s * 0.14, s * 0.34, s * 0.44, fill=None, outline=D.GOLD_DARK, width=s * 0.05)
    b.ellipse(s * 0.66, s * 0.14, s * 0.92, s * 0.44, fill=None, outline=D.GOLD_DARK, width=s * 0.05)
    b.polygon([(s * 0.22, s * 0.08), (s * 0.78, s * 0.08), (s * 0.7, s * 0.46), (s * 0.58, s * 0.6),
               (s * 0.42, s * 0.6), (s * 0.3, s * 0.46)], fill=D.GOLD, outline=D.GOLD_DARK, width=3)
    b.rrect(s * 0.44, s * 0.58, s * 0.56, s * 0.76, 3, fill=D.GOLD_DARK)
    b.rrect(s * 0.28, s * 0.76, s * 0.72, s * 0.9, 6, fill=D.GOLD, outline=D.GOLD_DARK, width=3)
    b.polygon(D.star(s / 2, s * 0.3, s * 0.12, s * 0.05), fill=D.CREAM)
    return b.done()


def ring(s, colour, width):
    b = D.Big(s, s)
    b.ellipse(width / 2, width / 2, s - width / 2, s - width / 2, fill=None, outline=colour,
              width=width)
    return b.done()


def head(i, female):
    s = 100
    hues = [D.BLUE, D.GREEN, D.ORANGE, D.PURPLE, D.CYAN, D.PINK, D.RED_LIGHT, D.GOLD,
            (90, 150, 120), (150, 90, 60), (80, 100, 170), (170, 80, 120), (100, 100, 110)]
    bg = hues[i % len(hues)]
    b = D.Big(s, s)
    b.rrect(0, 0, s, s, 16, fill=bg)
    hair = (120, 40, 60) if female else (50, 30, 20)
    b.ellipse(24, 20, 76, 76, fill=(255, 226, 196))
    if female:
        b.rrect(18, 18, 82, 90, 28, fill=None, outline=hair, width=8)
    b.ellipse(22, 12, 78, 44, fill=hair)
    b.ellipse(38, 46, 44, 52, fill=D.INK)
    b.ellipse(56, 46, 62, 52, fill=D.INK)
    b.line([(42, 62), (50, 66), (58, 62)], fill=D.RED, width=2)
    b.rrect(16, 80, 84, 110, 14, fill=hair)
    return b.done()


def rank_face(s=300):
    """The own default head: drawn large, shown at 0.3 in the 90-pixel seat
    frame and stretched into the head boxes of the personal screens."""
    k = s / 100
    b = D.Big(s, s)
    b.rrect(0, 0, s, s, 16 * k, fill=D.GOLD_DARK)
    b.rrect(3 * k, 3 * k, s - 3 * k, s - 3 * k, 14 * k, fill=(200, 70, 50))
    b.ellipse(24 * k, 20 * k, 76 * k, 76 * k, fill=(255, 226, 196))
    b.ellipse(22 * k, 12 * k, 78 * k, 44 * k, fill=(50, 30, 20))
    b.ellipse(38 * k, 46 * k, 44 * k, 52 * k, fill=D.INK)
    b.ellipse(56 * k, 46 * k, 62 * k, 52 * k, fill=D.INK)
    b.line([(42 * k, 62 * k), (50 * k, 66 * k), (58 * k, 62 * k)], fill=D.RED, width=2 * k)
    b.rrect(16 * k, 80 * k, 84 * k, 110 * k, 14 * k, fill=D.GOLD)
    return b.done()


def icon(colour, label, ring_colour=None, size=48):
    return D.badge(size, colour, label, ring=ring_colour)


def common_icons():
    return [("hall_gold.png", icon(D.GOLD, "币", D.GOLD_DARK)),
            ("jinbi.png", icon(D.GOLD, "币", D.GOLD_DARK)),
            ("jinbi3.png", icon(D.GOLD, "币", D.GOLD_DARK, 72)),
            ("hall_bean.png", icon(D.ORANGE, "豆", (170, 90, 20))),
            ("hall_voucher.png", icon(D.CYAN, "券", D.BLUE_DARK)),
            ("hall_diamond.png", icon((220, 30, 60), "钻", D.RED_DARK)),
            ("hall_ticket.png", icon(D.GREEN, "票", D.GREEN_DARK)),
            ("hall_relive.png", icon(D.PURPLE, "复", (80, 40, 120))),
            ("hall_add.png", icon(D.GREEN, "+", D.GREEN_DARK, 36)),
            ("redpoint.png", icon((230, 30, 30), None, (150, 10, 10), 22)),
            # The round clip of small heads (the shape counts, not the colour).
            ("main_touxiangkuang_touming.png", head_clip(58))]


def head_clip(s):
    b = D.Big(s, s)
    b.ellipse(0, 0, s, s, fill=D.WHITE)
    return b.done()


def render(out, written):
    write_png(out, PLAZA + "hall_bg.png", hall_bg(), written)
    write_png(out, "hall_new/login/login_bg.png", login_bg(), written)
    write_png(out, PLAZA + "hall_day_glow.png", day_glow(), written)
    write_png(out, PLAZA + "hall_topbar.png", bar(1136, 88, True), written)
    write_png(out, PLAZA + "hall_bottombar.png", bar(1136, 96, False), written)
    items = PLAZA + "nodeItems/"
    write_png(out, items + "tile_game_519.png", tile(220, 280, D.RED, "二人斗地主", fan_of_cards(150)),
              written)
    write_png(out, items + "tile_game.png", tile(220, 280, D.RED), written)
    match = tile(220, 170, (150, 40, 30))
    D.paste(match, trophy(96), (110, 66), "mm")
    D.text(match, (110, 140), "比赛场", 30, fill=D.CREAM, stroke=D.BROWN, stroke_width=3)
    write_png(out, items + "tile_match.png", match, written)
    write_png(out, items + "tile_group.png", tile(220, 280, (150, 60, 30)), written)
    write_png(out, items + "tile_room.png", tile(240, 160, (170, 40, 36)), written)
    write_png(out, items + "tile_plan.png", tile(240, 160, (120, 40, 110)), written)
    write_png(out, items + "download_ring_bg.png", ring(90, (0, 0, 0, 120), 10), written)
    write_png(out, items + "download_ring.png", ring(90, D.GOLD, 10), written)
    write_png(out, PLAZA + "hall_panel.png", D.panel(96, 96, (120, 20, 24, 235), D.GOLD, 20, 4,
                                                     inner=D.GOLD_DARK), written)
    write_png(out, "hall_rank_face.png", rank_face(), written)
    heads = [(f"sb_head0_{i}.png", head(i, False)) for i in range(13)]
    heads += [(f"sb_head1_{i}.png", head(i, True)) for i in range(13)]
    write_sheet(out, "hall_new/res/head/sb_heads.plist", "hall_new/res/head/sb_heads.png", heads,
                written)
    write_sheet(out, "hall_new/res/comm/comm_UI.plist", "hall_new/res/comm/comm_UI.png",
                common_icons(), written)
