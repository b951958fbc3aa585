#!/usr/bin/env python3
"""Exports cams with undercuts, corners (velocity steps) and lift steps, and smooth ones, with
lobrix-cli, reads the DXF back with ezdxf and the SVG with an XML parser, and checks every
outline with shapely against a construction of its own:

- the CONTOUR and CUTTER outlines are simple closed rings and valid polygons;
- at every 0.05 degrees the follower, placed from the lift the table lists, never cuts into
  the contour by more than the tolerance, and touches it wherever the design is smooth: a
  roller's circle about its centre (the guide's offset across, Y0 + lift along, turned by
  theta), a knife's point, a flat face's line;
- every CUTTER vertex and chord midpoint lies outside the contour at the cutter radius from it,
  within the tolerance;
- an undercut is refused without --allow-undercut (exit status 3, nothing written) and allowed
  with it, with a warning.

usage: check_outlines.py LOBRIX_CLI EXAMPLES_DIR"""
import csv
import io
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import ezdxf
from shapely.geometry import LinearRing, Point, Polygon

TOL = 0.001  # mm, the export's default chord tolerance
GRID = 0.05  # degrees
SVG_NS = "{http://www.w3.org/2000/svg}"
failures = []


def fail(case, text):
    failures.append(f"{case}: {text}")


def cam_file(directory, name, rg, rr, c, ccw, rows):
    """A cam text file: Rg, Rr (-1 for a flat face), c, the seed's display fields, the
    direction (1 counter-clockwise), then the table rows (angle, lift, law code)."""
    path = os.path.join(directory, name + ".txt")
    with open(path, "w") as f:
        f.write("Lobrix 1.6\n")
        f.write(f"{rg:.6f} {rr:.6f} {c:.6f} 70.000000 0.000000 60.000000 0 255 32768 16711680 "
                f"50688 16711935 {1 if ccw else 0}\n{len(rows)}\n")
        for angle, lift, law in rows:
            f.write(f"{angle:.6f} {lift:.6f} {law}\n")
    return path


# (name, cam file, cutter radius in mm, allow undercut). Laws: 0 constant velocity, 2 simple
# harmonic, 3 cycloid.
def cases(examples, directory):
    ex = lambda name: os.path.join(examples, name + ".txt")
    cv_corners = [(60, 20, 0), (180, 20, 3), (240, 0, 0), (360, 0, 3)]
    return [
        ("undercut_roller", ex("undercut-roller"), 0, True),
        ("undercut_roller_cutter", ex("undercut-roller"), 3, True),
        ("undercut_flat_cutter", ex("flat-faced-cusp"), 2, True),
        # A rise of 36 mm in 11 degrees on a base circle of 23: the envelope loops many times.
        ("undercut_flat_steep_cutter",
         cam_file(directory, "flat-steep", 22.93, -1, 0, True,
                  [(10.74, 35.82, 7), (39.6, 15.05, 8), (69.27, 25.18, 5), (128.07, 21.42, 1),
                   (360, 0, 3)]), 5, True),
        ("corners_roller", ex("all-seven-laws"), 0, False),
        ("corners_roller_cutter", ex("all-seven-laws"), 5, False),
        ("corners_offset_ccw_cutter",
         cam_file(directory, "corners-ccw", 50, 10, 15, True, cv_corners), 3, False),
        ("corners_knife", cam_file(directory, "corners-knife", 50, 0, -10, False, cv_corners), 0,
         False),
        ("corners_flat_cutter", cam_file(directory, "corners-flat", 60, -1, 0, False, cv_corners),
         2, False),
        ("lift_step_roller", ex("lift-step"), 0, False),
        ("lift_step_roller_cutter", ex("lift-step"), 5, False),
        ("lift_step_offset_ccw_cutter",
         cam_file(directory, "step-ccw", 40, 8, 12, True,
                  [(90, 15, 3), (200, 15, 2), (360, 6, 2)]), 2, False),
        ("lift_step_flat_ccw_cutter",
         cam_file(directory, "step-flat", 60, -1, 0, True, [(90, 15, 3), (200, 15, 2), (360, 6, 2)]),
         2, False),
        # At 0 degrees the lift steps down by 23.6 mm and the velocity from a constant one to 0.
        ("lift_and_velocity_step_cutter",
         cam_file(directory, "step-cv", 78.51, 13.42, 11.9, False,
                  [(47.8, 20.86, 3), (64.09, 32.59, 3), (151.56, 29.28, 6), (252.38, 19.36, 5),
                   (360, 23.6, 0)]), 5, False),
        ("smooth_roller_cutter", ex("cycloid-roller"), 1.5, False),
        ("smooth_knife_ccw_cutter", ex("knife-edge-offset-ccw"), 1.5, False),
        ("smooth_flat_cutter", ex("flat-faced-harmonic"), 1.5, False),
    ]


def run(cli, args):
    return subprocess.run([cli] + args, capture_output=True, text=True)


def info(cli, path):
    return json.loads(run(cli, ["info", path, "--json"]).stdout)


def lifts(cli, path):
    out = run(cli, ["table", path, "--step", str(GRID)]).stdout
    return [(float(r["theta_deg"]), float(r["lift_mm"])) for r in csv.DictReader(io.StringIO(out))]


def followers(cam, rows):
    """(theta, kind, geometry) for each listed angle: a roller's or knife's centre in the cam
    frame, or a flat face's unit normal u and its distance F from the centre."""
    rg, rr, c = cam["Rg_mm"], cam["Rr_mm"], cam["c_mm"]
    d = -1 if cam["direction"] == "CCW" else 1
    if cam["follower"] == "flat":
        for theta, lift in rows:
            t = math.radians(theta)
            yield theta, (math.cos(t), d * math.sin(t)), rg + lift
        return
    x = d * c
    y0 = math.sqrt((rg + rr) ** 2 - c * c)
    alpha0 = math.atan2(y0, x)
    for theta, lift in rows:
        f = lift + y0
        polar = math.radians(theta) + math.atan2(f, x) - alpha0
        r = math.hypot(f, x)
        yield theta, (r * math.cos(polar), d * r * math.sin(polar)), None


def near(theta, angles, reach):
    return any(abs((theta - a + 180) % 360 - 180) < reach for a in angles)


def check_follower(case, cam, rows, contour, undercut):
    """Never cuts in; and touches, within the tolerance, wherever the design is smooth: 30
    degrees and more from every table point (the lower face or roller of a lift step cuts the
    higher land back that far) and from an undercut (whose loop reaches beyond its range)."""
    ring, area = LinearRing(contour), Polygon(contour)
    table = [0.0] + [r["angle_deg"] for r in cam["table"]]
    worst, at, apart, apart_at = 0.0, None, 0.0, None
    for theta, place, f in followers(cam, rows):
        if cam["follower"] == "flat":
            depth = max(p[0] * place[0] + p[1] * place[1] for p in contour) - f
        else:
            p = Point(place)
            d = ring.distance(p)
            depth = cam["Rr_mm"] - (-d if area.contains(p) else d)
        if depth > worst:
            worst, at = depth, theta
        smooth = not near(theta, table, 30) and not any(
            near(theta, [r["from"], r["to"]], 30) or r["from"] <= theta <= r["to"]
            for r in undercut)
        if smooth and -depth > apart:
            apart, apart_at = -depth, theta
    if worst > TOL:
        fail(case, f"the follower cuts {worst:.6g} mm into the contour at {at} deg")
    if apart > TOL:
        fail(case, f"the follower stands {apart:.6g} mm clear of the contour at {apart_at} deg")


def check_cutter(case, contour, cutter, radius):
    ring, area = LinearRing(contour), Polygon(contour)
    worst, at = 0.0, None
    for i, a in enumerate(cutter):
        b = cutter[(i + 1) % len(cutter)]
        for q in (a, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)):
            p = Point(q)
            d = -ring.distance(p) if area.contains(p) else ring.distance(p)
            if abs(d - radius) > worst:
                worst, at = abs(d - radius), q
    if worst > TOL * (1 + 1e-6):
        fail(case, f"a cutter point lies {worst:.6g} mm off the cutter radius from the contour "
                   f"at ({at[0]:.4f}, {at[1]:.4f})")


def check_simple(case, name, points):
    if len(points) < 3:
        fail(case, f"{name}: {len(points)} vertices")
        return False
    ring = LinearRing(points)
    if not ring.is_simple or not Polygon(points).is_valid:
        fail(case, f"{name} crosses itself")
        return False
    return True


def dxf_outlines(path):
    doc = ezdxf.readfile(path)
    return {e.dxf.layer: [(x, y) for x, y, *_ in e.get_points("xy")]
            for e in doc.modelspace() if e.dxftype() == "LWPOLYLINE"}


NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def svg_outlines(path):
    out = {}
    for g in ET.parse(path).getroot().iter(SVG_NS + "g"):
        paths = list(g.iter(SVG_NS + "path"))
        if g.get("id") in ("CONTOUR", "CUTTER") and len(paths) == 1:
            values = [float(v) for v in NUMBER.findall(paths[0].get("d", ""))]
            out[g.get("id")] = list(zip(values[0::2], values[1::2]))
    return out


def check_refusal(cli, path, directory):
    """Without --allow-undercut the export is refused with status 3, naming the range, and
    writes nothing."""
    out = os.path.join(directory, "refused.dxf")
    r = run(cli, ["export", path, "--dxf", out])
    if r.returncode != 3 or os.path.exists(out) or "undercut at 19.800-29.056 deg" not in r.stderr:
        fail("undercut_refused", f"status {r.returncode}, file written {os.path.exists(out)}, "
                                 f"message {r.stderr.strip()!r}")


def main():
    cli, examples = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as directory:
        check_refusal(cli, os.path.join(examples, "undercut-roller.txt"), directory)
        for case, path, cutter, allow in cases(examples, directory):
            dxf, svg = (os.path.join(directory, case + ext) for ext in (".dxf", ".svg"))
            args = ["export", path, "--dxf", dxf, "--svg", svg, "--tolerance", str(TOL),
                    "--dxf-entities", "chords"]
            if cutter:
                args += ["--cutter-radius", str(cutter)]
            if allow:
                args.append("--allow-undercut")
            r = run(cli, args)
            if r.returncode != 0:
                fail(case, f"export failed ({r.returncode}): {r.stderr.strip()}")
                continue
            if allow and "warning: the design has an undercut" not in r.stderr:
                fail(case, f"no undercut warning: {r.stderr.strip()!r}")
            cam = info(cli, path)
            outlines = dxf_outlines(dxf)
            for name, points in svg_outlines(svg).items():
                check_simple(case, "SVG " + name, points)
            if not check_simple(case, "DXF CONTOUR", outlines.get("CONTOUR", [])):
                continue
            contour = outlines["CONTOUR"]
            undercut = json.loads(run(cli, ["check", path, "--json"]).stdout)["undercut"]
            check_follower(case, cam, lifts(cli, path), contour, undercut)
            if cutter and check_simple(case, "DXF CUTTER", outlines.get("CUTTER", [])):
                check_cutter(case, contour, outlines["CUTTER"], cutter)
            print(f"{case}: CONTOUR {len(contour)} vertices, "
                  f"CUTTER {len(outlines.get('CUTTER', []))} vertices")
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
