"""The playing-card sheet "game_ddz/poker": the face background whose size is
the card size, the back, the two joker pictures, the four suit pips and the
red and black value marks for face values 3 (the 3) to 15 (the 2), and the
card marks of the table (landlord, bottom card, played)."""
from lib import draw as D
from lib.sheet import write_sheet

CARD_W, CARD_H = 124, 168
VALUE_TEXT = {3: "3", 4: "4", 5: "5", 6: "6", 7: "7", 8: "8", 9: "9", 10: "10",
              11: "J", 12: "Q", 13: "K", 14: "A", 15: "2"}
SUIT_RED = (200, 28, 36)


def face_bg():
    b = D.Big(CARD_W, CARD_H)
    b.rrect(0, 0, CARD_W, CARD_H, 9, fill=(120, 110, 100))
    b.rrect(1.5, 1.5, CARD_W - 1.5, CARD_H - 1.5, 8, fill=(255, 253, 246))
    return b.done()


def back():
    w, h = CARD_W - 8, CARD_H - 8
    base = D.vgradient(w, h, D.RED_LIGHT, D.RED_DARK)
    b = D.Big(w, h)
    # A gold lattice of small diamonds.
    step = 14
    for gy in range(-1, h // step + 2):
        for gx in range(-1, w // step + 2):
            cx, cy = gx * step + (step / 2 if gy % 2 else 0), gy * step
            b.polygon([(cx, cy - 4), (cx + 4, cy), (cx, cy + 4), (cx - 4, cy)],
                      fill=D.GOLD + (90,))
    b.rrect(6, 6, w - 6, h - 6, 6, fill=None, outline=D.GOLD_LIGHT, width=2)
    b.ellipse(w / 2 - 28, h / 2 - 28, w / 2 + 28, h / 2 + 28, fill=D.GOLD, outline=D.BROWN,
              width=2)
    lattice = b.done()
    base.alpha_composite(lattice)
    D.text(base, (w / 2, h / 2), "牌", 34, fill=D.RED_DARK, stroke=D.GOLD_LIGHT, stroke_width=1)
    return D.clip(base, D.mask_rrect(w, h, 6))


def suit(n, size):
    """Suit pips: 1 diamonds, 2 clubs, 3 hearts, 4 spades."""
    b = D.Big(size, size)
    s = size
    red = SUIT_RED
    if n == 1:
        b.polygon([(s / 2, 2), (s - 6, s / 2), (s / 2, s - 2), (6, s / 2)], fill=red)
    elif n == 3:
        r = s * 0.25
        b.ellipse(s * 0.06, s * 0.12, s * 0.06 + 2 * r, s * 0.12 + 2 * r, fill=red)
        b.ellipse(s * 0.94 - 2 * r, s * 0.12, s * 0.94, s * 0.12 + 2 * r, fill=red)
        b.polygon([(s * 0.08, s * 0.42), (s * 0.92, s * 0.42), (s / 2, s * 0.95)], fill=red)
    elif n == 4:
        r = s * 0.24
        b.polygon([(s / 2, s * 0.04), (s * 0.93, s * 0.55), (s * 0.07, s * 0.55)], fill=D.INK)
        b.ellipse(s * 0.07, s * 0.38, s * 0.07 + 2 * r, s * 0.38 + 2 * r, fill=D.INK)
        b.ellipse(s * 0.93 - 2 * r, s * 0.38, s * 0.93, s * 0.38 + 2 * r, fill=D.INK)
        b.polygon([(s / 2, s * 0.6), (s * 0.66, s * 0.96), (s * 0.34, s * 0.96)], fill=D.INK)
    elif n == 2:
        r = s * 0.2
        b.ellipse(s / 2 - r, s * 0.06, s / 2 + r, s * 0.06 + 2 * r, fill=D.INK)
        b.ellipse(s * 0.1, s * 0.38, s * 0.1 + 2 * r, s * 0.38 + 2 * r, fill=D.INK)
        b.ellipse(s * 0.9 - 2 * r, s * 0.38, s * 0.9, s * 0.38 + 2 * r, fill=D.INK)
        b.polygon([(s / 2, s * 0.4), (s * 0.64, s * 0.96), (s * 0.36, s * 0.96)], fill=D.INK)
        b.ellipse(s / 2 - r * 0.7, s * 0.36, s / 2 + r * 0.7, s * 0.36 + 1.4 * r, fill=D.INK)
    return b.done()


def value(v, red):
    img = D.canvas(40, 44)
    label = VALUE_TEXT[v]
    size = 38 if len(label) == 1 else 30
    colour = SUIT_RED if red else D.INK
    D.text(img, (20, 22), label, size, fill=colour, stroke=colour, stroke_width=1)
    return img


def joker(big):
    w, h = CARD_W - 10, CARD_H - 10
    img = D.canvas(w, h)
    colour = SUIT_RED if big else D.INK
    b = D.Big(w, h)
    # A crown over a jester's face.
    cx, cy = w * 0.58, h * 0.55
    b.polygon([(cx - 30, cy - 18), (cx - 30, cy - 48), (cx - 15, cy - 30), (cx, cy - 56),
               (cx + 15, cy - 30), (cx + 30, cy - 48), (cx + 30, cy - 18)],
              fill=D.GOLD if big else D.GRAY, outline=colour, width=2)
    b.ellipse(cx - 26, cy - 20, cx + 26, cy + 32, fill=(255, 236, 210), outline=colour, width=2)
    b.ellipse(cx - 13, cy - 2, cx - 5, cy + 6, fill=colour)
    b.ellipse(cx + 5, cy - 2, cx + 13, cy + 6, fill=colour)
    b.line([(cx - 12, cy + 16), (cx, cy + 22), (cx + 12, cy + 16)], fill=colour, width=2.5)
    img.alpha_composite(b.done())
    # The word JOKER down the left edge, as on printed decks.
    for i, ch in enumerate("JOKER"):
        D.text(img, (14, 18 + i * 21), ch, 20, fill=colour, stroke=colour, stroke_width=0)
    D.text(img, (cx, h - 16), "大王" if big else "小王", 20, fill=colour, stroke=None,
           stroke_width=0)
    return img


def flag(label, colour, size=(34, 34)):
    w, h = size
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, 7, fill=D.BROWN)
    b.rrect(2, 2, w - 2, h - 2, 6, fill=colour)
    img = b.done()
    D.text(img, (w / 2, h / 2), label, int(h * 0.62), fill=D.CREAM, stroke=D.BROWN)
    return img


def frames():
    out = [("pukeBG.png", face_bg()), ("paibei.png", back()),
           ("dawang.png", joker(True)), ("xiaowang.png", joker(False))]
    for n in (1, 2, 3, 4):
        out.append((f"{n}.png", suit(n, 52)))
    for v in range(3, 16):
        out.append((f"hong{v}.png", value(v, True)))
        out.append((f"hei{v}.png", value(v, False)))
    return out


def table_marks():
    return [("land_flag.png", flag("地", D.GOLD_DARK)), ("red_flag.png", flag("底", D.RED)),
            ("out_flag.png", flag("出", D.GRAY_DARK, (26, 26)))]


def render(out, written):
    write_sheet(out, "game_ddz/poker.plist", "game_ddz/poker.png", frames() + table_marks(),
                written)
