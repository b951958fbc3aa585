#!/usr/bin/env python3
"""Exports oscillating followers with lobrix-cli, reads the DXF back with ezdxf and checks it
with shapely against the arm built here from the file's own numbers:

- the PIVOT layer's point lies a (PivotDistance) from the cam centre;
- the CONTOUR is a valid, simple closed outline;
- at every 0.25 degrees of the listing (`lobrix-cli table`, its swing column) the arm is placed
  from the pivot turned with the cam and the swing psi = psi0 + swing: a roller's circle (the
  point where circles of radius L about the pivot and |OP| about the centre meet, on the arm's
  side) never cuts into the contour by more than the tolerance and touches it; a flat face's
  line (on the arm, e from the pivot) has the whole contour on the cam's side and touches it.

Both pivot sides, both directions, roller, knife edge and flat face.

usage: check_arm_exports.py LOBRIX_CLI EXAMPLES_DIR"""
import csv
import io
import math
import os
import re
import subprocess
import sys
import tempfile

import ezdxf
from shapely.geometry import LinearRing, Point, Polygon

TOL = 0.001  # mm, the export's default chord tolerance
STEP = "0.25"  # degrees
failures = []


def fail(case, text):
    failures.append(f"{case}: {text}")


def variant(text, ccw=None, side=None, rr=None, law=None):
    """The example's text with the direction flag, the pivot side, the roller radius or every
    table row's law replaced."""
    lines = text.split("\r\n")
    if law is not None:
        count = int(lines[2].split("\n")[0])
        head = lines[2].split("\n")
        rows = [head[1]] + lines[3:2 + count]
        rows = [" ".join(r.split(" ")[:2] + [str(law)]) for r in rows]
        lines[2] = head[0] + "\n" + rows[0]
        lines[3:2 + count] = rows[1:]
    fields = lines[1].split(" ")
    if ccw is not None:
        fields[-1] = "1" if ccw else "0"
    if rr is not None:
        fields[1] = f"{rr:.6f}"
    lines[1] = " ".join(fields)
    text = "\r\n".join(lines)
    if side is not None:
        text = re.sub(r"PivotSide=-?1", f"PivotSide={side}", text)
    return text


def arm_of(text):
    fields = text.split("\r\n")[1].split(" ")
    block = dict(re.findall(r"^(\w+)=(.*?)\r?$", text[text.index("[Follower]"):], re.M))
    return {
        "Rg": float(fields[0]),
        "Rr": abs(float(fields[1])),
        "ccw": fields[-1] == "1",
        "flat": block["Kind"] == "oscillating-flat",
        "a": float(block["PivotDistance"]),
        "L": float(block["ArmLength"]),
        "e": float(block["FaceOffset"]),
        "side": int(block["PivotSide"]),
    }


def turned(p, rad):
    c, s = math.cos(rad), math.sin(rad)
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c)


def cross(p, q):
    return p[0] * q[1] - p[1] * q[0]


def check(cli, case, text, workdir, smooth=True):
    arm = arm_of(text)
    path = os.path.join(workdir, case + ".txt")
    with open(path, "w", newline="") as f:
        f.write(text)
    dxf = os.path.join(workdir, case + ".dxf")
    r = subprocess.run([cli, "export", path, "--dxf", dxf], capture_output=True, text=True)
    if r.returncode != 0:
        fail(case, f"export exit {r.returncode}: {r.stderr}")
        return
    doc = ezdxf.readfile(dxf)
    msp = doc.modelspace()
    pivots = [e for e in msp if e.dxftype() == "POINT" and e.dxf.layer == "PIVOT"]
    if len(pivots) != 1:
        fail(case, f"{len(pivots)} PIVOT points")
        return
    b0 = (pivots[0].dxf.location[0], pivots[0].dxf.location[1])
    if abs(math.hypot(*b0) - arm["a"]) > 1e-9:
        fail(case, f"pivot {b0} is not {arm['a']} mm from the centre")
    contour = [e for e in msp if e.dxftype() == "LWPOLYLINE" and e.dxf.layer == "CONTOUR"]
    if len(contour) != 1:
        fail(case, f"{len(contour)} CONTOUR polylines")
        return
    pts = [(x, y) for x, y, *_ in contour[0].get_points("xy")]
    ring = LinearRing(pts)
    poly = Polygon(pts)
    if not ring.is_simple or not poly.is_valid:
        fail(case, "the contour is not a simple valid outline")
        return

    table = subprocess.run([cli, "table", "--step", STEP, path], capture_output=True, text=True)
    rows = list(csv.DictReader(io.StringIO(table.stdout)))
    sense = -1.0 if arm["ccw"] else 1.0
    a, L, Rg, Rr, e, s = arm["a"], arm["L"], arm["Rg"], arm["Rr"], arm["e"], arm["side"]
    if arm["flat"]:
        psi0 = math.asin((Rg + e) / a)
    else:
        psi0 = math.acos((a * a + L * L - (Rg + Rr) ** 2) / (2 * a * L))
    # The side of the line centre - pivot the arm stands on, as cross(B, X - B) signs it: above
    # the line in a clockwise cam's picture, the picture mirrored for a counter-clockwise one.
    up = s * sense
    worst_cut, worst_gap = 0.0, 0.0
    for row in rows:
        theta = math.radians(float(row["theta_deg"]))
        psi = psi0 + math.radians(float(row["swing_deg"]))
        # The pivot stands still while the cam turns: in the cam's frame it turns back.
        b = turned(b0, sense * theta)
        to_centre = (-b[0] / a, -b[1] / a)
        u = turned(to_centre, up * -psi)
        if cross(b, u) * up < 0:
            u = turned(to_centre, up * psi)
        if arm["flat"]:
            n = (-u[1], u[0])
            if n[0] * b[0] + n[1] * b[1] < 0:
                n = (-n[0], -n[1])
            d = n[0] * b[0] + n[1] * b[1] - e
            reach = max(n[0] * x + n[1] * y for x, y in pts)
            worst_cut = max(worst_cut, reach - d)
            worst_gap = max(worst_gap, d - reach)
        else:
            p = (b[0] + L * u[0], b[1] + L * u[1])
            centre = Point(p)
            # Signed: negative inside the contour (a knife's point lies on it).
            dist = ring.distance(centre) * (-1 if poly.contains(centre) else 1)
            worst_cut = max(worst_cut, Rr - dist)
            worst_gap = max(worst_gap, dist - Rr)
    if worst_cut > TOL:
        fail(case, f"the follower cuts {worst_cut:.6f} mm into the contour")
    # Where the velocity steps the contour runs round the corner and the follower touches it
    # at the corner's angle only: no gap is asked for there.
    if smooth and worst_gap > TOL:
        fail(case, f"the follower leaves a gap of {worst_gap:.6f} mm")


def main():
    cli, examples = sys.argv[1], sys.argv[2]
    with open(os.path.join(examples, "oscillating-roller.txt"), newline="") as f:
        roller = f.read()
    with open(os.path.join(examples, "oscillating-flat.txt"), newline="") as f:
        flat = f.read()
    cases = [
        ("roller_toward_cw", roller),
        ("roller_away_cw", variant(roller, side=-1)),
        ("roller_toward_ccw", variant(roller, ccw=True)),
        ("roller_away_ccw", variant(roller, ccw=True, side=-1)),
        ("knife_toward_cw", variant(roller, rr=0)),
        ("knife_away_ccw", variant(roller, ccw=True, side=-1, rr=0)),
        ("flat_away_cw", flat),
        ("flat_toward_cw", variant(flat, side=1)),
        ("flat_away_ccw", variant(flat, ccw=True)),
        ("flat_toward_ccw", variant(flat, ccw=True, side=1)),
    ]
    with tempfile.TemporaryDirectory() as workdir:
        for case, text in cases:
            check(cli, case, text, workdir)
        # Constant velocities: corners where the velocity steps.
        corners = [("roller_corners_cw", variant(roller, law=0)),
                   ("roller_corners_away_ccw", variant(roller, ccw=True, side=-1, law=0))]
        for case, text in corners:
            check(cli, case, text, workdir, smooth=False)
        cases += corners
    for f in failures:
        print("FAIL", f)
    print(f"{len(cases)} arms checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
