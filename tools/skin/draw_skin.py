#!/usr/bin/python3
"""Draws the program's own skin pictures into skin/ under the file names the windows look for.

Usage: draw_skin.py [folder]   (default: skin/ beside this repository's root)

Needs python3-pil and fonts-nanum (Debian). The pictures are committed; run this again only
when their look changes. Every picture is drawn from the sizes and places of the windows:
  btnA01-06.gif, btnB01-06.gif   the six top buttons of the main window, normal and selected
  0001c.gif                      the login window's background with its captions and button
  chkLoadValue_off/on.png        the two state pictures of the login toggles
  0106.gif                       the wait picture (animated)
  0414a.gif                      the registration window's background with the close mark
  ImgBtn3_NN.png                 the switch and tab pictures of the main window's image list
  imgGlobal_1-4.png              the grid's tick boxes (unticked, ticked; greyed the same)
  0401a.gif                      the phrase windows' background with the close mark
  0404a.gif                      the entry detail window's background with the close mark
  0409a.gif                      the approval dialog's background
  0416a.gif                      the approval list's and the message history's background
  01001.jpg, btn0-2.jpg          the patch download window and its end button (normal, hover, pressed)
  0501.gif                       the menu pad's background
  0502.gif, 0503.gif             a menu tile and an order row of the pad
  0504.gif, 0505.gif             the pad's item dialog, plain and with option groups
  0411a.gif                      the category editor's and the order windows' background
  0412a.gif                      the option group editor's background
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONTS = "/usr/share/fonts/truetype/nanum"
BLUE = (0, 141, 238)          # the board's button colour &HEE8D00
DARK_BLUE = (0, 70, 140)
BAR = (34, 40, 49)            # the main window's top bar
GREEN = (46, 144, 37)         # "로그아웃" while logged in
GREY = (150, 150, 150)
WHITE = (255, 255, 255)
NAVY = (40, 52, 70)           # the entry windows' built-in background
PAGE = (244, 246, 249)        # the light windows' ground
PAD = (40, 40, 40)            # the menu pad's built-in background

TOP_BUTTONS = ["웨이팅리스트", "웨이팅설정", "상품설정", "쿠폰설정", "웨이팅통계", "사용자인증"]


def font(size, bold=True):
    name = "NanumGothicExtraBold.ttf" if bold else "NanumGothic.ttf"
    path = os.path.join(FONTS, name)
    if not os.path.exists(path):
        path = os.path.join(FONTS, "NanumGothicBold.ttf" if bold else "NanumGothic.ttf")
    return ImageFont.truetype(path, size)


def centred_text(draw, box, text, size, fill, bold=True):
    face = font(size, bold)
    left, top, right, bottom = draw.textbbox((0, 0), text, font=face)
    x = box[0] + (box[2] - box[0] - (right - left)) / 2 - left
    y = box[1] + (box[3] - box[1] - (bottom - top)) / 2 - top
    draw.text((x, y), text, font=face, fill=fill)


def vertical_gradient(size, top, bottom):
    width, height = size
    picture = Image.new("RGB", size)
    draw = ImageDraw.Draw(picture)
    for y in range(height):
        t = y / max(1, height - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        draw.line([(0, y), (width, y)], fill=colour)
    return picture


def save_gif(picture, path):
    picture.convert("RGB").quantize(colors=255, method=Image.Quantize.MEDIANCUT).save(path)


def top_buttons(folder):
    for n, caption in enumerate(TOP_BUTTONS, start=1):
        for prefix, selected in (("btnA", False), ("btnB", True)):
            if selected:
                picture = vertical_gradient((150, 32), (40, 170, 255), BLUE)
            else:
                picture = vertical_gradient((150, 32), (58, 66, 79), BAR)
            draw = ImageDraw.Draw(picture)
            draw.line([(149, 4), (149, 27)], fill=(20, 24, 30))
            if selected:
                draw.rectangle([0, 29, 149, 31], fill=WHITE)
            centred_text(draw, (0, 0, 150, 30), caption, 14, WHITE if selected else (200, 205, 212))
            save_gif(picture, os.path.join(folder, "%s%02d.gif" % (prefix, n)))


def login_background(folder):
    picture = vertical_gradient((386, 524), BLUE, DARK_BLUE)
    draw = ImageDraw.Draw(picture)
    centred_text(draw, (0, 70, 386, 140), "WaitDesk", 40, WHITE)
    centred_text(draw, (0, 138, 386, 166), "웨이팅 관리", 15, (210, 230, 250), bold=False)
    draw.text((76, 190), "아이디", font=font(14), fill=WHITE)
    draw.text((76, 266), "비밀번호", font=font(14), fill=WHITE)
    # Frames around the two text boxes (76, 213) and (76, 289), 267 x 38.
    for top in (213, 289):
        draw.rounded_rectangle([73, top - 3, 345, top + 40], radius=6, fill=WHITE, outline=(170, 200, 230), width=2)
    draw.text((112, 361), "아이디 저장", font=font(13, bold=False), fill=WHITE)
    draw.text((225, 361), "자동 로그인", font=font(13, bold=False), fill=WHITE)
    # The login button lies over (40, 439), 305 x 51.
    draw.rounded_rectangle([40, 439, 344, 489], radius=10, fill=(255, 190, 0), outline=(220, 150, 0), width=2)
    centred_text(draw, (40, 439, 345, 490), "로그인", 20, (40, 40, 40))
    save_gif(picture, os.path.join(folder, "0001c.gif"))


def login_toggles(folder):
    for name, ticked in (("chkLoadValue_off.png", False), ("chkLoadValue_on.png", True)):
        picture = Image.new("RGBA", (29, 29), (0, 0, 0, 0))
        draw = ImageDraw.Draw(picture)
        draw.rounded_rectangle([2, 2, 26, 26], radius=5, fill=(255, 190, 0) if ticked else WHITE,
                               outline=(220, 150, 0) if ticked else (170, 200, 230), width=2)
        if ticked:
            draw.line([(8, 15), (13, 20), (21, 9)], fill=(40, 40, 40), width=3, joint="curve")
        picture.save(os.path.join(folder, name))


def wait_picture(folder):
    frames = []
    count = 8
    for frame in range(count):
        picture = Image.new("RGB", (64, 64), WHITE)
        draw = ImageDraw.Draw(picture)
        for dot in range(count):
            angle = 2 * math.pi * dot / count - math.pi / 2
            x = 32 + 22 * math.cos(angle)
            y = 32 + 22 * math.sin(angle)
            age = (frame - dot) % count
            shade = min(235, 40 + age * 28)
            colour = (shade, min(255, 141 + age * 14), min(255, 238 + age * 2)) if age else BLUE
            radius = 6 if age == 0 else 5 if age < 3 else 4
            draw.ellipse([x - radius, y - radius, x + radius, y + radius], fill=colour)
        frames.append(picture.quantize(colors=64))
    frames[0].save(os.path.join(folder, "0106.gif"), save_all=True, append_images=frames[1:], duration=100,
                   loop=0)


def registration_background(folder):
    picture = Image.new("RGB", (920, 620), (244, 246, 249))
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 0, 919, 56], fill=BLUE)
    close_mark(draw, (855, 0, 915, 55))
    draw.rectangle([0, 0, 919, 619], outline=DARK_BLUE, width=2)
    save_gif(picture, os.path.join(folder, "0414a.gif"))


def panel(size, fill, text=None, text_size=14):
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=5, fill=fill,
                           outline=tuple(max(0, c - 40) for c in fill), width=1)
    if text:
        centred_text(draw, (0, 0) + size, text, text_size, WHITE)
    return picture, draw


def bell(draw, box, colour):
    x0, y0, x1, y1 = box
    cx = (x0 + x1) / 2
    draw.pieslice([cx - 11, y0 + 7, cx + 11, y0 + 29], 180, 360, fill=colour)
    draw.rectangle([cx - 11, y0 + 18, cx + 11, y0 + 28], fill=colour)
    draw.rectangle([cx - 14, y0 + 28, cx + 14, y0 + 31], fill=colour)
    draw.ellipse([cx - 3, y0 + 31, cx + 3, y0 + 36], fill=colour)


def arrows(draw, box, colour):
    x0, y0, x1, y1 = box
    draw.arc([x0 + 9, y0 + 9, x1 - 9, y1 - 9], 30, 320, fill=colour, width=4)
    tip_x, tip_y = x1 - 11, y0 + 13
    draw.polygon([(tip_x - 2, tip_y - 8), (tip_x + 7, tip_y + 2), (tip_x - 6, tip_y + 5)], fill=colour)


def image_list(folder):
    def save(picture, position):
        picture.save(os.path.join(folder, "ImgBtn3_%02d.png" % position))

    # Tab panels: 4 the pressed tab, 6 the others (the catalogue's title panel too).
    save(panel((150, 40), (0, 98, 166))[0], 4)
    save(panel((150, 40), BLUE)[0], 6)
    # 12: the alarm's three frames side by side, the bell ringing; 13: the alarm off.
    strip = Image.new("RGBA", (120, 40), (0, 0, 0, 0))
    for frame in range(3):
        picture, draw = panel((40, 40), GREEN)
        bell(draw, (0, 0, 40, 40), WHITE)
        for wave in range(frame):
            draw.arc([4 - 3 * wave, 6 - 3 * wave, 36 + 3 * wave, 38 + 3 * wave], 300, 340, fill=WHITE, width=2)
            draw.arc([4 - 3 * wave, 6 - 3 * wave, 36 + 3 * wave, 38 + 3 * wave], 200, 240, fill=WHITE, width=2)
        strip.paste(picture, (frame * 40, 0))
    save(strip, 12)
    picture, draw = panel((40, 40), GREY)
    bell(draw, (0, 0, 40, 40), (225, 225, 225))
    save(picture, 13)
    # 14 and 15: the automatic refresh on and off.
    for position, fill, ink in ((14, GREEN, WHITE), (15, GREY, (225, 225, 225))):
        picture, draw = panel((40, 40), fill)
        arrows(draw, (0, 0, 40, 40), ink)
        save(picture, position)
    # 18 to 21: the board's service switches, on and off.
    for position, on in ((18, True), (19, False), (20, True), (21, False)):
        save(panel((60, 28), GREEN if on else GREY, "ON" if on else "OFF", 13)[0], position)


def save_jpg(picture, path):
    picture.convert("RGB").save(path, quality=92)


def close_mark(draw, box, colour=WHITE):
    """The close mark the windows leave to their background when it comes from the skin."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    half = 10
    draw.line([(cx - half, cy - half), (cx + half, cy + half)], fill=colour, width=3)
    draw.line([(cx - half, cy + half), (cx + half, cy - half)], fill=colour, width=3)


def tick_boxes(folder):
    # 1 and 2 unticked and ticked, 3 and 4 the same greyed (14 x 14, as the grid draws them).
    for position in range(1, 5):
        ticked = position % 2 == 0
        ink = (160, 160, 160) if position > 2 else (0, 0, 0)
        picture = Image.new("RGB", (14, 14), WHITE)
        draw = ImageDraw.Draw(picture)
        draw.rectangle([0, 0, 13, 13], outline=ink)
        if ticked:
            draw.line([(3, 7), (6, 10), (11, 3)], fill=ink, width=2)
        picture.save(os.path.join(folder, "imgGlobal_%d.png" % position))


def dark_window(size, close_box, band=58):
    """A dark window with a title band; the title itself is a label of the window."""
    width, height = size
    picture = Image.new("RGB", size, NAVY)
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 0, width - 1, band], fill=(28, 37, 51))
    draw.line([(0, band), (width, band)], fill=BLUE, width=3)
    close_mark(draw, close_box)
    draw.rectangle([0, 0, width - 1, height - 1], outline=(20, 26, 36), width=2)
    return picture


def entry_backgrounds(folder):
    # The phrase windows (670 x 710): close label at (610, 0), 60 x 55.
    save_gif(dark_window((670, 710), (610, 0, 670, 55)), os.path.join(folder, "0401a.gif"))
    # The entry detail window (975 x 670): close label at (915, 0), 60 x 55.
    save_gif(dark_window((975, 670), (915, 0, 975, 55)), os.path.join(folder, "0404a.gif"))


def light_window(size, band):
    """A light window: a white title band over a light ground, a blue line between them.
    The title and the close mark are the window's own labels (dark text)."""
    width, height = size
    picture = Image.new("RGB", size, PAGE)
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 0, width - 1, band], fill=WHITE)
    draw.line([(0, band), (width, band)], fill=BLUE, width=3)
    draw.rectangle([0, 0, width - 1, height - 1], outline=(190, 200, 212), width=2)
    return picture


def settings_backgrounds(folder):
    save_gif(light_window((400, 340), 62), os.path.join(folder, "0409a.gif"))
    save_gif(light_window((850, 750), 62), os.path.join(folder, "0416a.gif"))


def patch_window(folder):
    # 370 x 136: the end button at (282, 20), the title at (28, 61), the bar at (27, 80).
    picture = vertical_gradient((370, 136), WHITE, (226, 234, 244))
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 0, 369, 7], fill=BLUE)
    draw.text((28, 22), "프로그램 패치", font=font(15), fill=DARK_BLUE)
    draw.rectangle([26, 79, 264, 93], outline=(170, 185, 205))
    draw.rectangle([0, 0, 369, 135], outline=(150, 170, 195), width=2)
    save_jpg(picture, os.path.join(folder, "01001.jpg"))
    # The button's own caption lies over these 65 x 29 faces.
    for n, (top, bottom) in enumerate((((70, 180, 255), BLUE), ((110, 200, 255), (20, 160, 250)),
                                       (DARK_BLUE, BLUE))):
        face = vertical_gradient((65, 29), top, bottom)
        ImageDraw.Draw(face).rectangle([0, 0, 64, 28], outline=DARK_BLUE)
        save_jpg(face, os.path.join(folder, "btn%d.jpg" % n))


def pad_pictures(folder):
    # The pad (1024 x 768): the category bar on top (to y 94), the tiles on the left, the page
    # column at x 735 and the order panel at (800, 95), 225 x 585, whose corners are round.
    picture = Image.new("RGB", (1024, 768), PAD)
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 0, 1023, 94], fill=(24, 24, 24))
    draw.line([(0, 94), (1024, 94)], fill=BLUE, width=3)
    draw.rectangle([0, 0, 85, 94], fill=(60, 60, 60))
    draw.rounded_rectangle([735, 141, 794, 716], radius=10, fill=(58, 58, 58))
    draw.rounded_rectangle([800, 95, 1023, 679], radius=20, fill=(30, 30, 30), outline=(70, 70, 70), width=2)
    draw.text((815, 108), "주문 내역", font=font(16), fill=WHITE)
    draw.line([(815, 634), (1010, 634)], fill=(90, 90, 90), width=1)
    save_gif(picture, os.path.join(folder, "0501.gif"))

    # A menu tile (132 x 141): the photo above (70), the name, the price at the foot (from 114).
    tile = Image.new("RGB", (132, 141), WHITE)
    draw = ImageDraw.Draw(tile)
    draw.rectangle([0, 70, 131, 72], fill=BLUE)
    draw.rectangle([0, 113, 131, 140], fill=(248, 242, 232))
    draw.rectangle([0, 0, 131, 140], outline=(205, 205, 205))
    save_gif(tile, os.path.join(folder, "0502.gif"))

    # An order row (189 x 135): the number at (0, 2), the name from (15, 5), the quantity below.
    # The line under the price is the window's own: the price stands higher or lower by the row.
    row = Image.new("RGB", (189, 135), WHITE)
    draw = ImageDraw.Draw(row)
    draw.rectangle([0, 0, 20, 21], fill=BLUE)
    draw.rectangle([0, 0, 188, 134], outline=(200, 200, 200))
    save_gif(row, os.path.join(folder, "0503.gif"))

    # The item dialogs: a white ground, the photo's frame at (8, 27), 245 x 163, the quantity's
    # box, the total's line and the ground of the two command buttons at the foot.
    def item_dialog(size, quantity, total, foot):
        width, height = size
        picture = Image.new("RGB", size, WHITE)
        draw = ImageDraw.Draw(picture)
        draw.rectangle([0, 0, width - 1, 12], fill=BLUE)
        draw.rectangle([6, 25, 254, 191], outline=(210, 210, 210), width=2)
        draw.rounded_rectangle(quantity, radius=6, outline=(190, 190, 190), width=2)
        draw.line([(total[0], total[3] + 2), (total[2], total[3] + 2)], fill=(210, 210, 210), width=2)
        draw.rectangle([0, foot, width - 1, height - 1], fill=(236, 240, 245))
        draw.rectangle([0, 0, width - 1, height - 1], outline=(160, 175, 195), width=2)
        return picture

    save_gif(item_dialog((645, 596), (458, 359, 608, 406), (245, 440, 450, 480), 500), os.path.join(folder, "0504.gif"))
    save_gif(item_dialog((805, 748), (238, 579, 388, 626), (540, 590, 745, 630), 650), os.path.join(folder, "0505.gif"))


def blue_band_window(size, band, close_box):
    """A light window under a blue title band with the close mark; the title is a white label
    of the window, drawn the same way when the window has no skin."""
    width, height = size
    picture = Image.new("RGB", size, PAGE)
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 0, width - 1, band - 1], fill=BLUE)
    draw.rectangle([0, band, width - 1, band + 1], fill=DARK_BLUE)
    close_mark(draw, close_box)
    draw.rectangle([0, 0, width - 1, height - 1], outline=(190, 200, 212), width=2)
    return picture


def menu_dialog_backgrounds(folder):
    # 680 x 600: the category editor's close label at (615, 0), the order windows' at (620, 0),
    # both 60 x 55; the mark sits where the two overlap.
    save_gif(blue_band_window((680, 600), 58, (617, 0, 678, 55)), os.path.join(folder, "0411a.gif"))
    # 1000 x 630: the close label at (945, 5), 50 x 45; the group panels start at y 55.
    save_gif(blue_band_window((1000, 630), 50, (945, 5, 995, 50)), os.path.join(folder, "0412a.gif"))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "skin")
    os.makedirs(folder, exist_ok=True)
    top_buttons(folder)
    login_background(folder)
    login_toggles(folder)
    wait_picture(folder)
    registration_background(folder)
    image_list(folder)
    tick_boxes(folder)
    entry_backgrounds(folder)
    settings_backgrounds(folder)
    patch_window(folder)
    pad_pictures(folder)
    menu_dialog_backgrounds(folder)


if __name__ == "__main__":
    main()
