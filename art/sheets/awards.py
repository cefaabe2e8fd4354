"""Item and award pictures: the award pop-up sheets and the item icon sheet
(vouchers, gifts, coins, diamonds, tickets, relive cards, holiday words)."""
import math

from lib import draw as D
from lib.sheet import write_sheet


def glow(s):
    img = D.canvas(s, s)
    g = D.rgradient(s, s, D.GOLD_LIGHT + (200,), D.GOLD_LIGHT + (0,))
    img.alpha_composite(g)
    return D.clip(img, D.mask_rrect(s, s, s / 2))


def rays(s, n=16):
    b = D.Big(s, s)
    c = s / 2
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = a0 + math.radians(360 / n / 2)
        b.polygon([(c, c), (c + c * 1.2 * math.cos(a0), c + c * 1.2 * math.sin(a0)),
                   (c + c * 1.2 * math.cos(a1), c + c * 1.2 * math.sin(a1))],
                  fill=D.GOLD_LIGHT + (110,))
    return D.clip(b.done(), D.mask_rrect(s, s, s / 2))


def ticket(s):
    b = D.Big(s, s)
    b.polygon([(s / 2, 6), (s - 6, s / 2), (s / 2, s - 6), (6, s / 2)], fill=D.CYAN,
              outline=D.BLUE_DARK, width=4)
    img = b.done()
    D.text(img, (s / 2, s / 2), "券", int(s * 0.28), fill=D.CREAM, stroke=D.BLUE_DARK)
    return img


ITEMS = [
    # (frame, colour, label) of the 90-pixel icon sheet.
    ("tp_jlhf.png", D.CYAN, "话费"), ("tp_jllibao.png", D.RED_LIGHT, "礼包"),
    ("tp_jlcoin.png", D.GOLD, "金币"), ("tp_jljq.png", D.ORANGE, "奖券"),
    ("tp_jlmp.png", D.GREEN, "门票"), ("hhall_gr_hongzuan.png", (220, 30, 60), "红钻"),
    ("hhall_gr_lanzuan.png", D.BLUE, "蓝钻"), ("hhall_gr_huangzuan.png", (220, 180, 20), "黄钻"),
    ("active_icon_jiangdiannormal.png", D.PINK, "奖点"), ("tp_jlcjfhk.png", D.PURPLE, "复活"),
    ("ShDIconCandy.png", (246, 120, 200), "糖"),
] + [(f"fund_icon_{801 + i}.png", D.RED, w) for i, w in enumerate("春节快乐恭喜发财福")]


def letter(s, colour, seal):
    """A mail icon: an envelope, sealed red when unread, with a gift ribbon
    when it carries an attachment."""
    b = D.Big(s, s * 0.8)
    w, h = s, s * 0.8
    b.rrect(2, 2, w - 2, h - 2, 5, fill=colour, outline=D.BROWN, width=2)
    b.line([(4, 6), (w / 2, h * 0.58), (w - 4, 6)], fill=D.BROWN, width=2)
    if seal:
        b.ellipse(w / 2 - 7, h * 0.5 - 7, w / 2 + 7, h * 0.5 + 7, fill=seal)
    img = D.canvas(s, s)
    D.paste(img, b.done(), (s / 2, s / 2), "mm")
    return img


def mail_icons():
    return [("hall_email_icon1.png", letter(44, D.GOLD_LIGHT, D.GREEN)),
            ("hall_email_icon2.png", letter(44, (220, 214, 200), None)),
            ("hall_email_icon3.png", letter(44, D.CREAM, D.RED)),
            ("hall_email_iconbg.png", D.badge(60, D.RED_DARK, None, ring=D.GOLD_DARK))]


def render(out, written):
    write_sheet(out, "commonModule/fishPropIcon.plist", "commonModule/fishPropIcon.png",
                mail_icons(), written, max_w=256)
    write_sheet(out, "commonModule/AwardPlist.plist", "commonModule/AwardPlist.png",
                [(name, D.badge(90, colour, label)) for name, colour, label in ITEMS], written)
    coins = D.badge(100, D.GOLD, "币", ring=D.GOLD_DARK, text_colour=D.BROWN)
    beans = D.badge(100, D.ORANGE, "豆", ring=(170, 90, 20), text_colour=D.BROWN)
    award = [("hhall_wupin_coins.png", coins)]
    award += [(f"jindou{i}.png", beans) for i in range(1, 7)]
    award += [("hall_btn_shuijing.png", ticket(100)),
              ("hhall_jllibao.png", D.badge(100, D.RED_LIGHT, "礼")),
              ("fuhuoquan.png", D.badge(100, D.PURPLE, "卡")),
              ("tb_tuoguanka.png", D.badge(100, D.PURPLE, "托")),
              ("tb_jipaiqi.png", D.badge(100, D.PURPLE, "记")),
              ("new_baoxiang3.png", D.badge(100, (170, 100, 50), "箱")),
              ("tp_zongzi.png", D.badge(100, D.GREEN, "粽")),
              ("tp_qiaokeli.png", D.badge(100, (120, 70, 40), "糖")),
              ("award_glow.png", glow(300)), ("award_rays.png", rays(300)),
              ("award_btn_sure.png", D.pill(180, 64, D.ORANGE, "确定")),
              ("award_btn_get.png", D.pill(180, 64, D.GREEN, "领取")),
              ("award_title.png", D.pill(360, 80, D.RED, "恭喜获得", border=D.RED_DARK))]
    write_sheet(out, "animation/get_award.plist", "animation/get_award.png", award, written)
    ani = [("getaward_ani_dkwp.png", D.badge(120, D.RED, None, ring=D.GOLD)),
           ("getaward_ani_dikuang.png", D.panel(64, 64, D.RED_DARK, D.GOLD, 12, 3)),
           ("getaward_ani_btn.png", D.pill(180, 64, D.GREEN, "领取")),
           ("getaward_ani_title.png", D.pill(400, 100, D.RED, "恭喜获得", border=D.RED_DARK)),
           ("getaward_ani_guang.png", rays(380)), ("getaward_ani_glow.png", glow(380))]
    write_sheet(out, "animation/getaward_ani.plist", "animation/getaward_ani.png", ani, written)
