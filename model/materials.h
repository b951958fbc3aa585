// The materials shipped with the program for the contact stress: a key for the file and the
// command line, the name in Japanese (translated by the GUI) and in English, Young's
// modulus, Poisson's ratio and the allowable contact stress. README.md names the sources.
#pragma once

#include "model/laws.h"

#include <span>

struct MaterialRow {
    const char* key;
    const char* nameJa;
    const char* nameEn;
    double eGPa, nu, allowableMPa;
};

// Steels: the allowable contact stress of AGMA grade 1, Sc = 2.22 HB + 200 MPa, at 200 HB
// (carbon steel) and 300 HB (through-hardened); carburised and case-hardened grade 1.
inline constexpr MaterialRow kMaterialTable[] = {
    {"steel", LOBRIX_TRANSLATE_NOOP("Material", "炭素鋼"), "Carbon steel", 207.0, 0.292, 644.0},
    {"hardened-steel", LOBRIX_TRANSLATE_NOOP("Material", "ずぶ焼入れ鋼"), "Through-hardened steel",
     207.0, 0.292, 866.0},
    {"case-hardened-steel", LOBRIX_TRANSLATE_NOOP("Material", "浸炭焼入れ鋼"),
     "Case-hardened steel", 207.0, 0.292, 1240.0},
    {"grey-iron", LOBRIX_TRANSLATE_NOOP("Material", "ねずみ鋳鉄"), "Grey cast iron", 100.0, 0.211,
     450.0},
    {"ductile-iron", LOBRIX_TRANSLATE_NOOP("Material", "球状黒鉛鋳鉄"), "Ductile iron", 169.0,
     0.275, 530.0},
    {"bronze", LOBRIX_TRANSLATE_NOOP("Material", "りん青銅"), "Phosphor bronze", 111.0, 0.349,
     207.0},
    {"aluminium", LOBRIX_TRANSLATE_NOOP("Material", "アルミニウム合金"), "Aluminium alloy", 71.7,
     0.333, 200.0},
    {"pom", LOBRIX_TRANSLATE_NOOP("Material", "ポリアセタール (POM)"), "POM (acetal)", 2.8, 0.35,
     40.0},
    {"pa6", LOBRIX_TRANSLATE_NOOP("Material", "ナイロン 6 (PA6)"), "PA6 (nylon 6)", 1.5, 0.39,
     30.0},
};

inline std::span<const MaterialRow> MaterialTable() {
    return kMaterialTable;
}
