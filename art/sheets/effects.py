"""The card-type effect sheets of the card game: bomb, rocket, plane,
straight and pair straight, spring. Each has a picture and a title word."""
import math

from lib import draw as D
from lib.sheet import write_sheet


def title(word, w=300, h=140):
    img = D.canvas(w, h)
    size = D.fit_text_size(word, w * 0.92, h * 0.7)
    D.text(img, (w / 2 + 2, h / 2 + 4), word, size, fill=D.RED_DARK, stroke=D.RED_DARK,
           stroke_width=6)
    D.text(img, (w / 2, h / 2), word, size, fill=D.GOLD_LIGHT, stroke=D.RED, stroke_width=5)
    return img


def bomb():
    s = 200
    b = D.Big(s, s)
    b.ellipse(20, 36, 180, 196, fill=D.INK)
    b.ellipse(52, 66, 88, 102, fill=(110, 110, 130))
    b.rrect(88, 16, 112, 44, 3, fill=(80, 80, 90))
    b.line([(100, 18), (112, 6), (120, 10)], fill=D.BROWN, width=4)
    b.polygon(D.star(122, 10, 12, 5, 8), fill=D.ORANGE)
    return b.done()


def rocket():
    w, h = 140, 300
    b = D.Big(w, h)
    b.polygon([(70, 4), (112, 80), (112, 210), (28, 210), (28, 80)], fill=D.RED_LIGHT,
              outline=D.BROWN, width=3)
    b.ellipse(46, 90, 94, 138, fill=D.CYAN, outline=D.BROWN, width=3)
    b.polygon([(28, 160), (4, 236), (28, 220)], fill=D.GOLD, outline=D.BROWN, width=3)
    b.polygon([(112, 160), (136, 236), (112, 220)], fill=D.GOLD, outline=D.BROWN, width=3)
    b.polygon([(44, 212), (96, 212), (70, 296)], fill=D.ORANGE)
    b.polygon([(56, 212), (84, 212), (70, 270)], fill=D.GOLD_LIGHT)
    return b.done()


def plane():
    w, h = 360, 160
    b = D.Big(w, h)
    b.rrect(30, 62, 330, 102, 20, fill=D.CREAM, outline=D.BROWN, width=3)
    b.polygon([(150, 70), (230, 70), (170, 8), (140, 8)], fill=D.RED, outline=D.BROWN, width=3)
    b.polygon([(150, 94), (230, 94), (170, 154), (140, 154)], fill=D.RED, outline=D.BROWN,
              width=3)
    b.polygon([(40, 70), (70, 70), (50, 30), (30, 30)], fill=D.RED, outline=D.BROWN, width=3)
    b.polygon([(330, 70), (356, 82), (330, 94)], fill=D.GOLD, outline=D.BROWN, width=3)
    for i in range(4):
        b.ellipse(250 - i * 28, 74, 266 - i * 28, 90, fill=D.CYAN)
    return b.done()


def streak():
    w, h = 200, 40
    img = D.vgradient(w, h, D.GOLD_LIGHT + (0,), D.GOLD + (0,))
    b = D.Big(w, h)
    for i in range(5):
        b.polygon([(i * 40, h / 2), (i * 40 + 50, 6), (i * 40 + 36, h / 2), (i * 40 + 50, h - 6)],
                  fill=D.GOLD + (200 - i * 30,))
    img.alpha_composite(b.done())
    return img


def flower():
    s = 100
    b = D.Big(s, s)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        cx, cy = 50 + 24 * math.cos(a), 50 + 24 * math.sin(a)
        b.ellipse(cx - 20, cy - 20, cx + 20, cy + 20, fill=PINK_PETAL)
    b.ellipse(36, 36, 64, 64, fill=D.GOLD)
    return b.done()


PINK_PETAL = (246, 150, 180)


def render(out, written):
    write_sheet(out, "zhadan.plist", "zhadan.png",
                [("zhadan_bomb.png", bomb()), ("zhadan_text.png", title("炸弹"))], written)
    write_sheet(out, "wangzha.plist", "wangzhan.png",
                [("wangzha_rocket.png", rocket()), ("wangzha_text.png", title("王炸"))], written)
    write_sheet(out, "feiji.plist", "feiji.png",
                [("feiji_body.png", plane()), ("feiji_text.png", title("飞机"))], written)
    write_sheet(out, "lianduishunzi.plist", "lianduishunzi.png",
                [("shunzi_text.png", title("顺子")), ("liandui_text.png", title("连对")),
                 ("lianduishunzi_streak.png", streak())], written)
    write_sheet(out, "chuntian.plist", "chuntian.png",
                [("chuntian_text.png", title("春天", 360, 160)), ("chuntian_flower.png", flower())],
                written)
