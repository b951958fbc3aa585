// Test helper: whether a text still holds Japanese script, for the checks that English
// leaves none of the program's own texts behind.
#pragma once

#include <QString>

#include <string>

namespace testsupport {

// Kana, CJK ideographs and punctuation, full- and half-width forms.
inline bool HasJapanese(const QString& text) {
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
            (u >= 0xFF01 && u <= 0xFF9F))
            return true;
    }
    return false;
}
inline bool HasJapanese(const std::string& utf8) {
    return HasJapanese(QString::fromStdString(utf8));
}

} // namespace testsupport
