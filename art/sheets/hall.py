"""The hall: background, top and bottom bars, game, group, room and plan
tiles, the download ring, the built-in heads and the common icon sheet
"hall_new/res/comm/comm_UI" (gold, beans, vouchers, diamonds, tickets,
relive cards, and the frames the hall's dialogs name without loading a sheet
of their own: the member diamonds, the noble level titles, the share panel's
bubble and posters)."""
import math

from PIL import ImageFilter

from lib import draw as D
from lib.sheet import write_png, write_sheet
from sheets.named import MEMBER_LEVELS, member_diamond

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


def tile(w, h, colour, title=None, art=None, band=0.45):
    """A tile with a lighter header band over the top `band` part of it."""
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, 18, fill=D.GOLD_DARK)
    b.rrect(4, 4, w - 4, h - 4, 15, fill=colour)
    light = tuple(min(255, int(c + (255 - c) * 0.25)) for c in colour) + (140,)
    b.rrect(10, 10, w - 10, h * band, 12, fill=light)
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
    # Gold beans and gold coins are two currencies: an orange bean badge and
    # a gold coin, told apart by colour and by their sign.
    return [("hall_gold.png", icon((214, 110, 30), "豆", (130, 60, 10))),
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


# The noble dialog's pages: levels 1 to 7.
NOBLE_LEVELS = range(1, 8)


def noble_title(level, w=200, h=50):
    """The title plate of a noble level's page: a gold ribbon with its name."""
    b = D.Big(w, h)
    b.polygon([(0, 8), (22, 8), (22, h - 4), (0, h - 4), (10, (h + 4) / 2)], fill=D.GOLD_DARK)
    b.polygon([(w, 8), (w - 22, 8), (w - 22, h - 4), (w, h - 4), (w - 10, (h + 4) / 2)],
              fill=D.GOLD_DARK)
    b.rrect(14, 2, w - 14, h - 8, 10, fill=D.BROWN)
    b.rrect(17, 5, w - 17, h - 11, 8, fill=D.GOLD)
    img = b.done()
    D.text(img, (w / 2, (h - 6) / 2), f"贵族{level}", 26, fill=D.BROWN, stroke=D.GOLD_LIGHT,
           stroke_width=1)
    return img


def share_bubble():
    """The first-share bubble, a nine-slice: caps of 80 left, 27 top, 28
    right and 13 bottom around a 12 by 16 middle; its tail points down at
    the button from the left cap."""
    w, h = 120, 56
    b = D.Big(w, h)
    b.rrect(0, 0, w, h - 10, 14, fill=D.GOLD)
    b.polygon([(34, h - 12), (56, h - 12), (42, h)], fill=D.GOLD)
    b.rrect(3, 3, w - 3, h - 13, 11, fill=D.RED_LIGHT)
    b.polygon([(37, h - 14), (53, h - 14), (43, h - 5)], fill=D.RED_LIGHT)
    return b.done()


def fish(b, x, y, s, colour):
    b.ellipse(x - s, y - s * 0.55, x + s, y + s * 0.55, fill=colour)
    b.polygon([(x + s * 0.8, y), (x + s * 1.6, y - s * 0.6), (x + s * 1.6, y + s * 0.6)],
              fill=colour)
    b.ellipse(x - s * 0.6, y - s * 0.15, x - s * 0.35, y + s * 0.1, fill=D.INK)


def share_poster(line, w=360, h=260):
    """A share panel's poster, stretched twice over the panel's left: a light
    sky over a sea. The panel's title and award line stand on the sky, its
    two buttons on the sea's floor; cards and fish swim between, and a line
    at the foot says what the share is."""
    img = D.vgradient(w, h, (226, 242, 252), (70, 150, 210))
    b = D.Big(w, h)
    for x, y, s, c in ((62, 120, 22, D.ORANGE), (300, 150, 18, D.GOLD), (250, 96, 12, D.PINK),
                       (96, 160, 10, D.RED_LIGHT)):
        fish(b, x, y, s, c)
    for i in range(3):
        cx = w / 2 - 34 + i * 34
        top = 92 - (8 if i == 1 else 0)
        b.rrect(cx - 20, top, cx + 20, top + 56, 6, fill=D.WHITE, outline=D.GRAY_DARK, width=1.5)
    img.alpha_composite(b.done())
    D.text(img, (w / 2, 118), "斗", 28, fill=D.RED, stroke=None)
    D.text(img, (w / 2, 246), line, 16, fill=D.CREAM, stroke=D.BLUE_DARK, stroke_width=2)
    return img


def dialog_frames():
    frames = [(f"comm_zs{level}.png", member_diamond(level)) for level in MEMBER_LEVELS]
    frames += [(f"noble_title{level}.png", noble_title(level)) for level in NOBLE_LEVELS]
    frames += [("share_pop.png", share_bubble()),
               ("share_fish_share.png", share_poster("扫码下载 一起来斗地主")),
               ("share_fish_gyyy.png", share_poster("扫码进入 和我同桌对局"))]
    return frames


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
    # Room tiles hold the level and the room name in their band: it reaches
    # 90 pixels down the 180-pixel tile the rooms screen stretches it to.
    write_png(out, items + "tile_room.png", tile(240, 160, (170, 40, 36), band=0.5), written)
    write_png(out, items + "tile_plan.png", tile(240, 160, (120, 40, 110), band=0.5), written)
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
                common_icons() + dialog_frames(), written)
