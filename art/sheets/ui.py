"""Shared interface pieces: button faces in each colour (nine-slice friendly:
corners within 20 pixels), dialog frames, the close button, check boxes,
input and progress bars of the logon screen, the logo, head masks and the
loading ring."""
import math

from lib import draw as D
from lib.sheet import write_png

# Button colours the screens name, with their outline.
BUTTONS = {
    "gray": (D.GRAY, D.GRAY_DARK), "yellow": (D.ORANGE, D.BROWN), "blue": (D.BLUE, D.BLUE_DARK),
    "green": (D.GREEN, D.GREEN_DARK), "red": (D.RED_LIGHT, D.RED_DARK),
}


def button(size, colour, border):
    b = D.Big(size, size)
    b.rrect(0, 0, size, size, 18, fill=border)
    b.rrect(3, 3, size - 3, size - 5, 15, fill=colour)
    light = tuple(min(255, int(c + (255 - c) * 0.35)) for c in colour) + (150,)
    b.rrect(8, 6, size - 8, size * 0.42, 10, fill=light)
    return b.done()


def close_button(s):
    b = D.Big(s, s)
    b.ellipse(2, 2, s - 2, s - 2, fill=D.BROWN)
    b.ellipse(5, 5, s - 5, s - 5, fill=D.RED_LIGHT)
    m = s * 0.32
    b.line([(m, m), (s - m, s - m)], fill=D.CREAM, width=5)
    b.line([(s - m, m), (m, s - m)], fill=D.CREAM, width=5)
    return b.done()


def check_bg(s):
    b = D.Big(s, s)
    b.rrect(0, 0, s, s, 7, fill=D.BROWN)
    b.rrect(3, 3, s - 3, s - 3, 5, fill=D.CREAM)
    return b.done()


def check_tick(s):
    b = D.Big(s, s)
    b.line([(s * 0.2, s * 0.52), (s * 0.42, s * 0.74), (s * 0.82, s * 0.26)], fill=D.RED,
           width=s * 0.14)
    return b.done()


def bar(w, h, colour, border):
    b = D.Big(w, h)
    b.rrect(0, 0, w, h, h / 2, fill=border)
    b.rrect(2, 2, w - 2, h - 2, h / 2 - 2, fill=colour)
    return b.done()


def head_mask(s, round_):
    b = D.Big(s, s)
    if round_:
        b.ellipse(0, 0, s, s, fill=D.WHITE)
    else:
        b.rrect(0, 0, s, s, s * 0.16, fill=D.WHITE)
    return b.done()


def loading_ring(s):
    b = D.Big(s, s)
    c, r = s / 2, s * 0.38
    for i in range(12):
        a = math.radians(i * 30 - 90)
        alpha = int(50 + 205 * i / 11)
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        b.ellipse(x - s * 0.07, y - s * 0.07, x + s * 0.07, y + s * 0.07, fill=D.GOLD + (alpha,))
    return b.done()


def tips_icon(s):
    b = D.Big(s, s)
    b.ellipse(2, 2, s - 2, s - 2, fill=D.ORANGE, outline=D.BROWN, width=3)
    img = b.done()
    D.text(img, (s / 2, s / 2), "!", int(s * 0.6), fill=D.CREAM, stroke=D.BROWN)
    return img


def red_point(s):
    """The round red mark of a button with news."""
    b = D.Big(s, s)
    b.ellipse(0, 0, s, s, fill=(150, 10, 10))
    b.ellipse(1.5, 1.5, s - 1.5, s - 1.5, fill=(232, 36, 36))
    b.ellipse(s * 0.28, s * 0.16, s * 0.62, s * 0.44, fill=(255, 255, 255, 110))
    return b.done()


def remind_mark(s):
    """The reminder on the promoter button: a red round mark with a white "!"."""
    b = D.Big(s, s)
    b.ellipse(0, 0, s, s, fill=(150, 10, 10))
    b.ellipse(1.5, 1.5, s - 1.5, s - 1.5, fill=(232, 36, 36))
    b.rrect(s * 0.42, s * 0.18, s * 0.58, s * 0.62, s * 0.08, fill=D.WHITE)
    b.ellipse(s * 0.41, s * 0.68, s * 0.59, s * 0.86, fill=D.WHITE)
    return b.done()


def logo(w, h):
    img = D.canvas(w, h)
    D.text(img, (w / 2 + 3, h / 2 + 5), "二人斗地主", 58, fill=D.RED_DARK, stroke=D.RED_DARK,
           stroke_width=7)
    D.text(img, (w / 2, h / 2), "二人斗地主", 58, fill=D.GOLD_LIGHT, stroke=D.RED, stroke_width=6)
    return img


def render(out, written):
    for name, (colour, border) in BUTTONS.items():
        if name != "red":
            write_png(out, f"commonModule/comm_btn_{name}.png", button(64, colour, border), written)
    write_png(out, "commonModule/comm_btn_close.png", close_button(56), written)
    write_png(out, "commonModule/blank.png", D.canvas(4, 4), written)
    write_png(out, "commonModule/comm_tips.png", tips_icon(48), written)
    write_png(out, "commonModule/comm_redpoint.png", red_point(16), written)
    write_png(out, "comm_remind.png", remind_mark(22), written)
    write_png(out, "commonModule/game_head_mask100.png", head_mask(100, False), written)
    write_png(out, "commonModule/game_head_mask_circle66.png", head_mask(66, True), written)
    write_png(out, "commonModule/loading_circle.png", loading_ring(96), written)
    write_png(out, "commonModule/comm_tipDlg_bg.png", D.panel(96, 96, D.RED, D.GOLD, 20, 4,
                                                               inner=D.GOLD_LIGHT), written)
    # A light cell for the rows and day cells laid on a red dialog: their
    # brown and red texts read on it.
    write_png(out, "commonModule/comm_cell_bg.png", D.panel(96, 96, (252, 240, 212), D.GOLD, 20, 4,
                                                             inner=D.GOLD_DARK), written)
    write_png(out, "tipDlg/redBag_tipPay_bg.png", D.panel(96, 96, D.RED_DARK, D.GOLD, 20, 4,
                                                          inner=D.GOLD_LIGHT), written)
    write_png(out, "tipDlg/redBag_btn.png", button(64, *BUTTONS["yellow"]), written)
    write_png(out, "hall_new/login/login_check_bg.png", check_bg(36), written)
    write_png(out, "hall_new/login/login_check_tick.png", check_tick(36), written)
    write_png(out, "hall_new/login/login_input_bg.png", D.panel(48, 48, D.CREAM, D.BROWN, 12, 2),
              written)
    write_png(out, "hall_new/login/login_panel_bg.png", D.panel(64, 64, D.RED, D.GOLD, 16, 3),
              written)
    write_png(out, "hall_new/login/login_progress_bg.png", bar(64, 28, D.WOOD, D.BROWN), written)
    write_png(out, "hall_new/login/login_progress.png", bar(64, 24, D.GOLD, D.GOLD_DARK), written)
    write_png(out, "hall_new/res/logo_VEMODDZ.png", logo(320, 120), written)
