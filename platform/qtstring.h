// UTF-8 text to and from Qt strings, for the platform layer's Qt sources.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace platform {

inline QString ToQ(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQ(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace platform
