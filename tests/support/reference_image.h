// Test helper: compares a picture with its reference PNG in tests/<folder>/data/. On a
// mismatch the actual image and a diff (differing pixels red, the rest faded) are written
// to $LOBRIX_TEST_OUTPUT_DIR or ./<folder>_test_output; LOBRIX_UPDATE_REFERENCES=1
// rewrites the reference instead.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

inline QString ReferenceOutputDir(const std::string& folder) {
    const char* env = std::getenv("LOBRIX_TEST_OUTPUT_DIR");
    const QString dir =
        env != nullptr && *env != '\0'
            ? QString::fromLocal8Bit(env)
            : QDir::current().filePath(QString::fromStdString(folder + "_test_output"));
    QDir().mkpath(dir);
    return dir;
}

inline void ExpectMatchesReference(const QImage& actual, const std::string& folder,
                                   const std::string& name) {
    const QString dataDir = QStringLiteral(LOBRIX_TEST_DIR "/") + QString::fromStdString(folder) +
                            QStringLiteral("/data");
    const QString ref = dataDir + "/" + QString::fromStdString(name) + QStringLiteral(".png");
    const char* update = std::getenv("LOBRIX_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        QDir().mkpath(dataDir);
        ASSERT_TRUE(actual.save(ref, "PNG")) << ref.toStdString();
        return;
    }
    const QImage expected = QImage(ref).convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    QImage diff = actual.copy();
    if (!expected.isNull() && expected.size() == actual.size()) {
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                const QRgb a = actual.pixel(x, y);
                if ((a & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) {
                    ++differing;
                    diff.setPixel(x, y, qRgb(255, 0, 0));
                } else {
                    diff.setPixel(x, y,
                                  qRgb(128 + qRed(a) / 2, 128 + qGreen(a) / 2, 128 + qBlue(a) / 2));
                }
            }
        if (differing == 0) return;
    }
    const QString dir = ReferenceOutputDir(folder);
    const QString actualPath = dir + "/" + QString::fromStdString(name) + "_actual.png";
    const QString diffPath = dir + "/" + QString::fromStdString(name) + "_diff.png";
    actual.save(actualPath, "PNG");
    if (!expected.isNull()) diff.save(diffPath, "PNG");
    ADD_FAILURE() << name << ": "
                  << (expected.isNull() ? std::string("reference missing")
                                        : std::to_string(differing) + " pixels differ")
                  << "\n  reference " << ref.toStdString() << "\n  actual    "
                  << actualPath.toStdString() << "\n  diff      " << diffPath.toStdString();
}

} // namespace testsupport
