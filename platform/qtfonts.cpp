// Fonts: one table of substitutes for the Windows face names, and the dialog font.
#include "platform/qtfonts.h"

#include "platform/qtstring.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

namespace platform {

void InstallFontSubstitutions() {
    static const char* const kFaces[][2] = {{"ＭＳ Ｐゴシック", "IPAPGothic"},
                                            {"ＭＳ ゴシック", "IPAGothic"},
                                            {"MS PGothic", "IPAPGothic"},
                                            {"MS Gothic", "IPAGothic"}};
    for (const auto& face : kFaces) {
        const QString name = QString::fromUtf8(face[0]);
        const QString substitute = QString::fromUtf8(face[1]);
        // DialogFont calls this for every font, so the check keeps the substitute lists from
        // growing with each call.
        if (!QFont::substitutes(name).contains(substitute))
            QFont::insertSubstitution(name, substitute);
    }
}

QFont DialogFont(const DialogTemplate& tmpl) {
    InstallFontSubstitutions();
    QFont font(ToQ(tmpl.fontFace));
    // A template without a positive size gets 9 points.
    font.setPointSize(tmpl.pointSize > 0 ? tmpl.pointSize : 9);
    return font;
}

BaseUnits MeasureBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width of the 52 letters, rounded to the nearest pixel by adding half of 52: a
    // width of 338 gives 364 / 52 = 7, a width of 337 gives 363 / 52 = 6. The checks below keep
    // both units at 1 or more.
    BaseUnits units{(width + 26) / 52, metrics.height()};
    if (units.x < 1) units.x = 1;
    if (units.y < 1) units.y = 1;
    return units;
}

} // namespace platform
