"""The card table of the two-player game: the felt background, the game's
sheet "game519/res/twoddz_res" (action buttons in their normal and pressed
faces, seat state labels, head bar, clock, trustee and result frames), the
digit atlases of "nums_scale9s/", the role faces and the round counter."""
from PIL import Image, ImageChops

from lib import draw as D
from lib.sheet import write_png, write_sheet

GAME = "game519/res/"


def background(w=1136, h=640):
    img = D.rgradient(w, h, (168, 40, 40), D.FELT_DARK)
    b = D.Big(w, h)
    b.ellipse(70, 120, w - 70, h - 40, fill=None, outline=D.GOLD + (120,), width=4)
    b.ellipse(84, 134, w - 84, h - 54, fill=None, outline=D.GOLD_DARK + (90,), width=2)
    img.alpha_composite(b.done())
    D.text(img, (w / 2, h / 2 + 40), "二人斗地主", 44, fill=(255, 220, 160, 40), stroke=None,
           stroke_width=0)
    return img


def action_button(label, colour, pressed):
    w, h = 150, 64
    if pressed:
        colour = tuple(int(c * 0.8) for c in colour)
    return D.pill(w, h, colour, label, border=D.BROWN)


def state_label(label, colour=D.GOLD_LIGHT):
    w, h = max(150, 40 * len(label)), 56
    img = D.canvas(w, h)
    size = D.fit_text_size(label, w * 0.95, h * 0.7)
    D.text(img, (w / 2, h / 2), label, size, fill=colour, stroke=D.RED_DARK, stroke_width=4)
    return img


def rich_panel(w, h, top, bottom, r=16, rim=D.GOLD, edge=D.GOLD_DARK, inner=D.GOLD_LIGHT):
    """A framed panel: a dark edge, a gold rim, a vertical gradient inside
    with a soft light band on top and a thin inner line. Panels are drawn
    small and stretched as nine-slices; the corners stay within a third."""
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, r, fill=edge)
    b.rrect(2, 2, w - 2, h - 2, r - 2, fill=rim)
    frame = b.done()
    fill = D.clip(D.vgradient(w, h, top, bottom), D.mask_rrect(w, h, r - 5))
    body = D.canvas(w, h)
    body.alpha_composite(fill.resize((w - 10, h - 10)), (5, 5))
    frame.alpha_composite(body)
    hl = D.Big(w, h)
    hl.rrect(10, 7, w - 10, h * 0.42, max(2, r - 8), fill=(255, 255, 255, 34))
    if inner:
        hl.rrect(8, 8, w - 8, h - 8, max(2, r - 7), fill=None, outline=inner + (150,), width=1)
    frame.alpha_composite(hl.done())
    return frame


def head_bar():
    # The top bar's back: the bottom cards sit on its left, the three
    # numbers and their captions on its right (the captions are the
    # table's text, so the bar stretches to any width).
    return rich_panel(150, 74, (120, 24, 28, 235), (64, 10, 14, 235), r=14)


def head_badge(label, colour):
    w = max(90, 28 * len(label) + 30)
    return D.pill(w, 36, colour, label, border=D.BROWN)


def button_face(colour, border):
    """A table button's face without a caption (the table writes it)."""
    w, h = 96, 60
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, 18, fill=border)
    b.rrect(3, 3, w - 3, h - 5, 15, fill=colour)
    light = tuple(min(255, int(c + (255 - c) * 0.35)) for c in colour) + (150,)
    b.rrect(8, 6, w - 8, h * 0.44, 10, fill=light)
    return b.done()


def score_badge(win):
    colour, border = (D.ORANGE, D.BROWN) if win else ((70, 100, 170), D.BLUE_DARK)
    return rich_panel(120, 60, colour, tuple(int(c * 0.7) for c in colour), r=22, rim=D.GOLD
                      if win else (170, 190, 220), edge=border, inner=None)


def ribbon_half(w=300, h=60):
    """Half of the table's notice strip: dark in the middle, fading out
    towards its far end, with gold lines along it. Drawn twice, the right
    copy mirrored."""
    img = D.canvas(w, h)
    for x in range(w):
        a = int(200 * min(1.0, (w - x) / (w * 0.55)))
        for y in range(4, h - 4):
            img.putpixel((x, y), (40, 8, 12, a))
    b = D.Big(w, h)
    b.line([(0, 4), (w, 4)], fill=D.GOLD + (180,), width=2)
    b.line([(0, h - 4), (w, h - 4)], fill=D.GOLD + (180,), width=2)
    lines = b.done()
    fade = D.canvas(w, h)
    for x in range(w):
        a = int(255 * min(1.0, (w - x) / (w * 0.55)))
        for y in range(h):
            fade.putpixel((x, y), (0, 0, 0, a))
    lines.putalpha(ImageChops.multiply(lines.getchannel("A"), fade.getchannel("A")))
    img.alpha_composite(lines)
    # The left half: its dark end is the middle of the strip.
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def head_frame(s):
    """The seat's head frame: a gold rim round a dark red well with the
    outline of a head, which a face covers once there is one."""
    img = rich_panel(s, s, (120, 30, 32), (60, 10, 14), r=14, inner=None)
    b = D.Big(s, s)
    shade = (255, 226, 196, 70)
    b.ellipse(s * 0.32, s * 0.18, s * 0.68, s * 0.56, fill=shade)
    b.rrect(s * 0.2, s * 0.6, s * 0.8, s * 0.92, s * 0.14, fill=shade)
    img.alpha_composite(b.done())
    return img


def round_icon(s, label, colour):
    return D.badge(s, colour, label, ring=D.BROWN)


def warning_strip(s=64):
    """The low-cards warning: four frames side by side, a bell badge that
    swings and flashes, shown one after another."""
    img = D.canvas(s * 4, s)
    for i, (colour, angle) in enumerate([(D.ORANGE, -12), (D.RED_LIGHT, 0), (D.ORANGE, 12),
                                         (D.GOLD, 0)]):
        frame = round_icon(s - 8, "!", colour).rotate(angle, resample=Image.BICUBIC)
        D.paste(img, frame, (i * s + 4, 4))
    return img


def landlord_effect(s=200):
    """The landlord effect: a golden starburst behind the landlord's badge."""
    b = D.Big(s, s)
    b.polygon(D.star(s / 2, s / 2, s * 0.5, s * 0.3, points=12), fill=D.GOLD_LIGHT + (170,))
    b.polygon(D.star(s / 2, s / 2, s * 0.42, s * 0.26, points=12, rot=-75), fill=D.GOLD + (200,))
    img = b.done()
    D.paste(img, round_icon(int(s * 0.6), "地主", D.RED), (int(s * 0.2), int(s * 0.2)))
    return img


def frame_box(w, h, colour=D.RED_DARK, border=D.GOLD, r=12):
    return D.panel(w, h, colour, border, r, 3)


def digits(gw, gh, chars, colour, stroke):
    img = D.canvas(gw * len(chars), gh)
    size = int(gh * 0.95)
    for i, ch in enumerate(chars):
        D.text(img, (i * gw + gw / 2, gh / 2), ch, size, fill=colour, stroke=stroke,
               stroke_width=max(1, gh // 14))
    return img


def face(w, h, colour, hair):
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, 12, fill=colour)
    b.ellipse(w * 0.2, h * 0.22, w * 0.8, h * 0.7, fill=(255, 226, 196))
    b.ellipse(w * 0.16, h * 0.12, w * 0.84, h * 0.42, fill=hair)
    b.ellipse(w * 0.36, h * 0.44, w * 0.44, h * 0.5, fill=D.INK)
    b.ellipse(w * 0.56, h * 0.44, w * 0.64, h * 0.5, fill=D.INK)
    b.line([(w * 0.42, h * 0.6), (w * 0.5, h * 0.63), (w * 0.58, h * 0.6)], fill=D.RED, width=2)
    b.rrect(w * 0.14, h * 0.72, w * 0.86, h, 10, fill=hair)
    return b.done()


# The built-in faces of the seats: six cells a row, 100 by 129 pixels, 140
# pixels apart; the men's row on top (y 0), the women's below it (y 129).
FACE_W, FACE_H, FACE_STRIDE, FACE_COLUMNS = 100, 129, 140, 6
FACE_BACKS = [D.BLUE, D.GREEN, D.RED_LIGHT, D.PURPLE, D.ORANGE, D.CYAN]
MEN_HAIR = [D.WOOD, (40, 24, 16), (90, 50, 24), D.INK, (70, 40, 30), (110, 70, 30)]
WOMEN_HAIR = [(120, 40, 60), (60, 30, 24), (150, 80, 40), (90, 30, 60), D.INK, (130, 60, 40)]


def woman(w, h, colour, hair):
    img = face(w, h, colour, hair)
    b = D.Big(w, h)
    # Long hair down both sides of the face and a flower in it.
    b.rrect(w * 0.1, h * 0.2, w * 0.24, h * 0.74, 6, fill=hair)
    b.rrect(w * 0.76, h * 0.2, w * 0.9, h * 0.74, 6, fill=hair)
    b.ellipse(w * 0.66, h * 0.12, w * 0.84, h * 0.26, fill=D.PINK, outline=D.RED, width=1)
    img.alpha_composite(b.done())
    return img


def face_atlas():
    atlas = D.canvas(FACE_STRIDE * FACE_COLUMNS, FACE_H * 2)
    for i in range(FACE_COLUMNS):
        atlas.alpha_composite(face(FACE_W, FACE_H, FACE_BACKS[i], MEN_HAIR[i]),
                              (i * FACE_STRIDE, 0))
        atlas.alpha_composite(woman(FACE_W, FACE_H, FACE_BACKS[i], WOMEN_HAIR[i]),
                              (i * FACE_STRIDE, FACE_H))
    return atlas


def role(banker, female):
    w, h = 110, 130
    colour = (200, 150, 40) if banker else (70, 130, 70)
    img = face(w, h, colour, (60, 30, 20) if not female else (120, 40, 60))
    D.text(img, (w / 2, h - 14), "地主" if banker else "农民", 20, fill=D.CREAM, stroke=D.BROWN)
    return img


# The bottom-card badges of the top bar: "Head_" and the multiple, or the
# multiple and the kind of the three cards.
HEAD_BADGES = [
    ("2", "底牌2倍", D.ORANGE), ("3", "底牌3倍", D.ORANGE), ("4", "底牌4倍", D.RED_LIGHT),
    ("41", "双王", D.RED_LIGHT), ("32", "同花", D.PURPLE), ("33", "三条", D.PURPLE),
    ("34", "全小", D.GREEN), ("21", "对子", D.BLUE), ("22", "单王", D.BLUE), ("31", "顺子", D.BLUE),
]
# Faces of the table's captioned buttons, by colour.
TABLE_BUTTONS = {
    "orange": (D.ORANGE, D.BROWN), "blue": (D.BLUE, D.BLUE_DARK), "green": (D.GREEN, D.GREEN_DARK),
    "red": (D.RED_LIGHT, D.RED_DARK), "gray": (D.GRAY, D.GRAY_DARK),
}

BUTTONS = [
    ("call", "叫地主", D.ORANGE), ("no_call", "不叫", D.BLUE), ("qiang", "抢地主", D.ORANGE),
    ("no_qiang", "不抢", D.BLUE), ("rang", "让牌", D.ORANGE), ("no_rang", "不让", D.BLUE),
    ("out", "出牌", D.ORANGE), ("pass", "不出", D.BLUE), ("tishi", "提示", D.GREEN),
]
STATES = [
    ("player_call.png", "叫地主"), ("player_no_call.png", "不叫"), ("player_qiang.png", "抢地主"),
    ("player_no_qiang.png", "不抢"), ("player_rang.png", "让牌"), ("player_no_rang.png", "不让"),
    ("player_pass.png", "不出"),
]


def sheet_frames():
    out = []
    for key, label, colour in BUTTONS:
        out.append((f"button_{key}1.png", action_button(label, colour, False)))
        out.append((f"button_{key}2.png", action_button(label, colour, True)))
    out += [("button_nocan.png", action_button("要不起", D.GRAY, False)),
            ("button_rule.png", D.pill(120, 52, D.BLUE, "规则")),
            ("button_start.png", action_button("开始", D.GREEN, False)),
            ("btn_ready.png", action_button("准备", D.GREEN, False)),
            ("btn_exit.png", D.pill(120, 52, D.GRAY, "退出")),
            ("btn_share.png", D.pill(120, 52, D.GREEN, "分享"))]
    out += [(name, state_label(label)) for name, label in STATES]
    out += [("Head_" + code + ".png", head_badge(label, colour)) for code, label, colour in HEAD_BADGES]
    out += [("table_btn_" + name + ".png", button_face(c, b)) for name, (c, b) in TABLE_BUTTONS.items()]
    out += [("result_banner_win.png", rich_panel(180, 150, (236, 150, 40), (168, 70, 20), r=24)),
            ("result_banner_lose.png", rich_panel(180, 150, (80, 110, 170), (34, 50, 100), r=24,
                                                  rim=(190, 200, 220), edge=D.BLUE_DARK)),
            ("result_banner_liuju.png", rich_panel(180, 150, (150, 140, 130), (90, 84, 80), r=24,
                                                   rim=(210, 200, 180), edge=D.GRAY_DARK)),
            ("result_row_bg.png", rich_panel(120, 52, (70, 14, 18, 230), (40, 6, 10, 230), r=14,
                                             rim=D.GOLD_DARK, edge=D.BROWN, inner=None)),
            ("result_stats_bg.png", rich_panel(150, 70, (110, 20, 24, 235), (60, 8, 12, 235),
                                               r=16)),
            ("match_result_win.png", rich_panel(150, 150, (190, 60, 40), (110, 20, 24), r=24)),
            ("match_result_lose.png", rich_panel(150, 150, (90, 40, 44), (44, 18, 24), r=24,
                                                 rim=(200, 190, 170), edge=D.BROWN)),
            ("Head_Head.png", head_bar()),
            ("set_tuichu.png", round_icon(64, "退", D.RED_LIGHT)),
            ("set_rule.png", round_icon(64, "规", D.BLUE)),
            ("set_renshu.png", round_icon(64, "认", D.GRAY)),
            ("player_land.png", round_icon(44, "地", D.GOLD_DARK)),
            ("player_coin.png", D.coin(32)),
            ("player_game_gold.png", D.coin(32, D.ORANGE, (170, 90, 20), "豆")),
            ("player_toux.png", head_frame(110)),
            ("time_bg.png", D.badge(64, D.CREAM, None, ring=D.GOLD_DARK)),
            ("title_bg.png", D.pill(300, 50, D.RED_DARK, None, border=D.GOLD_DARK)),
            ("tuoguan_bg.png", state_label("托管中，系统代您出牌")),
            ("tuoguan_quxiaotuoguan.png", action_button("取消托管", D.ORANGE, False)),
            ("tuoguan_txt.png", state_label("托管中…")),
            ("unusedCardBack.png", frame_box(300, 70, (40, 10, 12, 180), D.GOLD_DARK, 10)),
            ("meiyoupaidaguo.png", state_label("没有牌大过上家")),
            ("rangview_dizhurang.png", state_label("地主让    张，开局    张")),
            ("ming.png", round_icon(32, "名", D.ORANGE)),
            ("fen.png", round_icon(32, "分", D.RED_LIGHT)),
            ("gameend_back_win.png", D.pill(200, 60, D.ORANGE, None, border=D.BROWN)),
            ("gameend_back_lose.png", D.pill(200, 60, D.GRAY, None, border=D.GRAY_DARK))]
    return out


def render(out, written):
    write_png(out, GAME + "background.png", background(), written)
    write_sheet(out, GAME + "twoddz_res.plist", GAME + "twoddz_res.png", sheet_frames(), written,
                max_w=2048)
    nums = GAME + "nums_scale9s/"
    write_png(out, nums + "Head_num_head.png", digits(18, 22, "0123456789", D.GOLD_LIGHT, D.BROWN),
              written)
    write_png(out, nums + "left_sec_num.png", digits(25, 30, "0123456789:", D.CREAM, D.BROWN),
              written)
    write_png(out, nums + "player_card_num.png", digits(18, 24, "0123456789", D.CREAM, D.BROWN),
              written)
    write_png(out, nums + "rangview_kaijushuzi.png", digits(17, 23, "0123456789", D.GOLD_LIGHT,
                                                            D.RED_DARK), written)
    write_png(out, nums + "time_num.png", digits(20, 27, "0123456789", D.RED_DARK, D.CREAM),
              written)
    write_png(out, nums + "score_win.png", digits(33, 43, "+0123456789", D.GOLD_LIGHT, D.RED_DARK),
              written)
    write_png(out, nums + "score_lose.png", digits(33, 43, "-0123456789", (190, 200, 220),
                                                   D.BLUE_DARK), written)
    write_png(out, nums + "player_playerBg.png", frame_box(120, 32, (30, 10, 10, 180), D.GOLD_DARK,
                                                           14), written)
    write_png(out, GAME + "warning.png", warning_strip(), written)
    write_png(out, "game_ddz/dizhuxiaoguo.png", landlord_effect(), written)
    write_png(out, GAME + "ditutishi.png", ribbon_half(), written)
    write_png(out, GAME + "btn_jubao.png", D.pill(100, 44, D.GRAY, "举报"), written)
    write_sheet(out, "roleface.plist", "roleface.png",
                [("farmer_m.png", role(False, False)), ("banker_m.png", role(True, False)),
                 ("farmer_f.png", role(False, True)), ("banker_f.png", role(True, True))], written)
    write_png(out, "Face.png", face_atlas(), written)
    write_png(out, "match/wz_jushu.png", D.pill(120, 40, D.RED_DARK, "第      局", border=D.GOLD_DARK),
              written)
    write_png(out, "match/number/nb_jushuxiegang.png",
              digits(16, 22, "0123456789/", D.GOLD_LIGHT, D.BROWN), written)
    write_png(out, "match/number/match_biaotinb.png",
              digits(29, 37, "0123456789", D.GOLD_LIGHT, D.RED_DARK), written)
