"""The personal centre, the bag and the promoter centre: the centre's bars,
cards, panel, VIP badges, heads and payment types; the lucky bag's prize
panel; the gift slider; the relive-card and ticket sheet "res4"; the
promoter's level, state and rank badges."""
from lib import draw as D
from lib.sheet import write_png, write_sheet
from sheets.hall import head

CENTRE = "hall_new/plaza/usercenter/"


def bar(w, h, colour, border):
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, h / 2, fill=border)
    b.rrect(2, 2, w - 2, h - 2, h / 2 - 2, fill=colour)
    light = tuple(min(255, int(c + (255 - c) * 0.3)) for c in colour) + (130,)
    b.rrect(6, 3, w - 6, h * 0.45, h / 4, fill=light)
    return b.done()


def card(w, h, colour, border, label):
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, 10, fill=border)
    b.rrect(3, 3, w - 3, h - 3, 8, fill=colour)
    b.rrect(8, h * 0.62, w - 8, h * 0.72, 2, fill=tuple(int(c * 0.8) for c in colour))
    img = b.done()
    D.text(img, (w / 2, h * 0.34), label, 18, fill=D.CREAM, stroke=border)
    return img


def vip(colour, ring):
    return D.badge(64, colour, "V", ring=ring)


PAY_TYPES = [
    ("grzx_btn_cz_zfb.png", D.BLUE, "支"), ("grzx_btn_cz_wx.png", D.GREEN, "微"),
    ("grzx_btn_cz_yhk.png", D.ORANGE, "卡"), ("grzx_btn_cz_dx.png", D.CYAN, "信"),
    ("grzx_btn_cz_sj.png", D.PURPLE, "机"), ("grzx_btn_cz_yxk.png", D.GOLD_DARK, "游"),
]


def pay_type(colour, label):
    s = 64
    b = D.Big(s, s)
    b.rrect(0, 0, s, s, 12, fill=D.BROWN)
    b.rrect(3, 3, s - 3, s - 3, 10, fill=colour)
    img = b.done()
    D.text(img, (s / 2, s / 2), label, 30, fill=D.CREAM, stroke=D.BROWN)
    return img


def lucky_bag(w=360, h=300):
    img = D.panel(w, h, (120, 20, 24), D.GOLD, 18, 4, inner=D.GOLD_LIGHT)
    b = D.Big(w, h)
    cx, cy = w / 2, h / 2
    b.ellipse(cx - 80, cy - 50, cx + 80, cy + 90, fill=D.RED_LIGHT, outline=D.RED_DARK, width=3)
    b.polygon([(cx - 40, cy - 50), (cx - 60, cy - 100), (cx + 60, cy - 100), (cx + 40, cy - 50)],
              fill=D.RED_LIGHT, outline=D.RED_DARK, width=3)
    b.rrect(cx - 50, cy - 58, cx + 50, cy - 42, 6, fill=D.GOLD, outline=D.GOLD_DARK, width=2)
    img.alpha_composite(b.done())
    D.text(img, (cx, cy + 25), "福", 60, fill=D.GOLD_LIGHT, stroke=D.RED_DARK, stroke_width=4)
    return img


def relive_card(colour, label):
    w, h = 124, 96
    b = D.Big(w, h)
    b.rrect(4, 8, w - 4, h - 8, 10, fill=D.BROWN)
    b.rrect(7, 11, w - 7, h - 11, 8, fill=colour)
    light = tuple(min(255, int(c + (255 - c) * 0.35)) for c in colour) + (140,)
    b.rrect(12, 15, w - 12, h * 0.42, 6, fill=light)
    img = b.done()
    D.text(img, (w / 2, h / 2 + 4), label, D.fit_text_size(label, w * 0.7, 30), fill=D.CREAM,
           stroke=D.BROWN, stroke_width=3)
    return img


def ring_badge(colour, label, ring=D.GOLD_DARK):
    return D.badge(64, colour, label, ring=ring)


def render(out, written):
    write_png(out, CENTRE + "grzx_bar.png", bar(200, 20, D.ORANGE, D.BROWN), written)
    write_png(out, CENTRE + "grzx_bar_bg.png", bar(200, 20, (70, 30, 24), D.BROWN), written)
    write_png(out, CENTRE + "grzx_card.png", card(96, 64, D.GOLD_DARK, D.BROWN, "会员卡"), written)
    write_png(out, CENTRE + "grzx_card_grey.png", card(96, 64, D.GRAY, D.GRAY_DARK, "会员卡"),
              written)
    write_png(out, CENTRE + "grzx_panel.png", D.panel(64, 64, D.CREAM, D.GOLD_DARK, 14, 3),
              written)
    write_png(out, CENTRE + "grzx_quan.png", D.badge(40, D.GREEN, "券", ring=D.GREEN_DARK),
              written)
    for name, colour, ring in (("blue", D.BLUE, D.BLUE_DARK), ("grey", D.GRAY, D.GRAY_DARK),
                               ("red", D.RED_LIGHT, D.RED_DARK),
                               ("yellow", (230, 180, 30), D.GOLD_DARK)):
        write_png(out, CENTRE + f"grzx_vip_{name}.png", vip(colour, ring), written)
    heads = [(f"sb_head0_{i}.png", head(i, False)) for i in range(13)]
    heads += [(f"sb_head1_{i}.png", head(i, True)) for i in range(13)]
    write_sheet(out, CENTRE + "grzx_heads.plist", CENTRE + "grzx_heads.png", heads, written,
                max_w=1300)
    write_sheet(out, CENTRE + "grzx_paytypes.plist", CENTRE + "grzx_paytypes.png",
                [(n, pay_type(c, l)) for n, c, l in PAY_TYPES], written, max_w=512)
    write_png(out, "hall_new/fudaiDlg/fudai_prize.png", lucky_bag(), written)
    write_png(out, "redBag_slider_ball.png", D.badge(36, D.GOLD, None, ring=D.GOLD_DARK), written)
    write_png(out, "redBag_slider_bar.png", bar(300, 16, (70, 30, 24), D.BROWN), written)
    write_png(out, "redBag_slider_progress.png", bar(300, 16, D.ORANGE, D.BROWN), written)
    write_sheet(out, "res4.plist", "res4.png",
                [("fuhuoyinka.png", relive_card((170, 176, 190), "复活银卡")),
                 ("fuhuojinka.png", relive_card(D.GOLD_DARK, "复活金卡")),
                 ("ticket.png", relive_card(D.CYAN, "门票")),
                 ("superVIPcard.png", relive_card(D.PURPLE, "超级复活")),
                 ("comm_ticket1.png", relive_card(D.GREEN, "参赛券"))], written, max_w=640)
    # The first-charge gift and the pocket name the ticket as a frame
    # without loading "res4": the same picture as a file of its own.
    write_png(out, "comm_ticket1.png", relive_card(D.GREEN, "参赛券"), written)
    spreader = [(f"tg_jibie{i}.png", ring_badge(c, str(i)))
                for i, c in enumerate([D.GRAY, D.GREEN, D.BLUE, D.PURPLE, D.ORANGE])]
    spreader += [("tg_yjh.png", ring_badge(D.GREEN, "已")), ("tg_wjh.png", ring_badge(D.GRAY, "未")),
                 ("tg_phb1.png", ring_badge((230, 180, 30), "1")),
                 ("tg_phb2.png", ring_badge((180, 186, 200), "2")),
                 ("tg_phb3.png", ring_badge((190, 120, 60), "3"))]
    write_sheet(out, "hall_new/spreader/spreader.plist", "hall_new/spreader/spreader.png", spreader,
                written, max_w=1024)
    write_png(out, "hall_new/spreader/BrimoIcon.png", D.badge(60, D.RED_LIGHT, "推", ring=D.GOLD_DARK),
              written)
