"""Writing rendered pictures: single PNG files and sprite sheets (a PNG with
its frame list in the property-list format the engine's SpriteFrameCache
reads). Frames are packed in rows in the order given, so a sheet's layout
only changes when its frames change."""
import io
import os

from PIL import Image


def _png_bytes(img):
    buf = io.BytesIO()
    # No time stamps or text chunks: the same pixels give the same bytes.
    img.save(buf, format="PNG", optimize=True)
    return buf.getvalue()


def write_png(out_root, rel, img, written):
    path = os.path.join(out_root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(_png_bytes(img))
    written.append(rel)


def _pack(frames, max_w):
    """Row packing: (name, img) in order; returns placements and sheet size."""
    x = y = row_h = 0
    placed = []
    for name, img in frames:
        w, h = img.size
        if x + w > max_w and x > 0:
            x, y, row_h = 0, y + row_h + 2, 0
        placed.append((name, img, x, y))
        x += w + 2
        row_h = max(row_h, h)
    used_h = y + row_h
    width = 1
    while width < max_w and width < max(px + im.width for _, im, px, _ in placed):
        width *= 2
    height = 1
    while height < used_h:
        height *= 2
    return placed, (width, height)


def _plist(texture, size, placed):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>",
    ]
    for name, img, x, y in placed:
        w, h = img.size
        lines += [
            f"    <key>{name}</key>",
            "    <dict>",
            f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
            "      <key>offset</key><string>{0,0}</string>",
            "      <key>rotated</key><false/>",
            f"      <key>sourceColorRect</key><string>{{{{0,0}},{{{w},{h}}}}}</string>",
            f"      <key>sourceSize</key><string>{{{w},{h}}}</string>",
            "    </dict>",
        ]
    lines += [
        "  </dict>", "  <key>metadata</key>", "  <dict>",
        "    <key>format</key><integer>2</integer>",
        f"    <key>size</key><string>{{{size[0]},{size[1]}}}</string>",
        f"    <key>textureFileName</key><string>{texture}</string>",
        "  </dict>", "</dict>", "</plist>", "",
    ]
    return "\n".join(lines)


def write_sheet(out_root, plist_rel, png_rel, frames, written, max_w=1024):
    """frames: list of (frame name, picture). Aliases (one picture under
    several names) are frames of their own, so every name resolves."""
    placed, size = _pack(frames, max_w)
    sheet = Image.new("RGBA", size, (0, 0, 0, 0))
    for _, img, x, y in placed:
        sheet.alpha_composite(img, (x, y))
    write_png(out_root, png_rel, sheet, written)
    path = os.path.join(out_root, plist_rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(_plist(os.path.basename(png_rel), size, placed))
    written.append(plist_rel)
