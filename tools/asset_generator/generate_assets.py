#!/usr/bin/python3
"""Writes every bitmap and sound of the three gauge modules into the source
tree. The outputs are committed, so a build never runs this; run it again
after changing the artwork or the sounds:

    /usr/bin/python3 tools/asset_generator/generate_assets.py [--preview DIR]

Needs Debian's python3-pil and fonts-liberation. --preview also writes each
bitmap, read back from its BMP file and enlarged, as a PNG for viewing.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import autopilot_art  # noqa: E402
import bmp8  # noqa: E402
import fma_art  # noqa: E402
import nav2_art  # noqa: E402
import panel_paint  # noqa: E402
import sound_set  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="folder for enlarged PNG previews")
    parser.add_argument("--root", default=REPO, help="source tree to write into")
    args = parser.parse_args()

    art = {"fma": fma_art.pictures(), "autopilot": autopilot_art.pictures(),
           "nav2": nav2_art.pictures()}
    for module, pictures in art.items():
        for name, picture in pictures:
            data = bmp8.encode(picture, panel_paint.KEY_COLOURS)
            write(os.path.join(args.root, module, "art", name), data)
            if args.preview:
                from PIL import Image

                shown = bmp8.decode_palette_image(data)
                shown = shown.resize((shown.width * 4, shown.height * 4), Image.NEAREST)
                os.makedirs(args.preview, exist_ok=True)
                shown.save(os.path.join(args.preview, "%s_%s.png" % (module, name[:-4])))

    for module, name, data in sound_set.files():
        write(os.path.join(args.root, module, "sounds", name), data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
