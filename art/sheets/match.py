"""The match-mode pictures: the match sheet "match/match2" (rank badges of
the result panel, the next-stage title, the coin and bean icons of the
red-envelope awards, the panels of the result, waiting and stage views,
the stage marker) and the start sign "animation/game_start.png"."""
from lib import draw as D
from lib.sheet import write_png, write_sheet

RANKS = [(1, D.GOLD, "冠军"), (2, D.GRAY, "亚军"), (3, (200, 120, 60), "季军"), (4, D.RED_LIGHT, "名次")]


def rank_badge(colour, label):
    img = D.badge(150, colour, None, ring=D.BROWN)
    D.text(img, (75, 75), label, 38, fill=D.CREAM, stroke=D.BROWN)
    return img


def marker(s):
    b = D.Big(s, s)
    b.polygon([(s * 0.15, s * 0.3), (s * 0.85, s * 0.3), (s / 2, s * 0.9)], fill=D.GOLD,
              outline=D.BROWN, width=3)
    return b.done()


def start_sign():
    img = D.pill(320, 120, D.RED, None, border=D.GOLD)
    D.text(img, (160, 60), "比赛开始", 52, fill=D.GOLD_LIGHT, stroke=D.RED_DARK)
    return img


def render(out, written):
    frames = [(f"match_img_rank1_{n}.png", rank_badge(c, t)) for n, c, t in RANKS]
    frames += [("match_new_dengdaijieguo.png", D.pill(360, 70, D.RED, "等待其他桌结束", border=D.GOLD)),
               ("match_new_wait_title.png", D.pill(360, 70, D.RED, "等待开赛", border=D.GOLD)),
               ("jinbi3.png", D.coin(90)),
               ("hall_gold.png", D.badge(90, D.ORANGE, "豆", ring=(170, 90, 20), text_colour=D.BROWN)),
               ("match_panel_bg.png", D.panel(120, 120, D.RED_DARK, D.GOLD, 20, 4, inner=D.GOLD_DARK)),
               ("match_jumphead.png", marker(48))]
    write_sheet(out, "match/match2.plist", "match/match2.png", frames, written)
    write_png(out, "animation/game_start.png", start_sign(), written)
