#!/usr/bin/env python3
"""The arm in the cam view's saved picture where its description puts it: the pivot
level with the cam centre (the view's centre of rotation, half its width and two
thirds of its height across) at the distance a, the roller of radius Rr at L from the
pivot, the arm turned up from the pivot's line to the cam centre by
psi = acos((a^2 + L^2 - (Rg + Rr)^2) / (2 a L)) + swing, drawn clockwise with the pivot
on the right. The scale is read from the pivot's distance to the centre.

usage: arm_in_picture.py PNG a L Rg Rr SWING_DEG"""
import math
import sys

from PIL import Image

GREEN = (0, 128, 0)  # the follower's colour: the roller and the pivot's circle
BLUE = (0, 0, 255)   # the stem's colour: the arm


def components(pixels):
    left, out = set(pixels), []
    while left:
        seed = left.pop()
        todo, part = [seed], [seed]
        while todo:
            x, y = todo.pop()
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    q = (x + dx, y + dy)
                    if q in left:
                        left.remove(q)
                        todo.append(q)
                        part.append(q)
        out.append(part)
    return out


def box_centre(part):
    xs, ys = [p[0] for p in part], [p[1] for p in part]
    return (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2, max(xs) - min(xs)


def main():
    png, a, L, rg, rr, swing = sys.argv[1], *map(float, sys.argv[2:7])
    img = Image.open(png).convert("RGB")
    w, h = img.size
    px = img.load()
    cx, cy = w // 2, 2 * h // 3
    green = [(x, y) for y in range(h) for x in range(w) if px[x, y] == GREEN]
    parts = sorted(components(green), key=len)
    faults = []
    if len(parts) < 2:
        print(f"{len(parts)} green parts, not a pivot and a roller")
        return 1
    pivot, roller = box_centre(parts[0]), box_centre(parts[-1])
    s = (pivot[0] - cx) / a
    psi = math.acos((a * a + L * L - (rg + rr) ** 2) / (2 * a * L)) + math.radians(swing)
    want = (pivot[0] - s * L * math.cos(psi), pivot[1] - s * L * math.sin(psi))
    print(f"centre ({cx}, {cy}), pivot {pivot[:2]}, scale {s:.4f} px/mm, psi "
          f"{math.degrees(psi):.2f} deg, roller {roller[:2]} (diameter {roller[2]} px), "
          f"constructed ({want[0]:.1f}, {want[1]:.1f})")
    if not (s > 0.2):
        faults.append("the pivot is not right of the cam centre at a usable scale")
    if pivot[2] > 10:
        faults.append(f"the pivot's circle is {pivot[2]} px wide")
    if abs(pivot[1] - cy) > 1:
        faults.append("the pivot is not level with the cam centre")
    if math.hypot(roller[0] - want[0], roller[1] - want[1]) > 2.5:
        faults.append("the roller is not where the arm puts it")
    if abs(roller[2] - 2 * rr * s) > 2:
        faults.append("the roller's diameter is not 2 Rr")
    mid = (round((pivot[0] + roller[0]) / 2), round((pivot[1] + roller[1]) / 2))
    if not any(px[mid[0] + dx, mid[1] + dy] == BLUE for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
        faults.append(f"no arm at {mid}, half way from the pivot to the roller")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
