#!/usr/bin/env python3
"""Writes the SVG pictures of the base table skin (felt, rail, seats, chips, time bars, the
seats' combination bars, the winner label, both card decks as matrices, card backs) under resources/skins/table/base. The SVG files are the
checked-in sources; the build renders them to PNG. Run again after changing a colour here."""

import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "skins",
                    "table", "base")

# Card cells of the matrices: 13 ranks and a back in the last column, one row per suit
# (clubs, diamonds, hearts, spades as the game codes them).
CARD_W, CARD_H = 50, 70
RANKS = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
SUIT_PATHS = {
    "diamond": '<path d="M0,-7 L5,0 L0,7 L-5,0 Z"/>',
    "heart": '<path d="M0,-3 C-1,-7 -7,-6 -6.5,-1 C-6,2.5 -2,4.5 0,7 C2,4.5 6,2.5 6.5,-1 '
             'C7,-6 1,-7 0,-3 Z"/>',
    "spade": '<path d="M0,-7 C-2,-3 -6.5,-1 -6.5,2 C-6.5,5 -2.5,5.5 -1,3.5 L-2,7 L2,7 L1,3.5 '
             'C2.5,5.5 6.5,5 6.5,2 C6.5,-1 2,-3 0,-7 Z"/>',
    "club": '<circle cx="0" cy="-3.6" r="3.1"/><circle cx="-3.6" cy="1.4" r="3.1"/>'
            '<circle cx="3.6" cy="1.4" r="3.1"/><path d="M-1,1 L-2,7 L2,7 L1,1 Z"/>',
}
SUITS = ["club", "diamond", "heart", "spade"]
TWO_COLOUR = {"club": "#1A1A1A", "diamond": "#C8102E", "heart": "#C8102E", "spade": "#1A1A1A"}
FOUR_COLOUR = {"club": "#1E7B34", "diamond": "#1F5FBF", "heart": "#C8102E", "spade": "#1A1A1A"}
FONT = "font-family=\"Liberation Sans\" font-weight=\"bold\""


def write(relative, text):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def svg(w, h, body, defs=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" ' \
           f'viewBox="0 0 {w} {h}">\n'
    if defs:
        head += f"<defs>{defs}</defs>\n"
    return head + body + "</svg>\n"


def pip(suit, x, y, scale, colour):
    return f'<g transform="translate({x:.1f},{y:.1f}) scale({scale})" fill="{colour}">' \
           f"{SUIT_PATHS[suit]}</g>"


def diagonal(x0, y0, x1, y1, c, slope):
    """The part inside the rectangle of the line y - y0 = slope * (x - c) (slope 1 or -1);
    the renderer has no clipping paths, so the lattice is cut here."""
    points = []
    for x in (x0, x1):
        y = y0 + slope * (x - c)
        if y0 <= y <= y1:
            points.append((x, y))
    for y in (y0, y1):
        x = c + (y - y0) / slope
        if x0 <= x <= x1:
            points.append((x, y))
    points = sorted(set(points))
    if len(points) < 2:
        return ""
    (ax, ay), (bx, by) = points[0], points[-1]
    return f'<path d="M{ax:.1f},{ay:.1f} L{bx:.1f},{by:.1f}" stroke="#3B63B5" ' \
           'stroke-width="1.2"/>'


def card_back(x, y):
    """A plain geometric back: a dark blue field with a diamond lattice inside a white edge."""
    x0, y0, x1, y1 = x + 3, y + 3, x + CARD_W - 3, y + CARD_H - 3
    parts = [f'<rect x="{x + 0.5}" y="{y + 0.5}" width="{CARD_W - 1}" height="{CARD_H - 1}" '
             'rx="4" fill="#FFFFFF" stroke="#6B7280"/>',
             f'<rect x="{x0}" y="{y0}" width="{CARD_W - 6}" height="{CARD_H - 6}" rx="3" '
             'fill="#24478F"/>']
    for i in range(-14, 14):
        parts.append(diagonal(x0, y0, x1, y1, x0 + i * 6, 1))
        parts.append(diagonal(x0, y0, x1, y1, x0 + i * 6, -1))
    return "", "".join(parts)


def card_face(x, y, rank, suit, colours):
    colour = colours[suit]
    parts = [f'<rect x="{x + 0.5}" y="{y + 0.5}" width="{CARD_W - 1}" height="{CARD_H - 1}" '
             'rx="4" fill="#FFFFFF" stroke="#9CA3AF"/>',
             f'<text x="{x + 4}" y="{y + 17}" {FONT} font-size="15" fill="{colour}"'
             + (' textLength="17"' if rank == "10" else "") + f">{rank}</text>",
             pip(suit, x + 10, y + 27, 0.9, colour)]
    if rank in ("J", "Q", "K"):
        parts.append(f'<rect x="{x + 17}" y="{y + 14}" width="{CARD_W - 22}" '
                     f'height="{CARD_H - 20}" rx="3" fill="none" stroke="{colour}" '
                     'stroke-width="1.2"/>')
        parts.append(f'<text x="{x + 31}" y="{y + 44}" {FONT} font-size="22" fill="{colour}" '
                     f'text-anchor="middle">{rank}</text>')
        parts.append(pip(suit, x + 31, y + 57, 0.9, colour))
    else:
        parts.append(pip(suit, x + 30, y + 44, 2.0, colour))
    return "".join(parts)


def deck(colours):
    defs, body = [], []
    for row, suit in enumerate(SUITS):
        for col, rank in enumerate(RANKS):
            body.append(card_face(col * CARD_W, row * CARD_H, rank, suit, colours))
        clip, back = card_back(13 * CARD_W, row * CARD_H)
        defs.append(clip)
        body.append(back)
    return svg(14 * CARD_W, 4 * CARD_H, "\n".join(body) + "\n", "".join(defs))


def single_back():
    clip, back = card_back(0, 0)
    return svg(CARD_W, CARD_H, back + "\n", clip)


def joker(colour_a, colour_b):
    body = (f'<rect x="0.5" y="0.5" width="{CARD_W - 1}" height="{CARD_H - 1}" rx="4" '
            'fill="#FFFFFF" stroke="#9CA3AF"/>'
            f'<text x="25" y="30" {FONT} font-size="11" fill="{colour_a}" '
            'text-anchor="middle">JOKER</text>'
            f'<path d="M13,52 l6,-14 l6,10 l6,-10 l6,14 Z" fill="{colour_b}"/>\n')
    return svg(CARD_W, CARD_H, body)


# Chips seen from the side: one cell per denomination band of the stacks (1c, 5c, 25c, 50c,
# $1, $5, $25, $100, $500, $1,000, $5,000, $25,000, $100,000, $1,000,000).
CHIP_W, CHIP_H = 22, 8
CHIP_COLOURS = ["#F2F2F2", "#D64545", "#2FA84F", "#3A7BD5", "#F2F2F2", "#D64545", "#2FA84F",
                "#222428", "#7B3FB5", "#F2C200", "#F28C28", "#1C8C7A", "#B5487B", "#8C6D2E"]


def chips():
    body = []
    for i, colour in enumerate(CHIP_COLOURS):
        x = i * CHIP_W
        stripe = "#FFFFFF" if colour not in ("#F2F2F2", "#F2C200") else "#3A424C"
        body.append(f'<ellipse cx="{x + 11}" cy="4.5" rx="10" ry="3.2" fill="{colour}" '
                    'stroke="#111418" stroke-width="0.6"/>')
        body.append(f'<rect x="{x + 1}" y="3.5" width="20" height="2" fill="{colour}"/>')
        for sx in (4, 10, 16):
            body.append(f'<rect x="{x + sx}" y="3.2" width="2" height="2.6" fill="{stripe}"/>')
        body.append(f'<ellipse cx="{x + 11}" cy="3.3" rx="10" ry="3" fill="{colour}" '
                    'stroke="#111418" stroke-width="0.5"/>')
        body.append(f'<ellipse cx="{x + 11}" cy="3.3" rx="5" ry="1.4" fill="none" '
                    f'stroke="{stripe}" stroke-width="0.7"/>')
    return svg(CHIP_W * len(CHIP_COLOURS), CHIP_H, "\n".join(body) + "\n")


# The felt is drawn at the window's top-left corner, so its picture has the window's size
# with the oval where the rail's opening is.
WINDOW_W, WINDOW_H = 800, 560
OVAL_CX, OVAL_CY, OVAL_RX, OVAL_RY = 400, 270, 320, 165


def felt(centre, edge):
    defs = (f'<radialGradient id="g" cx="{OVAL_CX}" cy="{OVAL_CY}" r="{OVAL_RX}" '
            f'gradientUnits="userSpaceOnUse" gradientTransform="translate(0 {OVAL_CY}) '
            f'scale(1 {OVAL_RY / OVAL_RX:.4f}) translate(0 -{OVAL_CY})"><stop offset="0" '
            f'stop-color="{centre}"/><stop offset="1" stop-color="{edge}"/></radialGradient>')
    body = f'<ellipse cx="{OVAL_CX}" cy="{OVAL_CY}" rx="{OVAL_RX}" ry="{OVAL_RY}" ' \
           'fill="url(#g)"/>\n'
    return svg(WINDOW_W, WINDOW_H, body, defs)


def ellipse_path(cx, cy, rx, ry):
    return f"M{cx - rx},{cy} a{rx},{ry} 0 1,0 {2 * rx},0 a{rx},{ry} 0 1,0 -{2 * rx},0 Z"


def rail(w, h, width):
    """A ring: the felt shows through its opening."""
    outer = ellipse_path(w / 2, h / 2, w / 2 - 1, h / 2 - 1)
    inner = ellipse_path(w / 2, h / 2, w / 2 - width, h / 2 - width)
    body = (f'<path d="{outer} {inner}" fill-rule="evenodd" fill="#23272E" stroke="#3C434C" '
            'stroke-width="1"/>\n')
    return svg(w, h, body)


def plate(w, h, fill, stroke, opacity=1.0):
    return svg(w, h, f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="6" '
                     f'fill="{fill}" fill-opacity="{opacity}" stroke="{stroke}"/>\n')


def round_bar(size):
    """Two cells one above the other: the normal ring and the warning ring."""
    body = []
    for row, colour in enumerate(("#2FA84F", "#D64545")):
        cy = row * size + size / 2
        body.append(f'<circle cx="{size / 2}" cy="{cy}" r="{size / 2 - 3}" fill="none" '
                    f'stroke="{colour}" stroke-width="5"/>')
    return svg(size, size * 2, "\n".join(body) + "\n")


def bar_cells(w, h, colours):
    body = []
    for row, colour in enumerate(colours):
        body.append(f'<rect x="0" y="{row * h}" width="{w}" height="{h}" rx="{h / 2}" '
                    f'fill="{colour}"/>')
    return svg(w, h * len(colours), "\n".join(body) + "\n")


# The bar beside a seat that names its hands at a showdown: one, two (high and low, or two
# boards) or four hands, a line or two each. The winner's bar is lit in amber.
COMBINATION_W = 124
COMBINATION_HEIGHTS = {"one": 28, "two": 52, "four": 76}


def combination_bar(h, winning):
    w = COMBINATION_W
    if winning:
        return svg(w, h, f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="6" '
                         'fill="#2B2410" fill-opacity="0.92" stroke="#F2A900" '
                         'stroke-width="1.5"/>\n')
    return svg(w, h, f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="6" '
                     'fill="#111418" fill-opacity="0.88" stroke="#3A424C"/>\n')


def main():
    write("images/background.svg",
          svg(800, 560, '<rect width="800" height="560" fill="#1E2329"/>\n'))
    write("table_backgrounds/base/table_bg.svg",
          svg(800, 560, '<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1">'
                        '<stop offset="0" stop-color="#20262D"/><stop offset="1" '
                        'stop-color="#171B20"/></linearGradient></defs>'
                        '<rect width="800" height="560" fill="url(#b)"/>\n'))
    write("Felt/base/felt.svg", felt("#1F6B3A", "#0F3D21"))
    write("images/table.svg", rail(2 * OVAL_RX + 40, 2 * OVAL_RY + 40, 21))
    write("images/dealer.svg",
          svg(20, 20, '<circle cx="10" cy="10" r="9" fill="#FFFFFF" stroke="#3A424C"/>'
                      f'<text x="10" y="14.5" {FONT} font-size="12" fill="#1E2329" '
                      'text-anchor="middle">D</text>\n'))
    write("images/balloon.svg", plate(84, 24, "#F2A900", "#C48800"))
    # A pot's winner label: a small amber tag beside the winner's plate, never over his name.
    write("images/winner_label.svg",
          svg(52, 16, '<rect x="0.5" y="0.5" width="51" height="15" rx="7.5" fill="#F2A900" '
                      'stroke="#C48800"/>\n'))
    write("images/seat.svg", plate(120, 44, "#2A3038", "#3A424C"))
    # The turn mark: a clear frame 3 px larger than the plate on each side; the skin places it
    # at the plate's point less 3, so it rings the acting plate exactly.
    write("images/seat_active.svg",
          svg(126, 50, '<rect x="1" y="1" width="124" height="48" rx="8" fill="none" '
                       'stroke="#F2A900" stroke-width="2"/>\n'))
    write("images/seat_empty.svg", plate(120, 44, "#1E2329", "#3A424C", 0.7))
    write("images/pot_bg.svg", plate(120, 22, "#111418", "#3A424C", 0.6))
    write("images/loadbar_bg.svg", bar_cells(112, 6, ["#111418"]))
    write("images/loadbar.svg", bar_cells(112, 6, ["#2FA84F"]))
    write("images/loadbar_round_bg.svg",
          svg(40, 40, '<circle cx="20" cy="20" r="17" fill="none" stroke="#111418" '
                      'stroke-width="5"/>\n'))
    write("images/loadbar_round.svg", round_bar(40))
    write("images/chips.svg", chips())
    write("images/chip_shadow.svg",
          svg(24, 8, '<ellipse cx="12" cy="4" rx="11" ry="3.5" fill="#000000" '
                     'fill-opacity="0.35"/>\n'))
    write("images/grid.svg", plate(160, 96, "#0F3D21", "#2FA84F", 0.5))
    write("images/combination.svg", plate(120, 18, "#111418", "#F2A900", 0.8))
    for kind, h in COMBINATION_HEIGHTS.items():
        write(f"images/combination_{kind}.svg", combination_bar(h, False))
        write(f"images/combination_{kind}_win.svg", combination_bar(h, True))
    write("images/slot.svg", plate(54, 74, "#0F3D21", "#9AA4AE", 0.4))
    write("Cards/face/base/cards.svg", deck(TWO_COLOUR))
    write("Cards/face/four_color/cards.svg", deck(FOUR_COLOUR))
    write("Cards/face/base/joker.svg", joker("#C8102E", "#1A1A1A"))
    write("Cards/face/four_color/joker.svg", joker("#1F5FBF", "#1E7B34"))
    write("Cards/face/base/jokermask.svg",
          svg(CARD_W, CARD_H, f'<path d="M{CARD_W - 14},2 h12 v12 Z" fill="#F2A900"/>\n'))
    write("Cards/face/four_color/jokermask.svg",
          svg(CARD_W, CARD_H, f'<path d="M{CARD_W - 14},2 h12 v12 Z" fill="#F2A900"/>\n'))
    write("Cards/back/base/back.svg", single_back())
    return 0


if __name__ == "__main__":
    sys.exit(main())
