"""The card table of the two-player game: the felt background, the game's
sheet "game519/res/twoddz_res" (action buttons in their normal and pressed
faces, seat state labels, head bar, clock, trustee and result frames), the
digit atlases of "nums_scale9s/", the role faces and the round counter."""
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


def head_bar():
    w, h = 520, 64
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, 14, fill=D.GOLD_DARK)
    b.rrect(3, 0, w - 3, h - 3, 12, fill=D.RED_DARK + (235,))
    img = b.done()
    for x, cap in ((70, "底分"), (200, "倍数"), (330, "让牌")):
        D.text(img, (x, h / 2), cap, 20, fill=D.GOLD_LIGHT, stroke=D.BROWN, stroke_width=1)
    return img


def round_icon(s, label, colour):
    return D.badge(s, colour, label, ring=D.BROWN)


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


def role(banker, female):
    w, h = 110, 130
    colour = (200, 150, 40) if banker else (70, 130, 70)
    img = face(w, h, colour, (60, 30, 20) if not female else (120, 40, 60))
    D.text(img, (w / 2, h - 14), "地主" if banker else "农民", 20, fill=D.CREAM, stroke=D.BROWN)
    return img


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
    out += [("Head_Head.png", head_bar()),
            ("set_tuichu.png", round_icon(64, "退", D.RED_LIGHT)),
            ("set_rule.png", round_icon(64, "规", D.BLUE)),
            ("set_renshu.png", round_icon(64, "认", D.GRAY)),
            ("player_land.png", round_icon(44, "地", D.GOLD_DARK)),
            ("player_coin.png", D.coin(32)),
            ("player_game_gold.png", D.coin(32)),
            ("player_toux.png", frame_box(110, 110, D.WOOD, D.GOLD, 14)),
            ("time_bg.png", D.badge(64, D.CREAM, None, ring=D.GOLD_DARK)),
            ("title_bg.png", D.pill(300, 50, D.RED_DARK, None, border=D.GOLD_DARK)),
            ("tuoguan_bg.png", frame_box(1136, 120, (40, 10, 12, 200), D.GOLD_DARK, 0)),
            ("tuoguan_quxiaotuoguan.png", action_button("取消托管", D.ORANGE, False)),
            ("tuoguan_txt.png", state_label("托管中…")),
            ("unusedCardBack.png", frame_box(300, 70, (40, 10, 12, 180), D.GOLD_DARK, 10)),
            ("meiyoupaidaguo.png", state_label("没有牌大过上家")),
            ("rangview_dizhurang.png", state_label("地主让    张，开局    张")),
            ("ming.png", round_icon(40, "明", D.ORANGE)),
            ("fen.png", state_label("分")),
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
    write_png(out, GAME + "warning.png", round_icon(48, "!", D.ORANGE), written)
    write_png(out, GAME + "ditutishi.png", state_label("请选择要出的牌"), written)
    write_png(out, GAME + "btn_jubao.png", D.pill(100, 44, D.GRAY, "举报"), written)
    write_sheet(out, "roleface.plist", "roleface.png",
                [("farmer_m.png", role(False, False)), ("banker_m.png", role(True, False)),
                 ("farmer_f.png", role(False, True)), ("banker_f.png", role(True, True))], written)
    faces = D.canvas(100 * 4, 129)
    for i, (c, hair) in enumerate([(D.BLUE, D.WOOD), (D.GREEN, D.WOOD), (D.RED_LIGHT, D.WOOD),
                                   (D.PURPLE, (120, 40, 60))]):
        faces.alpha_composite(face(100, 129, c, hair), (i * 100, 0))
    write_png(out, "Face.png", faces, written)
    write_png(out, "match/wz_jushu.png", D.pill(120, 40, D.RED_DARK, "第      局", border=D.GOLD_DARK),
              written)
    write_png(out, "match/number/nb_jushuxiegang.png",
              digits(16, 22, "0123456789/", D.GOLD_LIGHT, D.BROWN), written)
    write_png(out, "match/number/match_biaotinb.png",
              digits(29, 37, "0123456789", D.GOLD_LIGHT, D.RED_DARK), written)
