// [Windows] keys of the profile: the diagram's and the design-check window's places.
#include "app/windowplaces.h"

#include "platform/profile.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr const char* kSection = "Windows";

} // namespace

WindowPlace LoadWindowPlace(const platform::Profile& profile, const std::string& name) {
    return {profile.GetProfileString(kSection, name),
            profile.GetProfileInt(kSection, name + "Open", 0) == 1};
}

void SaveWindowPlace(platform::Profile& profile, const std::string& name, const QWidget& window,
                     bool open) {
    profile.WriteProfileString(kSection, name, window.saveGeometry().toBase64().toStdString());
    profile.WriteProfileInt(kSection, name + "Open", open ? 1 : 0);
}

bool RestoreWindowPlace(const WindowPlace& place, QWidget& window) {
    if (place.geometry.empty()) return false;
    const QByteArray::FromBase64Result bytes = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(place.geometry), QByteArray::AbortOnBase64DecodingErrors);
    // restoreGeometry checks the layout's magic number and version and refuses what it
    // cannot read.
    if (!bytes || !window.restoreGeometry(*bytes)) return false;
    // It moves back only a window wholly off the screens: one left partly off (or a screen
    // that has since become smaller) is pulled inside here, no larger than the screen.
    QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (screen == nullptr) screen = window.screen();
    if (screen == nullptr) return true;
    const QRect room = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.size();
    window.resize(window.size().boundedTo(room.size() - frame));
    const QRect outer = window.frameGeometry();
    window.move(std::clamp(outer.left(), room.left(),
                           std::max(room.left(), room.left() + room.width() - outer.width())),
                std::clamp(outer.top(), room.top(),
                           std::max(room.top(), room.top() + room.height() - outer.height())));
    return true;
}
