#!/usr/bin/env python3
"""Exports cams as arcs with lobrix-cli and checks what the programs engineers open them in
make of them, against a construction of this script's own:

- DXF, read by ezdxf: one closed LWPOLYLINE of arcs (bulges) per curve; every point of every
  arc within the tolerance of the exact curve: a pitch curve built here from the motion laws
  in closed form and the follower's geometry, the contour and cutter path at the roller's and
  cutter's radius from it (inside it for the contour), a flat face's contour on the envelope
  of its face lines; every point of the exact curve within the tolerance of the arcs; the same
  tangent on both sides of every joint except at the design's corners; at least ten times
  fewer arcs than the chord polyline's vertices for the example cams; the ARC and LINE
  entities of --dxf-entities arcs the same segments; the MARK layer's reference line through
  the follower's contact at 0 degrees, its arrow turning the way the cam does, its bore;
- the SVG's arcs, drawn by rsvg-convert, fill what its chords fill;
- LibreCAD (dxf2pdf, the PDF made a picture by pdftoppm) draws the arcs where the chords are;
- the G-code, replayed here (G0/G1/G2/G3 with I and J): every point of the cut at the cutter
  radius from the contour within the tolerance, the depth passes as asked.

usage: check_arcs.py LOBRIX_CLI EXAMPLES_DIR"""
import csv
import io
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import ezdxf
import numpy as np
from ezdxf.math import bulge_to_arc
from scipy.spatial import cKDTree
from shapely.geometry import Point, Polygon

from check_outlines import cam_file

TOL = 0.001  # mm
STEP = 0.01  # degrees, the exact curves' grid (the finest the listing gives)
SEG = 0.01  # mm, the longest piece of a sampled exact curve
ARC_SEG = 0.05  # mm, between the points each arc is checked at
TANGENT = 1e-6  # rad, what a joint's two tangents may differ by
failures = []


def fail(case, text):
    failures.append(f"{case}: {text}")


def run(cli, args):
    return subprocess.run([cli] + args, capture_output=True, text=True)


# ---- the design, in closed form ----------------------------------------------------------

def read_cam(path):
    with open(path) as f:
        lines = f.read().split("\n")
    head = lines[1].split()
    end = lines[2 + int(lines[2])].split()
    return {"rg": float(head[0]), "rr": float(head[1]), "c": float(head[2]),
            "ccw": head[12] == "1", "path": path, "end_lift": float(end[1])}


def listing(cli, cam):
    """The lift the table lists every STEP degrees over [0, 360], 360 with the table's end (a
    lift step there runs straight from it to the lift at 0)."""
    out = run(cli, ["table", cam["path"], "--step", str(STEP)]).stdout
    rows = [(float(r["theta_deg"]), float(r["lift_mm"])) for r in csv.DictReader(io.StringIO(out))]
    rows = [r for r in rows if r[0] < 360] + [(360.0, cam["end_lift"])]
    return np.array([r[0] for r in rows]), np.array([r[1] for r in rows])


def pitch_points(cam, thetas, lifts):
    """A roller's centre or a knife's point in the cam frame: the guide's offset across, Y0 plus
    the lift along, turned by theta (the sense of rotation flips y)."""
    rg, rr, c = cam["rg"], max(cam["rr"], 0.0), cam["c"]
    d = -1 if cam["ccw"] else 1
    x = d * c
    y0 = math.sqrt((rg + rr) ** 2 - c * c)
    alpha0 = math.atan2(y0, x)
    f = np.asarray(lifts) + y0
    polar = np.radians(thetas) + np.arctan2(f, x) - alpha0
    r = np.hypot(f, x)
    return np.stack([r * np.cos(polar), d * r * np.sin(polar)], axis=1)


def densify(points, closed=True):
    """The polyline with no piece longer than SEG (a lift step's straight run among them)."""
    out = []
    n = len(points)
    for i in range(n if closed else n - 1):
        a, b = points[i], points[(i + 1) % n]
        k = max(1, math.ceil(math.hypot(b[0] - a[0], b[1] - a[1]) / SEG))
        for j in range(k):
            out.append((a[0] + (b[0] - a[0]) * j / k, a[1] + (b[1] - a[1]) * j / k))
    return np.array(out)


class Curve:
    """Distances to a finely sampled closed curve: the nearest sample, then the two pieces
    beside it."""

    def __init__(self, points):
        self.p = np.asarray(points)
        self.tree = cKDTree(self.p)

    def distance(self, q):
        q = np.asarray(q)
        _, j = self.tree.query(q)
        n = len(self.p)
        best = np.full(len(q), np.inf)
        for k in (-1, 0):
            a, b = self.p[(j + k) % n], self.p[(j + k + 1) % n]
            ab = b - a
            t = np.clip(np.einsum("ij,ij->i", q - a, ab) / np.maximum(
                np.einsum("ij,ij->i", ab, ab), 1e-300), 0, 1)
            foot = a + ab * t[:, None]
            best = np.minimum(best, np.hypot(*(q - foot).T))
        return best


# ---- what ezdxf reads ---------------------------------------------------------------------

def segments(vertices):
    """(start, end, centre or None, radius, sweep) of each segment of a closed bulge path."""
    out = []
    for i, (x, y, b) in enumerate(vertices):
        e = vertices[(i + 1) % len(vertices)]
        if b == 0:
            out.append(((x, y), (e[0], e[1]), None, 0.0, 0.0))
        else:
            centre, _, _, r = bulge_to_arc((x, y), (e[0], e[1]), b)
            out.append(((x, y), (e[0], e[1]), (centre.x, centre.y), r, 4 * math.atan(b)))
    return out


def seg_points(s, with_end=False):
    start, end, centre, r, sweep = s
    length = math.hypot(end[0] - start[0], end[1] - start[1]) if centre is None else r * abs(sweep)
    k = max(2, math.ceil(length / ARC_SEG))
    ts = np.arange(k + 1 if with_end else k) / k
    if centre is None:
        return np.array([(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
                         for t in ts])
    a0 = math.atan2(start[1] - centre[1], start[0] - centre[0])
    return np.array([(centre[0] + r * math.cos(a0 + sweep * t),
                      centre[1] + r * math.sin(a0 + sweep * t)) for t in ts])


def tangents(s):
    start, end, centre, _, sweep = s
    if centre is None:
        d = (end[0] - start[0], end[1] - start[1])
        return d, d
    sign = 1 if sweep > 0 else -1
    at = lambda p: (-sign * (p[1] - centre[1]), sign * (p[0] - centre[0]))
    return at(start), at(end)


def angle_between(u, v):
    return abs(math.atan2(u[0] * v[1] - u[1] * v[0], u[0] * v[0] + u[1] * v[1]))


def check_curve(case, layer, segs, deviation, corners):
    """Every arc point's deviation from the exact curve; tangents at the joints."""
    pts = np.concatenate([seg_points(s) for s in segs])
    dev = deviation(pts)
    worst = float(np.max(dev))
    if worst > TOL:
        at = pts[int(np.argmax(dev))]
        fail(case, f"{layer}: an arc strays {worst:.6g} mm from the exact curve at "
                   f"({at[0]:.4f}, {at[1]:.4f})")
    for i, s in enumerate(segs):
        before = segs[i - 1]
        turn = angle_between(tangents(before)[1], tangents(s)[0])
        if turn > TANGENT and not any(math.hypot(s[0][0] - c[0], s[0][1] - c[1]) < r
                                      for c, r in corners):
            fail(case, f"{layer}: the tangent turns by {turn:.3g} rad at the joint "
                       f"({s[0][0]:.4f}, {s[0][1]:.4f}), which is no corner")
    return pts, worst


def lwpolylines(doc):
    out = {}
    for e in doc.modelspace():
        if e.dxftype() == "LWPOLYLINE":
            if e.dxf.layer in out or not e.closed:
                fail("dxf", f"{e.dxf.layer}: a second or an open LWPOLYLINE")
            out[e.dxf.layer] = [(x, y, b) for x, y, _, _, b in e.get_points("xyseb")]
    return out


# ---- the cases ----------------------------------------------------------------------------

def cases(examples, directory):
    """(name, cam file, cutter radius, corner angles, an example cam)."""
    ex = lambda name: os.path.join(examples, name + ".txt")
    cv = [(60, 20, 0), (180, 20, 3), (240, 0, 0), (360, 0, 3)]
    smooth = [(120, 12, 3), (180, 12, 3), (300, 0, 3), (360, 0, 3)]
    return [
        ("cycloid_roller", ex("cycloid-roller"), 3, [], True),
        ("all_seven_laws", ex("all-seven-laws"), 5, [0, 50], True),
        ("lift_step_roller", ex("lift-step"), 2, [0], True),
        ("knife_ccw", ex("knife-edge-offset-ccw"), 1.5, [], True),
        ("flat_harmonic", ex("flat-faced-harmonic"), 1.5, [], True),
        ("smooth_knife_offset", cam_file(directory, "smooth-knife", 50, 0, -8, False, smooth), 2,
         [], False),
        ("corners_knife", cam_file(directory, "corners-knife", 50, 0, -10, False, cv), 0,
         [0, 60, 180, 240], False),
        ("corners_roller_ccw", cam_file(directory, "corners-ccw", 50, 10, 15, True, cv), 0,
         [0, 60, 180, 240], False),
    ]


def exact_curves(cli, cam, directory):
    """(thetas, pitch points or None, contour points) of the exact design: a knife's contour is
    its pitch curve, a flat face's the corners of its neighbouring face lines. A roller's
    contour is checked by its distance from the pitch curve; for the cutter's reference it is
    the program's own chord polyline at 1e-6 mm, whose vertices check_exports.py and
    check_outlines.py hold to the exact curve."""
    thetas, lifts = listing(cli, cam)
    if cam["rr"] < 0:
        thetas, lifts = thetas[:-1], lifts[:-1]
        d = -1 if cam["ccw"] else 1
        t = np.radians(thetas)
        u = np.stack([np.cos(t), d * np.sin(t)], axis=1)
        F = cam["rg"] + lifts
        v, G = np.roll(u, -1, axis=0), np.roll(F, -1)
        det = u[:, 0] * v[:, 1] - u[:, 1] * v[:, 0]
        x = (F * v[:, 1] - G * u[:, 1]) / det
        y = (u[:, 0] * G - v[:, 0] * F) / det
        return thetas, None, np.stack([x, y], axis=1)
    pitch = pitch_points(cam, thetas, lifts)
    if cam["rr"] == 0:
        return thetas, pitch, pitch
    fine = os.path.join(directory, "fine.dxf")
    run(cli, ["export", cam["path"], "--dxf", fine, "--dxf-entities", "chords", "--tolerance",
              "1e-6"])
    ring = lwpolylines(ezdxf.readfile(fine))["CONTOUR"]
    return thetas, pitch, np.array([(x, y) for x, y, _ in ring])


def check_dxf(cli, case, path, cutter, corner_angles, example, directory):
    cam = read_cam(path)
    rr = max(cam["rr"], 0.0)
    thetas, pitch_pts, contour_pts = exact_curves(cli, cam, directory)
    bore = 12.5
    dxf = os.path.join(directory, case + ".dxf")
    args = ["export", path, "--dxf", dxf, "--bore", str(bore), "--tolerance", str(TOL)]
    if cutter:
        args += ["--cutter-radius", str(cutter)]
    r = run(cli, args)
    if r.returncode != 0:
        fail(case, f"export failed ({r.returncode}): {r.stderr.strip()}")
        return
    doc = ezdxf.readfile(dxf)
    auditor = doc.audit()
    if auditor.has_errors:
        fail(case, f"DXF audit: {[str(e.message) for e in auditor.errors][:3]}")
    curves = lwpolylines(doc)
    want = {"CONTOUR"} | ({"CUTTER"} if cutter else set()) | (
        set() if pitch_pts is None else {"PITCH"})
    if set(curves) != want:
        fail(case, f"LWPOLYLINEs on {sorted(curves)}, expected {sorted(want)}")
        return

    # A joint may break the tangent within reach of a corner of the pitch curve: where a
    # roller's two branches cross, a little beyond the roller's radius.
    corners = []
    if pitch_pts is not None:
        corners = [(pitch_pts[int(round(a / STEP)) % len(thetas)], 1.1 * rr + 0.01)
                   for a in corner_angles]
    contour = Curve(densify(contour_pts))
    segs = {layer: segments(v) for layer, v in curves.items()}
    if rr > 0:
        # At the roller's radius from the pitch curve, inside it.
        pitch = Curve(densify(pitch_pts))
        region = Polygon(pitch_pts)

        def contour_dev(q):
            dev = np.abs(pitch.distance(q) - rr)
            inside = all(region.contains(Point(p)) for p in q[::20])
            return dev if inside else dev + 1.0
    else:
        contour_dev = contour.distance
    check_curve(case, "CONTOUR", segs["CONTOUR"], contour_dev, corners)
    if pitch_pts is not None:
        # Known: the sampled pitch curve crosses a lift step at 0 degrees from a vertex a
        # thousandth of a degree before it, not from 360 degrees, so its run slants by up to
        # 0.002 mm; the arcs follow the chords there.
        run_from, run_to = pitch_pts[-1], pitch_pts[0]
        step = math.dist(run_from, run_to) > 1e-6
        exact_pitch = Curve(densify(pitch_pts))

        def pitch_dev(q):
            dev = exact_pitch.distance(q)
            if step:
                a, b = np.asarray(run_from), np.asarray(run_to)
                t = np.clip((q - a) @ (b - a) / np.dot(b - a, b - a), 0, 1)
                dev[np.hypot(*(q - a - t[:, None] * (b - a)).T) < 0.01] = 0
            return dev
        check_curve(case, "PITCH", segs["PITCH"], pitch_dev, corners)
    if cutter:
        check_curve(case, "CUTTER", segs["CUTTER"],
                    lambda q: np.abs(contour.distance(q) - cutter),
                    [(c, r + cutter) for c, r in corners])
    # The other way: no point of the exact contour farther than the tolerance from the arcs; a
    # roller never cuts into them and touches them away from the corners.
    drawn = Curve(np.concatenate([seg_points(s) for s in segs["CONTOUR"]]))
    if rr > 0:
        d = drawn.distance(pitch_pts) - rr
        near = np.zeros(len(thetas), bool)
        for a in corner_angles:
            near |= np.abs((thetas - a + 180) % 360 - 180) < 30
        if float(np.min(d)) < -TOL or float(np.max(d[~near])) > TOL:
            fail(case, f"CONTOUR: the roller stands {float(np.min(d)):.6g} to "
                       f"{float(np.max(d[~near])):.6g} mm from the arcs")
    else:
        gap = float(np.max(drawn.distance(contour_pts)))
        if gap > TOL:
            fail(case, f"CONTOUR: the exact curve lies {gap:.6g} mm from the arcs")

    if example:
        chords = os.path.join(directory, case + "-chords.dxf")
        run(cli, ["export", path, "--dxf", chords, "--dxf-entities", "chords"])
        vertices = len(lwpolylines(ezdxf.readfile(chords))["CONTOUR"])
        arcs_count = len(curves["CONTOUR"])
        print(f"{case}: CONTOUR {arcs_count} arcs, {vertices} chord vertices "
              f"({vertices / arcs_count:.1f} times)")
        if arcs_count * 10 > vertices:
            fail(case, f"{arcs_count} arcs for {vertices} chord vertices: not ten times fewer")

    check_entities(cli, case, path, cutter, directory, segs)
    check_marks(case, doc, cam, bore, pitch_pts, 0 not in corner_angles)
    return contour


def check_entities(cli, case, path, cutter, directory, segs):
    """--dxf-entities arcs: the polyline's segments as separate ARC and LINE entities."""
    out = os.path.join(directory, case + "-arcs.dxf")
    args = ["export", path, "--dxf", out, "--dxf-entities", "arcs"]
    if cutter:
        args += ["--cutter-radius", str(cutter)]
    if run(cli, args).returncode != 0:
        fail(case, "the export of ARC and LINE entities failed")
        return
    doc = ezdxf.readfile(out)
    for layer, want in segs.items():
        ents = [e for e in doc.modelspace() if e.dxf.layer == layer]
        if len(ents) != len(want) or any(e.dxftype() not in ("ARC", "LINE") for e in ents):
            fail(case, f"{layer}: {len(ents)} entities, expected {len(want)} ARC and LINE")
            continue
        for e, s in zip(ents, want):
            if e.dxftype() == "LINE":
                ends = [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]
            else:
                ends = [(p.x, p.y) for p in (e.start_point, e.end_point)]
                if s[2] is None or abs(e.dxf.radius - s[3]) > 1e-9 * max(1, s[3]):
                    fail(case, f"{layer}: an ARC of radius {e.dxf.radius}, not {s[3]}")
                    break
            if sorted(ends) != sorted(ends) or min(
                    max(math.dist(ends[0], s[0]), math.dist(ends[1], s[1])),
                    max(math.dist(ends[0], s[1]), math.dist(ends[1], s[0]))) > 1e-7:
                fail(case, f"{layer}: an entity from {ends[0]} to {ends[1]} is not the polyline's")
                break


def check_marks(case, doc, cam, bore, pitch, smooth_at_0):
    marks = [e for e in doc.modelspace() if e.dxf.layer == "MARK"]
    lines = [e for e in marks if e.dxftype() == "LINE"]
    arcs = [e for e in marks if e.dxftype() == "ARC"]
    circles = [e for e in marks if e.dxftype() == "CIRCLE"]
    if len(lines) != 3 or len(arcs) != 1 or len(circles) != 1:
        fail(case, f"MARK: {[e.dxftype() for e in marks]}")
        return
    if abs(circles[0].dxf.radius - bore / 2) > 1e-12:
        fail(case, f"MARK: bore radius {circles[0].dxf.radius}")
    ref = next((e for e in lines if math.hypot(e.dxf.start.x, e.dxf.start.y) == 0), None)
    if ref is None:
        fail(case, "MARK: no line from the centre")
        return
    # The contact at 0 degrees: a knife's point, a roller's contour point on the normal
    # through its centre (from a central difference of the pitch curve), a flat face's foot on
    # the line of motion.
    if pitch is None:
        contact = (cam["rg"], 0.0)
    else:
        # Forward differences: 0 degrees may be a corner or a lift step.
        p0, p1, p2 = pitch[0], pitch[1], pitch[2]
        tx, ty = -3 * p0[0] + 4 * p1[0] - p2[0], -3 * p0[1] + 4 * p1[1] - p2[1]
        n = math.hypot(tx, ty)
        s = 1 if not cam["ccw"] else -1  # the outward normal: right of a clockwise run
        rr = max(cam["rr"], 0.0)
        contact = (p0[0] - rr * s * ty / n, p0[1] + rr * s * tx / n)
    end = (ref.dxf.end.x, ref.dxf.end.y)
    across = abs(end[0] * contact[1] - end[1] * contact[0]) / math.hypot(*end)
    # A corner at 0 degrees has two normals: the reference may take either.
    if smooth_at_0 and (across > 1e-6 or math.hypot(*end) <= math.hypot(*contact)):
        fail(case, f"MARK: the reference to {end} does not run through the contact {contact}")
    # The arrow's tip is where its head's two lines start; clockwise turning ends the ARC
    # (always counter-clockwise in DXF) at its start angle.
    heads = [e for e in lines if e is not ref]
    tip = (heads[0].dxf.start.x, heads[0].dxf.start.y)
    arc = arcs[0]
    cw = not cam["ccw"]
    at = arc.start_point if cw else arc.end_point
    if math.dist(tip, (at.x, at.y)) > 1e-9:
        fail(case, f"MARK: the arrow's tip {tip} is not at the end the cam turns to")


def check_svg(cli, case, path, directory):
    """The arcs drawn by rsvg-convert fill the contour as its chords do."""
    fills = []
    for kind in ("polyline", "chords"):
        svg = os.path.join(directory, f"{case}-{kind}.svg")
        png = svg[:-4] + ".png"
        r = run(cli, ["export", path, "--svg", svg, "--dxf-entities", kind])
        if r.returncode != 0 or subprocess.run(
                ["rsvg-convert", "-w", "800", "-h", "800", "-a", "-o", png, svg]).returncode != 0:
            fail(case, f"SVG {kind}: not drawn")
            return
        fills.append(png)
    from PIL import Image
    areas = []
    for png in fills:
        img = np.asarray(Image.open(png).convert("RGB"), dtype=int)
        box = [float(v) for v in ET.parse(png[:-4] + ".svg").getroot().get("viewBox").split()]
        pixels = int(np.sum(np.all(np.abs(img - [0xdb, 0xe8, 0xf6]) < 8, axis=2)))
        areas.append(pixels * box[2] * box[3] / (img.shape[0] * img.shape[1]))  # mm^2
    if not areas[1] > 0 or abs(areas[0] - areas[1]) > 0.01 * areas[1]:
        fail(case, f"SVG: the arcs fill {areas[0]:.1f} mm^2, the chords {areas[1]:.1f} mm^2")


def check_librecad(cli, case, path, directory):
    """LibreCAD draws the arcs (bulges, and ARC and LINE entities) as the chords: after fitting
    the drawing to the page, nearly every dark pixel of either picture lies within two pixels
    of one of the other."""
    from PIL import Image
    from scipy.ndimage import binary_dilation
    pictures = {}
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for kind in ("polyline", "arcs", "chords"):
        dxf = os.path.join(directory, f"{case}-lc-{kind}.dxf")
        pdf = dxf[:-4] + ".pdf"
        run(cli, ["export", path, "--dxf", dxf, "--dxf-entities", kind])
        r = subprocess.run(["librecad", "dxf2pdf", "-a", "-m", "-o", pdf, dxf], env=env,
                           capture_output=True, text=True, timeout=120)
        png = pdf[:-4]
        if r.returncode != 0 or subprocess.run(
                ["pdftoppm", "-png", "-r", "60", "-singlefile", pdf, png]).returncode != 0:
            fail(case, f"LibreCAD did not draw the {kind} DXF: {r.stderr[-300:]}")
            return
        pictures[kind] = np.asarray(Image.open(png + ".png").convert("L")) < 128
    for a, b in (("polyline", "chords"), ("arcs", "polyline")):
        pa, pb = pictures[a], pictures[b]
        if pa.shape != pb.shape or pb.sum() < 1000:
            fail(case, f"LibreCAD: pictures of {pa.shape} and {pb.shape}, {pb.sum()} dark pixels")
            continue
        # The chords' picture lacks the MARK layer: only its pixels are looked for in the other.
        near = binary_dilation(pa, iterations=2)
        found = float((pb & near).sum()) / pb.sum()
        if found < 0.97:
            fail(case, f"LibreCAD: {found:.3f} of the {b} picture's pixels near the {a} one's")


# ---- G-code -------------------------------------------------------------------------------

WORD = re.compile(r"([A-Z])\s*([-+]?\d*\.?\d+)")


def replay(text):
    """The tool's positions along every move, and the Z of each cut in the plane."""
    x = y = z = None
    points, depths = [], []
    for index, raw in enumerate(text.splitlines()):
        line = re.sub(r"\(.*?\)", "", raw).strip()
        words = dict(WORD.findall(line))
        if "G" not in words and not any(k in words for k in "XYZ"):
            continue
        g = int(float(words.get("G", -1))) if "G" in words else None
        nx = float(words["X"]) if "X" in words else x
        ny = float(words["Y"]) if "Y" in words else y
        nz = float(words["Z"]) if "Z" in words else z
        if g in (2, 3):
            cx, cy = x + float(words.get("I", 0)), y + float(words.get("J", 0))
            r0, r1 = math.hypot(x - cx, y - cy), math.hypot(nx - cx, ny - cy)
            if abs(r0 - r1) > 1e-4:
                raise ValueError(f"arc radii {r0} and {r1}: {raw}")
            a0, a1 = math.atan2(y - cy, x - cx), math.atan2(ny - cy, nx - cx)
            sweep = (a1 - a0) % (2 * math.pi) if g == 3 else -((a0 - a1) % (2 * math.pi))
            k = max(2, math.ceil(r0 * abs(sweep) / SEG))
            for i in range(1, k + 1):
                a = a0 + sweep * i / k
                points.append((cx + r0 * math.cos(a), cy + r0 * math.sin(a), nz, index))
        elif g == 1 and (nx, ny) != (x, y):
            k = max(2, math.ceil(math.hypot(nx - x, ny - y) / SEG))
            for i in range(1, k + 1):
                points.append((x + (nx - x) * i / k, y + (ny - y) * i / k, nz, index))
        if g == 1 and nz != z and nz is not None:
            depths.append(nz)
        x, y, z = nx, ny, nz
    return points, depths


def check_gcode(cli, case, path, cutter, contour, directory):
    cam = read_cam(path)
    out = os.path.join(directory, case + ".nc")
    depth, step = 7.5, 2.0
    args = ["export", path, "--gcode", out, "--cutter-radius", str(cutter), "--feed", "450",
            "--depth", str(depth), "--step-down", str(step), "--spindle", "12000"]
    r = run(cli, args)
    if r.returncode != 0:
        fail(case, f"G-code export failed ({r.returncode}): {r.stderr.strip()}")
        return
    with open(out) as f:
        text = f.read()
    for word in ("G21", "G90", "G17", "S12000 M3", "F450", "M30"):
        if word not in text:
            fail(case, f"G-code: no {word}")
    points, depths = replay(text)
    if depths != [-2.0, -4.0, -6.0, -7.5]:
        fail(case, f"G-code: passes at {depths}, expected -2, -4, -6, -7.5")
    # Each pass: the moves after its lead-in (the arc that sets the feed) up to its lead-out
    # (the arc before the rapid up), which leave the contour on purpose.
    lines = text.splitlines()
    inner = set()
    for i, line in enumerate(lines):
        if re.match(r"G[23] .* F450$", line):
            j = i + 1
            while j < len(lines) and not lines[j].startswith("G0"):
                j += 1
            inner.update(range(i + 1, j - 1))
    pts = np.array([(p[0], p[1]) for p in points if p[3] in inner and p[2] < 0])
    if len(pts) == 0:
        fail(case, "G-code: no cut")
        return
    dev = np.abs(contour.distance(pts) - cutter)
    worst = float(np.max(dev))
    if worst > TOL:
        at = pts[int(np.argmax(dev))]
        fail(case, f"G-code: the cutter runs {worst:.6g} mm off its radius from the contour at "
                   f"({at[0]:.4f}, {at[1]:.4f})")
    print(f"{case}: G-code {len(lines)} lines, {len(depths)} passes, worst {worst:.3g} mm")


def main():
    cli, examples = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as directory:
        for case, path, cutter, corners, example in cases(examples, directory):
            contour = check_dxf(cli, case, path, cutter, corners, example, directory)
            check_svg(cli, case, path, directory)
            if case in ("cycloid_roller", "lift_step_roller"):
                check_librecad(cli, case, path, directory)
            if cutter and contour is not None:
                check_gcode(cli, case, path, cutter, contour, directory)
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
