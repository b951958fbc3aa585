// Fonts: the program's one face and its fixed-pitch companion, one table of substitutes for the
// Windows face names, and the dialog font.
#include "platform/qtfonts.h"

#include "platform/qtstring.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>

namespace platform {

namespace {

// The Windows faces and their IPA substitutes; the MS Gothic faces are fixed-pitch.
struct Face {
    const char* name;
    const char* substitute;
    bool fixedPitch;
};
// Each face is listed under its Japanese and its English name, because lookups go by the exact
// name.
const Face kFaces[] = {{"ＭＳ Ｐゴシック", "IPAPGothic", false},
                       {"ＭＳ ゴシック", "IPAGothic", true},
                       {"MS PGothic", "IPAPGothic", false},
                       {"MS Gothic", "IPAGothic", true}};

constexpr int kDefaultPointSize = 9;

QFont FontOf(const char* family, int pointSize) {
    QFont font(QString::fromUtf8(family));
    // Zero or a negative size, as from a template that gives none, becomes 9 points.
    font.setPointSize(pointSize > 0 ? pointSize : kDefaultPointSize);
    return font;
}

} // namespace

void InstallFontSubstitutions() {
    for (const Face& face : kFaces) {
        const QString name = QString::fromUtf8(face.name);
        const QString substitute = QString::fromUtf8(face.substitute);
        if (!QFont::substitutes(name).contains(substitute))
            QFont::insertSubstitution(name, substitute);
    }
}

QFont UiFont(int pointSize) {
    return FontOf("IPAPGothic", pointSize);
}

QFont FixedPitchFont(int pointSize) {
    return FontOf("IPAGothic", pointSize);
}

void InstallUiFont() {
    // Fonts belong to a GUI application; with no application object, or one that is not a
    // QApplication, nothing is done.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    QApplication::setFont(UiFont(kDefaultPointSize));
}

bool IsFixedPitchFace(const std::string& face) {
    // Matches Windows names and substitutes alike, exactly and with case. An unknown face counts
    // as proportional.
    for (const Face& f : kFaces)
        if (face == f.name || face == f.substitute) return f.fixedPitch;
    return false;
}

QFont DialogFont(const DialogTemplate& tmpl) {
    // The template's face name plays no part here, only its size; DialogBaseUnits is where the
    // face matters.
    return UiFont(tmpl.pointSize);
}

BaseUnits DialogBaseUnits(const DialogTemplate& tmpl) {
    return MeasureBaseUnits(IsFixedPitchFace(tmpl.fontFace) ? FixedPitchFont(tmpl.pointSize)
                                                            : DialogFont(tmpl));
}

BaseUnits MeasureBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width of the 52 letters, with 26 added to round to the nearest pixel: a width of
    // 389 gives 7, 390 gives 8.
    BaseUnits units{(width + 26) / 52, metrics.height()};
    // Neither unit may be zero, or every rectangle scaled by it would collapse.
    if (units.x < 1) units.x = 1;
    if (units.y < 1) units.y = 1;
    return units;
}

} // namespace platform
