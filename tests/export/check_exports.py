#!/usr/bin/env python3
"""Reads the probe's DXF files back with ezdxf (and its audit) and its SVG files with an XML
parser, and checks them against the exact geometry the probe wrote beside them: layers,
entity kinds, closure, units, every outline simple (shapely), every vertex on the exact curve
and every chord within the tolerance.

usage: check_exports.py EXPORT_PROBE"""
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import ezdxf
from shapely.geometry import LinearRing, Polygon

VERTEX_TOL = 1e-6  # mm
SVG_NS = "{http://www.w3.org/2000/svg}"
failures = []


def fail(case, text):
    failures.append(f"{case}: {text}")


def seg_dist(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2))
    return math.hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dy))


def read_ref(path):
    """The case header and, per layer, one dict per vertex: tag -> (x, y)."""
    layers, header, current = {}, None, None
    with open(path) as f:
        for line in f:
            parts = line.split()
            if parts[0] == "case":
                header = {"kind": parts[2], "tol": float(parts[3]), "cutter": float(parts[4]),
                          "rg": float(parts[5]), "direction": int(parts[6])}
            elif parts[0] == "layer":
                current = layers.setdefault(parts[1], [])
            else:
                if parts[0] == "v":
                    current.append({})
                current[-1][parts[0]] = (float(parts[2]), float(parts[3]))
    return header, layers


def expected(layer, entries, header):
    """(vertex, chord midpoint) of the exact curve for each vertex of a layer. The cutter centre
    is the contour point moved by the cutter radius along the outward normal. The normal comes
    from the contour's tangent, estimated to second order from each side separately (the
    curvature may jump at a table point, the tangent does not) and averaged. The contour runs
    counter-clockwise for direction +1, clockwise for -1."""
    if layer != "CUTTER":
        return [(e["v"], e["m"]) for e in entries]
    r, s = header["cutter"], -1.0 if header["direction"] < 0 else 1.0

    def unit(x, y):
        n = math.hypot(x, y)
        return x / n, y / n

    def centre(e, tag):
        p0, m1, m2, p1, p2 = (e[tag + k] for k in ("", "-", "--", "+", "++"))
        fwd = unit(*(-3 * p0[i] + 4 * p1[i] - p2[i] for i in (0, 1)))
        bwd = unit(*(3 * p0[i] - 4 * m1[i] + m2[i] for i in (0, 1)))
        tx, ty = unit(fwd[0] + bwd[0], fwd[1] + bwd[1])
        return (p0[0] + r * s * ty, p0[1] - r * s * tx)

    return [(centre(e, "v"), centre(e, "m")) for e in entries]


def check_polyline(case, layer, points, ref, tol):
    if len(points) < 3 or not LinearRing(points).is_simple or not Polygon(points).is_valid:
        fail(case, f"{layer}: the outline crosses itself")
    if len(points) != len(ref):
        fail(case, f"{layer}: {len(points)} vertices, expected {len(ref)}")
        return
    worst_v = worst_m = 0.0
    for i, (vertex, mid) in enumerate(ref):
        p, q = points[i], points[(i + 1) % len(points)]
        worst_v = max(worst_v, math.hypot(p[0] - vertex[0], p[1] - vertex[1]))
        worst_m = max(worst_m, seg_dist(mid, p, q))
    if worst_v > VERTEX_TOL:
        fail(case, f"{layer}: a vertex lies {worst_v:.3g} mm from the exact curve")
    if worst_m > tol * (1 + 1e-9):
        fail(case, f"{layer}: a chord strays {worst_m:.6g} mm at its midpoint (tolerance {tol})")


def expected_layers(header):
    names = {"CONTOUR", "BASE", "CENTER"}
    if header["kind"] != "flat":
        names.add("PITCH")
    if header["cutter"] > 0:
        names.add("CUTTER")
    return names


def check_dxf(case, path, header, ref):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        fail(case, f"DXF audit: {[str(e.message) for e in auditor.errors][:3]}")
    if doc.header.get("$INSUNITS") != 4:
        fail(case, f"DXF $INSUNITS is {doc.header.get('$INSUNITS')}, not 4 (mm)")
    want = expected_layers(header)
    have = {layer.dxf.name for layer in doc.layers} - {"0", "Defpoints"}
    if have != want:
        fail(case, f"DXF layers {sorted(have)}, expected {sorted(want)}")
    by_layer = {}
    for e in doc.modelspace():
        by_layer.setdefault(e.dxf.layer, []).append(e)
    if set(by_layer) != want:
        fail(case, f"DXF entities on {sorted(by_layer)}, expected {sorted(want)}")
    for layer in want - {"BASE", "CENTER"}:
        ents = by_layer.get(layer, [])
        if len(ents) != 1 or ents[0].dxftype() != "LWPOLYLINE":
            fail(case, f"{layer}: {[e.dxftype() for e in ents]}, expected one LWPOLYLINE")
            continue
        if not ents[0].closed:
            fail(case, f"{layer}: the polyline is not closed")
        points = [(x, y) for x, y, *_ in ents[0].get_points("xy")]
        check_polyline(case, "DXF " + layer, points, expected(layer, ref[layer], header),
                       header["tol"])
    base = by_layer.get("BASE", [])
    if len(base) != 1 or base[0].dxftype() != "CIRCLE":
        fail(case, "BASE: expected one CIRCLE")
    elif (abs(base[0].dxf.radius - header["rg"]) > 1e-12 or
          math.hypot(base[0].dxf.center.x, base[0].dxf.center.y) > 1e-12):
        fail(case, f"BASE: circle r={base[0].dxf.radius} at {base[0].dxf.center}")
    centre = by_layer.get("CENTER", [])
    if len(centre) != 1 or centre[0].dxftype() != "POINT" or \
            math.hypot(centre[0].dxf.location.x, centre[0].dxf.location.y) != 0:
        fail(case, "CENTER: expected one POINT at the origin")


NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def path_points(d):
    """Absolute M/L/Z path data as a list of points; one subpath, closed."""
    if not d.startswith("M ") or not d.endswith(" Z") or re.search(r"[^MLZ\d\s.eE+-]", d):
        return None
    values = [float(v) for v in NUMBER.findall(d)]
    return list(zip(values[0::2], values[1::2]))


def check_svg(case, path, header, ref):
    root = ET.parse(path).getroot()
    width, height = root.get("width", ""), root.get("height", "")
    box = [float(v) for v in root.get("viewBox", "").split()]
    if not (width.endswith("mm") and height.endswith("mm")) or len(box) != 4 or \
            abs(float(width[:-2]) - box[2]) > 1e-9 or abs(float(height[:-2]) - box[3]) > 1e-9:
        fail(case, f"SVG size {width} x {height} does not match the viewBox {box} in mm")
    groups = {g.get("id"): g for g in root.iter(SVG_NS + "g") if g.get("id")}
    want = expected_layers(header)
    if set(groups) != want:
        fail(case, f"SVG groups {sorted(groups)}, expected {sorted(want)}")
    for layer, g in groups.items():
        if g.get("stroke-width") != "0.1":
            fail(case, f"SVG {layer}: stroke-width {g.get('stroke-width')}")
    if groups.get("CONTOUR") is not None and groups["CONTOUR"].get("fill") in (None, "none"):
        fail(case, "SVG CONTOUR is not filled")
    for layer in want - {"BASE", "CENTER"}:
        paths = list(groups[layer].iter(SVG_NS + "path")) if layer in groups else []
        points = path_points(paths[0].get("d", "")) if len(paths) == 1 else None
        if points is None:
            fail(case, f"SVG {layer}: expected one closed M/L path")
            continue
        check_polyline(case, "SVG " + layer, points, expected(layer, ref[layer], header),
                       header["tol"])


def main():
    probe = sys.argv[1]
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([probe, out], check=True)
        cases = sorted(f[:-4] for f in os.listdir(out) if f.endswith(".ref"))
        if len(cases) < 8:
            fail("probe", f"only {len(cases)} cases written")
        for case in cases:
            header, ref = read_ref(os.path.join(out, case + ".ref"))
            check_dxf(case, os.path.join(out, case + ".dxf"), header, ref)
            check_svg(case, os.path.join(out, case + ".svg"), header, ref)
            print(f"{case}: " + ", ".join(f"{k} {len(v)} vertices" for k, v in ref.items()))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
