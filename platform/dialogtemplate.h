// Dialog templates as plain data: caption, size and control rectangles in dialog units,
// the font they are measured in. res/ describes every dialog with one; qtdialog builds it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Id of a control the program never addresses (labels, group boxes, headings).
inline constexpr int kNoId = -1;

enum class ControlKind {
    Static,      // text label; wraps at its width (Japanese wraps between characters)
    Edit,        // one-line edit box
    PushButton,  // button; ids 1 and 2 close the dialog with OK and cancel
    CheckBox,    // automatic check box
    RadioButton, // automatic radio button; consecutive radio buttons form a group
    ComboBox,    // drop-down list (not editable); the rectangle's height includes the list
    ListBox,     // single-selection list
    GroupBox,    // frame with a title around other controls (not their parent)
    Icon,        // picture; its text is a Qt resource path, empty for the application icon
    Frame,       // empty rectangle with a black frame (colour swatches)
};

// Style flags; each applies to the kinds named beside it and is ignored elsewhere.
namespace style {
inline constexpr unsigned None = 0;
inline constexpr unsigned Default = 1u << 0;     // PushButton: pressed by Enter
inline constexpr unsigned Group = 1u << 1;       // RadioButton: starts a new group
inline constexpr unsigned Center = 1u << 2;      // Static: centred text
inline constexpr unsigned Right = 1u << 3;       // Static: right-aligned text
inline constexpr unsigned Sunken = 1u << 4;      // Static: sunken border (column headings)
inline constexpr unsigned AutoHScroll = 1u << 5; // Edit: scrolls (a QLineEdit always does)
inline constexpr unsigned Sorted = 1u << 6;      // ListBox, ComboBox: rows kept in text order
inline constexpr unsigned Notify = 1u << 7;      // ListBox: reports selection changes
inline constexpr unsigned VScroll = 1u << 8;     // ListBox: vertical scroll bar
} // namespace style

// A rectangle in dialog units: x, y of the top-left corner, then width and height.
// One horizontal unit is a quarter of the font's average character width, one vertical
// unit an eighth of its height.
struct DlgRect {
    int x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const DlgRect&) const = default;
};

struct Control {
    ControlKind kind = ControlKind::Static;
    int id = kNoId;
    std::string text; // UTF-8; "\n" breaks a line in a static text
    DlgRect rect;
    unsigned flags = style::None;
};

// The dialog's size is that of its client area. Controls are listed in tab order.
struct DialogTemplate {
    std::string caption;
    int cx = 0, cy = 0;
    // The dialog is drawn in the language's face at this size; a fixed-pitch face here
    // gives its list boxes the language's fixed-pitch face.
    std::string fontFace = "ＭＳ Ｐゴシック";
    int pointSize = 9;
    std::vector<Control> controls;
};

// The tests find a control's rectangle in the template with it.
inline const Control* FindControl(const DialogTemplate& tmpl, int id) {
    if (id == kNoId) return nullptr;
    for (const Control& c : tmpl.controls)
        if (c.id == id) return &c;
    return nullptr;
}

// The font's base units in pixels: the average width of "A".."Z""a".."z" and the height.
struct BaseUnits {
    int x = 0, y = 0;
};

// a * b / c rounded half away from zero, in 64 bits so that no template overflows.
inline int MulDivRound(int a, int b, int c) {
    if (c == 0) return 0;
    const long long p = static_cast<long long>(a) * b;
    const long long q = c < 0 ? -static_cast<long long>(c) : c;
    const long long n = p < 0 ? -p : p;
    long long r = n / q;
    if ((n % q) * 2 >= q) ++r;
    if ((p < 0) != (c < 0)) r = -r;
    return static_cast<int>(r);
}

inline int DluToPixelsX(int dlu, BaseUnits units) {
    return MulDivRound(dlu, units.x, 4);
}
inline int DluToPixelsY(int dlu, BaseUnits units) {
    return MulDivRound(dlu, units.y, 8);
}

} // namespace platform
