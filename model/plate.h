// The plate a solid export makes of the contour: its thickness, the bore for the shaft, a
// keyway on the theta = 0 reference and a hub standing out of the back face. mm throughout;
// 0 leaves the bore, the keyway or the hub out.
#pragma once

struct CamPlate {
    double Thickness = 10.0;
    double Bore = 0.0; // diameter
    // The slot's width across the reference line and its depth from the bore's edge, measured
    // on that line outwards.
    double KeywayWidth = 0.0, KeywayDepth = 0.0;
    // A boss of this diameter from the back face (z = Thickness) out to Thickness + HubLength,
    // with the bore and keyway through it.
    double HubDiameter = 0.0, HubLength = 0.0;
    bool operator==(const CamPlate&) const = default;
};

// No plate is larger: a value beyond it is a typing slip or a damaged file.
inline constexpr double MaxPlateSize = 10000.0; // mm

// Each value finite and in [0, MaxPlateSize], a thickness above 0, and a keyway or hub given
// with both of its values or with neither. Whether they fit the contour is the solid's check.
inline bool ValidPlate(const CamPlate& p) {
    auto ok = [](double v) { return v >= 0.0 && v <= MaxPlateSize; }; // false for NaN
    return ok(p.Thickness) && p.Thickness > 0.0 && ok(p.Bore) && ok(p.KeywayWidth) &&
           ok(p.KeywayDepth) && ok(p.HubDiameter) && ok(p.HubLength) &&
           (p.KeywayWidth > 0.0) == (p.KeywayDepth > 0.0) &&
           (p.HubDiameter > 0.0) == (p.HubLength > 0.0);
}
