"""Pictures the code names by themselves (not through a layout): the daily
rewards' day coins, the opened envelope and the online-gift badges; the
gift and task icons of the sheet "res6", the shop's sheet "shop/shop"; the
hall's room-level tiles, corner marks and sign-up marks; the web page arrows,
the match list's sign-up buttons and the guide dialog's pictures.

Frames a screen loads from a sheet it opens itself are frames of that sheet;
pictures a screen names as frames without opening a sheet are single files
under their name, which the renderer finds in place of a frame."""
from lib import draw as D
from lib.sheet import write_png, write_sheet
from sheets.awards import ticket


def coin_pile(n, s=90):
    """n gold coins stacked: the day rewards grow with the days."""
    img = D.canvas(s, s)
    coin = D.coin(int(s * 0.52))
    spots = [(0.5, 0.6), (0.3, 0.45), (0.7, 0.45), (0.5, 0.3)][:n]
    for x, y in reversed(spots):
        D.paste(img, D.shadow(coin, (0, 2), 2), (s * x, s * y), "mm")
    return img


def opened_envelope(w, h):
    """An envelope that was opened: its flap folded up behind it, the seal
    broken; the lower part stays plain for the texts the screen puts on it."""
    b = D.Big(w, h)
    b.polygon([(4, h * 0.3), (w / 2, 4), (w - 4, h * 0.3)], fill=(150, 40, 36),
              outline=D.RED_DARK, width=2)
    b.rrect(0, h * 0.22, w, h, 12, fill=D.RED_DARK)
    b.rrect(3, h * 0.22 + 3, w - 3, h - 3, 10, fill=(176, 58, 48))
    b.polygon([(3, h * 0.22 + 3), (w / 2, h * 0.34), (w - 3, h * 0.22 + 3)], fill=(196, 76, 62))
    b.ellipse(w / 2 - 12, h * 0.3 - 12, w / 2 + 12, h * 0.3 + 12, fill=D.GOLD_DARK)
    b.line([(w / 2 - 6, h * 0.3 - 8), (w / 2 + 4, h * 0.3 + 8)], fill=D.BROWN, width=2)
    return b.done()


def vip_badge(level):
    w, h = 44, 30
    colour = {3: D.ORANGE, 4: (220, 30, 60), 5: D.PURPLE}[level]
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, 8, fill=D.BROWN)
    b.rrect(2, 2, w - 2, h - 2, 6, fill=colour)
    img = b.done()
    D.text(img, (w / 2, h / 2), f"V{level}", 18, fill=D.GOLD_LIGHT, stroke=D.BROWN)
    return img


# The gift icons of getGiftAniInfo (the award pop-up's names) and the task
# icons of the task rows, in the sheet "res6".
GIFT_ICONS = [
    ("hhall_wupin_coins.png", D.GOLD, "币"), ("hall_btn_shuijing.png", None, None),
    ("hhall_jllibao.png", D.RED_LIGHT, "礼"), ("fuhuoquan.png", D.PURPLE, "卡"),
    ("tb_tuoguanka.png", D.PURPLE, "托"), ("tb_jipaiqi.png", D.PURPLE, "记"),
    ("new_baoxiang3.png", (170, 100, 50), "箱"), ("tp_zongzi.png", D.GREEN, "粽"),
    ("tp_qiaokeli.png", (120, 70, 40), "糖"),
] + [(f"jindou{i}.png", D.ORANGE, "豆") for i in range(1, 7)]
TASK_ICONS = [
    ("task_iconlzddz.png", D.RED_LIGHT, "斗"), ("task_iconmjqwb.png", D.GREEN, "麻"),
    ("task_iconhsz.png", D.BLUE, "三"), ("task_iconjiangshi.png", D.PURPLE, "僵"),
    ("task_icon7.png", D.ORANGE, "七"), ("task_iconshouji.png", D.CYAN, "机"),
    ("task_iconshiming.png", D.BLUE, "名"), ("task_icondibao.png", D.GOLD, "保"),
    ("task_iconshare.png", D.GREEN, "享"),
] + [(f"task_icon{n}.png", D.RED, "任") for n in (108, 123, 501, 503, 509, 520, 600, 608, 618,
                                                  710, 711, 889, 1002, 6005, 10501, 10519, 10555,
                                                  11002)]


# The member diamonds by level (and the diamond props 51 to 53): red, blue,
# gold, as the shop's diamond icons.
MEMBER_LEVELS = (1, 2, 3)


def member_diamond(level):
    colour = {1: (220, 30, 60), 2: D.BLUE, 3: D.GOLD}[level]
    return D.badge(48, colour, "钻", ring=D.BROWN)


def difficulty_tag(level, w=60, h=24):
    """A task's difficulty, 1 to 3: as many gold stars on a dark tag."""
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, h / 2, fill=D.GOLD_DARK)
    b.rrect(1.5, 1.5, w - 1.5, h - 1.5, h / 2 - 1.5, fill=D.WOOD)
    step = 16
    x0 = w / 2 - (level - 1) * step / 2
    for i in range(level):
        b.polygon(D.star(x0 + i * step, h / 2, 7, 3), fill=D.GOLD_LIGHT)
    return b.done()


def gift_icon(colour, label, size=100):
    if colour is None:
        return ticket(size)
    text = D.BROWN if colour == D.GOLD else D.CREAM
    return D.badge(size, colour, label, ring=tuple(int(c * 0.6) for c in colour),
                   text_colour=text)


def shop_icon(kind):
    s = 110
    if kind == "jinbi":
        return coin_pile(4, s)
    if kind == "menpiao2":
        return ticket(s)
    colours = {"hongzuan": (220, 30, 60), "lanzuan": D.BLUE, "jinzuan": (230, 180, 30),
               "hongzuanyueka": (220, 30, 60), "lanzuanyueka": D.BLUE, "zhouka": D.ORANGE}
    labels = {"hongzuan": "红钻", "lanzuan": "蓝钻", "jinzuan": "金钻", "hongzuanyueka": "月卡",
              "lanzuanyueka": "月卡", "zhouka": "周卡"}
    return D.badge(s, colours[kind], labels[kind])


def word(text, w, h, colour=D.GOLD_LIGHT, stroke=D.RED_DARK):
    img = D.canvas(w, h)
    D.text(img, (w / 2, h / 2), text, D.fit_text_size(text, w * 0.95, h * 0.8), fill=colour,
           stroke=stroke, stroke_width=3)
    return img


def level_tile(title, colour):
    w, h = 240, 160
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, 18, fill=D.GOLD_DARK)
    b.rrect(4, 4, w - 4, h - 4, 15, fill=colour)
    light = tuple(min(255, int(c + (255 - c) * 0.25)) for c in colour) + (140,)
    b.rrect(10, 10, w - 10, h * 0.45, 12, fill=light)
    img = b.done()
    D.text(img, (w / 2, 34), title, 26, fill=D.CREAM, stroke=D.BROWN, stroke_width=3)
    return img


def corner_mark(label, colour):
    s = 80
    b = D.Big(s, s)
    b.polygon([(0, 0), (s, 0), (0, s)], fill=colour, outline=D.BROWN, width=2)
    img = b.done()
    D.text(img, (s * 0.3, s * 0.3), label, 16, fill=D.CREAM, stroke=D.BROWN)
    return img


def arrow(right, bright):
    s = 56
    b = D.Big(s, s)
    b.ellipse(2, 2, s - 2, s - 2, fill=D.BROWN)
    b.ellipse(5, 5, s - 5, s - 5, fill=D.ORANGE if bright else D.GRAY)
    pts = [(s * 0.38, s * 0.26), (s * 0.68, s * 0.5), (s * 0.38, s * 0.74)]
    if not right:
        pts = [(s - x, y) for x, y in pts]
    b.polygon(pts, fill=D.CREAM)
    return b.done()


def render(out, written):
    for day in range(1, 5):
        write_png(out, f"sign_jb{day}.png", coin_pile(day), written)
    write_png(out, "active_redbag_yilingqu.png", opened_envelope(150, 230), written)
    for level in (3, 4, 5):
        write_png(out, f"gift_online_vip{level}.png", vip_badge(level), written)
    for level in MEMBER_LEVELS:
        write_png(out, f"comm_zs{level}.png", member_diamond(level), written)
    # The leaderboard's medals of the first three places.
    for rank, colour in ((1, D.GOLD), (2, (196, 200, 210)), (3, (196, 120, 60))):
        write_png(out, f"phb_{rank}.png",
                  D.badge(64, colour, str(rank), ring=D.BROWN, text_colour=D.BROWN), written)
    # The red-envelope shop names the bean piles as frames without loading a
    # sheet that holds them: the same pictures as files of their own.
    for i in range(1, 7):
        write_png(out, f"jindou{i}.png", gift_icon(D.ORANGE, "豆"), written)
    # The task rows load res6 themselves: their difficulty tags live there.
    write_sheet(out, "res6.plist", "res6.png",
                [(n, gift_icon(c, l)) for n, c, l in GIFT_ICONS] +
                [(n, gift_icon(c, l, 90)) for n, c, l in TASK_ICONS] +
                [(f"tp_{level}tian.png", difficulty_tag(level)) for level in (1, 2, 3)], written)
    shop = [(f"hall_shop_icon{k}.png", shop_icon(k))
            for k in ("jinbi", "menpiao2", "hongzuan", "lanzuan", "jinzuan", "hongzuanyueka",
                      "lanzuanyueka", "zhouka")]
    shop += [("hall_shop_text_czzk.png", word("超值周卡", 150, 40)),
             ("hall_shop_text_thyk.png", word("特惠月卡", 150, 40))]
    write_sheet(out, "shop/shop.plist", "shop/shop.png", shop, written)
    # The market's tab captions, normal and (ending in 1) selected.
    for stem, text in (("cion", "金币"), ("qh", "虚拟"), ("sm", "数码"), ("jy", "家电")):
        write_png(out, f"dh_btn_text{stem}.png", word(text, 110, 40, D.CREAM, D.BROWN), written)
        write_png(out, f"dh_btn_text{stem}1.png", word(text, 110, 40), written)
    write_png(out, "dh_btn_textshyp.png", word("生活", 110, 40, D.CREAM, D.BROWN), written)
    write_png(out, "dh_btn_textshy1.png", word("生活", 110, 40), written)
    write_png(out, "comm_coins.png", D.coin(60), written)
    for key, title, colour in (("c", "初级场", (170, 40, 36)), ("z", "中级场", (150, 60, 30)),
                               ("g", "高级场", (120, 40, 110)), ("d", "大师场", (150, 110, 20)),
                               ("x", "训练场", (40, 110, 70)), ("p", "普通场", (110, 40, 40))):
        write_png(out, f"Level3_{key}bg.png", level_tile(title, colour), written)
    write_png(out, "JsRoom_002.png", level_tile("二人房", (150, 60, 30)), written)
    write_png(out, "JsRoom_003.png", level_tile("三人房", (120, 40, 110)), written)
    write_png(out, "Level2_ddstitle.png", word("斗地主", 200, 56), written)
    write_png(out, "Level2_djs.png", D.badge(120, D.RED, "斗", ring=D.GOLD_DARK), written)
    write_sheet(out, "hall_new/res/Level2_SenceUI.plist", "hall_new/res/Level2_SenceUI.png",
                [("Level2_ddsjiaob.png", corner_mark("热", D.RED_LIGHT)),
                 ("Level2_ddsjiaobwgb.png", corner_mark("新", D.ORANGE))], written, max_w=256)
    write_png(out, "sb_btn_cctbmz.png", D.pill(110, 44, D.ORANGE, "报名"), written)
    write_png(out, "sb_btn_cctbmyz.png", D.pill(110, 44, D.GRAY, "已报名"), written)
    for right, stem in ((False, "xiaoyu"), (True, "dayu")):
        write_png(out, f"inter_btn_{stem}1.png", arrow(right, True), written)
        write_png(out, f"inter_btn_{stem}2.png", arrow(right, False), written)
    for stem, label, colour in (("prize", "奖", D.RED_LIGHT), ("3d_shj", "机", D.BLUE),
                                ("huafei", "费", D.CYAN), ("3d_iphone", "机", D.PURPLE)):
        write_png(out, f"main_jiaob_{stem}.png", corner_mark(label, colour), written)
    # The match list's sign-up pictures: the sheet the list loads itself.
    write_sheet(out, "commonModule/hhall_match_liebiao.plist", "commonModule/hhall_match_liebiao.png",
                [("matchddz_btn_bm.png", D.pill(130, 52, D.ORANGE, "报名")),
                 ("matchddz_btn_ts.png", D.pill(130, 52, D.BLUE, "退赛")),
                 ("matchddz_btn_cs.png", D.pill(130, 52, D.GREEN, "参赛"))], written)
    # The hall tiles' room-kind words and fund marks.
    write_png(out, "wz_erdouchang.png", word("二斗场", 150, 44), written)
    write_png(out, "wz_sandouchang.png", word("三斗场", 150, 44), written)
    for name, label, colour in (("3ju1hongbao.png", "3局1红包", D.RED_LIGHT),
                                ("1ju1hongbao.png", "1局1红包", D.RED_LIGHT),
                                ("jinbichang.png", "金币场", D.ORANGE),
                                ("jindouchang.png", "金豆场", D.GREEN)):
        write_png(out, name, D.pill(120, 36, colour, label), written)
    # The noble dialog's claim button in its three states.
    write_png(out, "noble_btn_btlq.png", D.pill(160, 56, D.ORANGE, "领取"), written)
    write_png(out, "noble_btn_btwdb.png", D.pill(160, 56, D.GRAY, "未达标"), written)
    write_png(out, "noble_btn_btylq.png", D.pill(160, 56, D.GRAY, "已领取"), written)
    guide = "commonModule/GuideDlg/"
    write_png(out, guide + "GuideDlg_btn_huise.png", D.pill(200, 64, D.GRAY, None), written)
    # The diamond pictures of the guide's offer: red, gold and blue.
    for stem, colour, label in (("hz", (220, 30, 60), "红钻"), ("jz", (230, 180, 30), "金钻"),
                                ("lz", D.BLUE, "蓝钻")):
        write_png(out, guide + f"GuideDlg_{stem}.png", D.badge(120, colour, label), written)
