#!/usr/bin/env freecadcmd
"""Reads the plate lobrix-cli exports back with FreeCAD: the STEP must be one valid solid whose
volume is the contour's area times the thickness less the bore and keyway (and with the hub's
ring added) within 1e-6 relative, and whose box is the contour's; the STL a closed mesh with
every edge shared by two facets, its volume the STEP's within the mesh tolerance. The contour's
area comes from the DXF lobrix-cli writes at the same tolerance, read by ezdxf, its segments'
bulges included; the exact curve's from a DXF at 1e-6 mm, whose vertices lie on it.
Against the exact contour the plate at the default 0.001 mm is held to what its arcs can give,
its area within the perimeter times the tolerance (about 2e-5 relative for the examples; they
come to 1e-7 to 1.3e-6), and a plate exported at 1e-5 mm, whose bound is about 2e-7, to 1e-6
relative.

usage: freecadcmd check_solid_freecad.py LOBRIX_CLI EXAMPLES_DIR"""
import math
import os
import subprocess
import sys
import tempfile
import traceback

import ezdxf
import ezdxf.path
import Mesh
import Part
from shapely.geometry import Polygon

TOL = 0.001  # mm, the export's default
FINE = 1e-5  # mm, a tolerance whose plate holds 1e-6 of the exact volume
# (example, thickness, bore, keyway W,D, hub D,L)
CASES = [
    ("cycloid-roller", 10.0, 20.0, (6.0, 2.8), (40.0, 15.0)),
    ("knife-edge-offset-ccw", 6.0, 12.0, None, None),
    ("flat-faced-harmonic", 8.0, 16.0, (5.0, 2.3), None),
]
failures = []


def fail(case, text):
    failures.append(f"{case}: {text}")


def contour(path):
    """The CONTOUR polyline's outline and its exact area (bulges as circular segments)."""
    doc = ezdxf.readfile(path)
    (poly,) = [e for e in doc.modelspace() if e.dxf.layer == "CONTOUR"]
    pts = list(poly.get_points("xyb"))
    area = 0.0
    length = 0.0
    for i, (x0, y0, b) in enumerate(pts):
        x1, y1, _ = pts[(i + 1) % len(pts)]
        area += 0.5 * (x0 * y1 - x1 * y0)
        chord = math.hypot(x1 - x0, y1 - y0)
        if b == 0:
            length += chord
            continue
        sweep = 4 * math.atan(b)
        r = chord / (2 * abs(math.sin(sweep / 2)))
        area += 0.5 * r * r * (sweep - math.sin(sweep))
        length += r * abs(sweep)
    # The outline itself, its arcs flattened far inside the tolerance, for its box and shape.
    outline = [(v.x, v.y) for v in ezdxf.path.make_path(poly).flattening(1e-7)]
    if len(outline) > 1 and math.dist(outline[0], outline[-1]) < 1e-9:
        outline.pop()  # the closing point, back at the start
    return outline, abs(area), length


def keyway_area(r, w, d):
    """Beyond a bore of radius r, a slot 2w wide and d deep: the integral of
    (r + d - sqrt(r^2 - y^2)) over [-w, w]."""
    return 2 * w * (r + d) - (w * math.sqrt(r * r - w * w) + r * r * math.asin(w / r))


def mesh_check(case, path):
    mesh = Mesh.Mesh(path)
    if not mesh.isSolid() or mesh.hasNonManifolds():
        fail(case, "the STL is not a closed manifold mesh")
    points, facets = mesh.Topology
    edges = {}
    for f in facets:
        for k in range(3):
            e = (f[k], f[(k + 1) % 3])
            edges[e] = edges.get(e, 0) + 1
    open_edges = [e for e, n in edges.items() if n != 1 or edges.get((e[1], e[0])) != 1]
    if open_edges:
        fail(case, f"{len(open_edges)} STL edges not shared by exactly two facets")
    return mesh.Volume


def run(cli, examples, work):
    for name, t, bore, key, hub in CASES:
        cam = os.path.join(examples, name + ".txt")
        stp, stl = os.path.join(work, name + ".stp"), os.path.join(work, name + ".stl")
        dxf, fine = os.path.join(work, name + ".dxf"), os.path.join(work, name + "-fine.dxf")
        args = [cli, "export", cam, "--stp", stp, "--stl", stl, "--dxf", dxf,
                "--thickness", str(t), "--bore", str(bore)]
        if key:
            args += ["--keyway", f"{key[0]},{key[1]}"]
        if hub:
            args += ["--hub", f"{hub[0]},{hub[1]}"]
        subprocess.run(args, check=True)
        subprocess.run([cli, "export", cam, "--dxf", fine, "--tolerance", "1e-6"], check=True)
        pts, area, length = contour(dxf)
        _, exact, _ = contour(fine)
        if not Polygon(pts).is_valid:
            fail(name, "the contour is not a simple outline")

        r = bore / 2
        hole = math.pi * r * r + (keyway_area(r, key[0] / 2, key[1]) if key else 0.0)
        hub_ring = (math.pi * hub[0] ** 2 / 4 - hole) * hub[1] if hub else 0.0
        want = (area - hole) * t + hub_ring
        shape = Part.read(stp)
        if len(shape.Solids) != 1 or not shape.isValid():
            fail(name, f"{len(shape.Solids)} solids, valid {shape.isValid()}")
        if abs(shape.Volume - want) > 1e-6 * want:
            fail(name, f"volume {shape.Volume} mm3, the outline gives {want}")
        # The outline lies within the tolerance of the exact curve.
        if abs(area - exact) > length * TOL:
            fail(name, f"contour area {area} mm2 against the exact {exact}")
        # Against the exact contour: the arcs' bound at the default, 1e-6 at the fine tolerance.
        exact_want = (exact - hole) * t + hub_ring
        if abs(shape.Volume - exact_want) > length * TOL * t:
            fail(name, f"volume {shape.Volume} mm3, the exact contour gives {exact_want}")
        fine_stp = os.path.join(work, name + "-fine.stp")
        subprocess.run(args[:3] + ["--stp", fine_stp, "--tolerance", str(FINE)] + args[9:],
                       check=True)
        fine_volume = Part.read(fine_stp).Volume
        if abs(fine_volume - exact_want) > 1e-6 * exact_want:
            fail(name, f"volume at {FINE} mm {fine_volume} mm3, the exact contour gives "
                       f"{exact_want}")
        bb = shape.BoundBox
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        for got, exp, what in [(bb.XMin, min(xs), "x min"), (bb.XMax, max(xs), "x max"),
                               (bb.YMin, min(ys), "y min"), (bb.YMax, max(ys), "y max"),
                               (bb.ZMin, 0.0, "z min"), (bb.ZMax, t + (hub[1] if hub else 0), "z max")]:
            if abs(got - exp) > 1e-6:
                fail(name, f"box {what} {got} mm, the contour's {exp}")

        mesh_volume = mesh_check(name, stl)
        curves = 2 * math.pi * r * (t + (hub[1] if hub else 0)) + \
            (2 * math.pi * hub[0] / 2 * hub[1] if hub else 0.0)
        if abs(mesh_volume - shape.Volume) > TOL * (curves + length * t):
            fail(name, f"STL volume {mesh_volume} mm3 against the STEP's {shape.Volume}")
        print(f"{name}: STEP {shape.Volume:.4f} mm3 (outline {want:.4f}, exact {exact_want:.4f}, "
              f"{(shape.Volume - exact_want) / exact_want:.2e}; at {FINE} mm "
              f"{(fine_volume - exact_want) / exact_want:.2e}), STL {mesh_volume:.4f}")


def main():
    cli, examples = sys.argv[-2], sys.argv[-1]
    with tempfile.TemporaryDirectory() as work:
        run(cli, examples, work)
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


try:
    status = main()
except Exception:  # freecadcmd ends with status 0 after an uncaught exception
    traceback.print_exc()
    status = 1
sys.exit(status)
