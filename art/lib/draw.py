"""Drawing primitives shared by every sheet: the hall's palette, shapes drawn
at four times their size and scaled down (smooth edges without an
anti-aliasing rasteriser), and text in the bundled CJK font with an outline.

Everything here is deterministic: the same inputs give the same pixels, so
the check in tests/art can compare a fresh render with the committed one.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

# Supersampling factor of every shape.
SS = 4

FONT_PATHS = [
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
]

# The card hall's palette: warm reds and golds, cream for text on red, a
# dark brown for outlines.
RED_DARK = (110, 18, 22)
RED = (178, 34, 34)
RED_LIGHT = (214, 64, 52)
GOLD = (232, 182, 76)
GOLD_LIGHT = (252, 222, 140)
GOLD_DARK = (160, 108, 30)
CREAM = (255, 243, 214)
BROWN = (92, 42, 18)
WOOD = (59, 31, 20)
INK = (30, 26, 32)
WHITE = (255, 255, 255)
GREEN = (66, 160, 72)
GREEN_DARK = (30, 100, 40)
BLUE = (46, 112, 200)
BLUE_DARK = (24, 60, 130)
GRAY = (150, 150, 156)
GRAY_DARK = (90, 90, 96)
ORANGE = (240, 150, 40)
PURPLE = (140, 80, 200)
PINK = (240, 130, 170)
CYAN = (60, 190, 230)
FELT = (120, 26, 30)
FELT_DARK = (70, 12, 18)


def font_path():
    for path in FONT_PATHS:
        if os.path.exists(path):
            return path
    raise SystemExit("no CJK font found; install fonts-wqy-microhei")


_fonts = {}


def font(size):
    size = max(1, int(round(size)))
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(font_path(), size)
    return _fonts[size]


def canvas(w, h, colour=(0, 0, 0, 0)):
    return Image.new("RGBA", (int(w), int(h)), colour)


class Big:
    """A drawing surface at SS times the target size; `done` scales it down."""

    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.img = Image.new("RGBA", (self.w * SS, self.h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)
        self._pending = None

    def s(self, v):
        return int(round(v * SS))

    def _on(self, colours):
        """The drawer for a shape: translucent colours go on a layer of their
        own that is composited afterwards (drawing replaces pixels, it does
        not blend them)."""
        if any(c is not None and len(c) == 4 and c[3] < 255 for c in colours):
            layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
            self._pending = layer
            return ImageDraw.Draw(layer)
        self._pending = None
        return self.d

    def _flush(self):
        if self._pending is not None:
            self.img.alpha_composite(self._pending)
            self._pending = None

    def box(self, x0, y0, x1, y1):
        return [self.s(x0), self.s(y0), self.s(x1) - 1, self.s(y1) - 1]

    def rrect(self, x0, y0, x1, y1, r, fill, outline=None, width=0):
        self._on((fill, outline)).rounded_rectangle(self.box(x0, y0, x1, y1), radius=self.s(r),
                                                    fill=fill, outline=outline,
                                                    width=self.s(width))
        self._flush()

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=0):
        self._on((fill, outline)).ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                                          width=self.s(width))
        self._flush()

    def polygon(self, pts, fill, outline=None, width=0):
        p = [(self.s(x), self.s(y)) for x, y in pts]
        d = self._on((fill, outline))
        d.polygon(p, fill=fill)
        if outline and width:
            d.line(p + [p[0]], fill=outline, width=self.s(width), joint="curve")
        self._flush()

    def line(self, pts, fill, width):
        self._on((fill,)).line([(self.s(x), self.s(y)) for x, y in pts], fill=fill,
                               width=self.s(width), joint="curve")
        self._flush()

    def done(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def vgradient(w, h, top, bottom):
    """A vertical gradient from top to bottom colour (RGB or RGBA)."""
    w, h = int(w), int(h)
    top = tuple(top) + ((255,) if len(top) == 3 else ())
    bottom = tuple(bottom) + ((255,) if len(bottom) == 3 else ())
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        col.putpixel((0, y), tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom)))
    return col.resize((w, h), Image.NEAREST)


def rgradient(w, h, centre, edge):
    """A radial gradient, centre colour in the middle, edge colour at the corners."""
    w, h = int(w), int(h)
    small = Image.new("RGBA", (64, 64))
    centre = tuple(centre) + ((255,) if len(centre) == 3 else ())
    edge = tuple(edge) + ((255,) if len(edge) == 3 else ())
    for y in range(64):
        for x in range(64):
            t = min(1.0, math.hypot((x - 31.5) / 31.5, (y - 31.5) / 31.5) / math.sqrt(2))
            small.putpixel((x, y), tuple(int(round(a + (b - a) * t)) for a, b in zip(centre, edge)))
    return small.resize((w, h), Image.BILINEAR)


def mask_rrect(w, h, r):
    b = Big(w, h)
    b.rrect(0, 0, w, h, r, fill=(255, 255, 255, 255))
    return b.done().getchannel("A")


def clip(img, mask):
    out = img.copy()
    a = out.getchannel("A")
    from PIL import ImageChops
    out.putalpha(ImageChops.multiply(a, mask))
    return out


def text(img, xy, s, size, fill=CREAM, stroke=BROWN, stroke_width=None, anchor="mm"):
    """Text centred (by default) on xy, with an outline of stroke colour."""
    if stroke_width is None:
        stroke_width = max(1, int(size / 10)) if stroke else 0
    # Drawn on a layer of its own and composited, so a translucent colour
    # blends with the picture instead of punching a hole into it.
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).text(xy, s, font=font(size), fill=fill, anchor=anchor,
                               stroke_width=stroke_width, stroke_fill=stroke)
    img.alpha_composite(layer)
    return img


def fit_text_size(s, max_w, max_h):
    size = int(max_h)
    while size > 6:
        l, t, r, b = font(size).getbbox(s)
        if r - l <= max_w and b - t <= max_h:
            return size
        size -= 1
    return 6


def shadow(img, offset=(0, 3), blur=3, alpha=110):
    """The picture with a soft drop shadow beneath it (same size)."""
    a = img.getchannel("A").point(lambda v: v * alpha // 255)
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    sh.putalpha(a)
    sh = sh.filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(sh, offset)
    out.alpha_composite(img)
    return out


def paste(dst, src, xy, anchor="lt"):
    x, y = xy
    if anchor == "mm":
        x -= src.width // 2
        y -= src.height // 2
    dst.alpha_composite(src, (int(x), int(y)))


# ---- composite pieces used by several sheets ----

def badge(size, colour, label, ring=None, text_colour=CREAM, label_size=None):
    """A round badge with a thick ring and a label: the style of item icons."""
    ring = ring or tuple(max(0, int(c * 0.6)) for c in colour)
    b = Big(size, size)
    m = size * 0.04
    b.ellipse(m, m, size - m, size - m, fill=ring)
    b.ellipse(m + size * 0.07, m + size * 0.07, size - m - size * 0.07, size - m - size * 0.07,
              fill=colour)
    # A soft highlight on the upper half.
    hl = tuple(min(255, int(c + (255 - c) * 0.35)) for c in colour) + (120,)
    b.ellipse(size * 0.22, size * 0.14, size * 0.78, size * 0.48, fill=hl)
    img = b.done()
    if label:
        ls = label_size or fit_text_size(label, size * 0.66, size * (0.42 if len(label) < 2 else 0.3))
        text(img, (size / 2, size / 2), label, ls, fill=text_colour, stroke=ring)
    return img


def pill(w, h, colour, label=None, label_size=None, border=BROWN):
    """A rounded button face with a lighter top band and an outline."""
    b = Big(w, h)
    r = h / 2
    b.rrect(0, 0, w, h, r, fill=border)
    bw = max(2, h * 0.06)
    b.rrect(bw, bw, w - bw, h - bw, r - bw, fill=colour)
    light = tuple(min(255, int(c + (255 - c) * 0.3)) for c in colour) + (160,)
    b.rrect(w * 0.18, h * 0.12, w * 0.82, h * 0.42, h * 0.15, fill=light)
    img = b.done()
    if label:
        size = label_size or fit_text_size(label, w * 0.8, h * 0.5)
        text(img, (w / 2, h / 2), label, size, fill=CREAM, stroke=border)
    return img


def panel(w, h, fill=RED, border=GOLD, r=16, width=4, inner=None):
    """A dialog frame: a gold-rimmed red panel with an inner line."""
    b = Big(w, h)
    b.rrect(0, 0, w, h, r, fill=border)
    b.rrect(width, width, w - width, h - width, max(1, r - width), fill=fill)
    if inner:
        b.rrect(width * 3, width * 3, w - width * 3, h - width * 3, max(1, r - width * 3),
                fill=None, outline=inner, width=max(1, width / 2))
    return b.done()


def coin(size, colour=GOLD, edge=GOLD_DARK, label="币"):
    return badge(size, colour, label, ring=edge, text_colour=BROWN if colour == GOLD else CREAM)


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
