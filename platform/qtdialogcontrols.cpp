// Building a dialog's window from its template: one function per kind of control, each
// making its widget, placing it and connecting what it reports.
#include "platform/qtdialog.h"
#include "platform/qtdialogwindow.h"
#include "platform/qtfonts.h"
#include "platform/qtstring.h"
#include "platform/translation.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// What every builder gets: the window, the control, its text and rectangle in pixels, and
// how to report a notification.
struct ControlSite {
    DialogWindow& window;
    const Control& control;
    QString text;
    QRect rect;
    int lineHeight;
    std::function<void(int, Notify)> notify;

    // Connects a widget's signal to a notification of this control.
    template <class Widget, class Signal>
    void Report(Widget* widget, Signal signal, Notify code) const {
        QObject::connect(widget, signal, &window,
                         [notify = notify, id = control.id, code] { notify(id, code); });
    }
    bool Has(unsigned flag) const { return (control.flags & flag) != 0; }
};

// Labels, frames and pictures let clicks through to what lies under them.
void PlaceTransparent(QWidget* widget, const QRect& rect) {
    widget->setGeometry(rect);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QWidget* MakeStatic(const ControlSite& site) {
    auto* label = new QLabel(site.text, &site.window);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Qt::Alignment align = Qt::AlignLeft;
    if (site.Has(style::Center)) align = Qt::AlignHCenter;
    if (site.Has(style::Right)) align = Qt::AlignRight;
    label->setAlignment(align | Qt::AlignTop);
    if (site.Has(style::Sunken)) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PlaceTransparent(label, site.rect);
    return label;
}

QWidget* MakeEdit(const ControlSite& site) {
    auto* edit = new QLineEdit(site.text, &site.window);
    edit->setCursorPosition(0);
    edit->setGeometry(site.rect);
    site.Report(edit, &QLineEdit::textEdited, Notify::Change);
    return edit;
}

QWidget* MakePushButton(const ControlSite& site) {
    auto* button = new QPushButton(site.text, &site.window);
    button->setAutoDefault(true);
    if (site.Has(style::Default)) button->setDefault(true);
    button->setGeometry(site.rect);
    site.Report(button, &QPushButton::clicked, Notify::Clicked);
    return button;
}

QWidget* MakeCheckBox(const ControlSite& site) {
    auto* box = new QCheckBox(site.text, &site.window);
    box->setGeometry(site.rect);
    site.Report(box, &QCheckBox::clicked, Notify::Clicked);
    return box;
}

// radioGroup is the group of the radio buttons just before this one, if any.
QWidget* MakeRadioButton(const ControlSite& site, QButtonGroup*& radioGroup) {
    auto* radio = new QRadioButton(site.text, &site.window);
    // The group, not the parent, makes radio buttons exclusive: one dialog holds several
    // groups side by side.
    radio->setAutoExclusive(false);
    if (!radioGroup || site.Has(style::Group)) {
        radioGroup = new QButtonGroup(&site.window);
        radioGroup->setExclusive(true);
    }
    radioGroup->addButton(radio);
    radio->setGeometry(site.rect);
    site.Report(radio, &QRadioButton::clicked, Notify::Clicked);
    return radio;
}

QWidget* MakeComboBox(const ControlSite& site) {
    auto* combo = new QComboBox(&site.window);
    combo->setEditable(false);
    combo->setProperty(kSortedProperty, site.Has(style::Sorted));
    // The template's height includes the opened list; the closed box is one line.
    QRect geometry = site.rect;
    const int closed = std::min(site.rect.height(), combo->sizeHint().height());
    geometry.setHeight(closed);
    combo->setMaxVisibleItems(std::max(1, (site.rect.height() - closed) / site.lineHeight));
    combo->setGeometry(geometry);
    site.Report(combo, &QComboBox::activated, Notify::SelChange);
    return combo;
}

QWidget* MakeListBox(const ControlSite& site) {
    auto* list = new QListWidget(&site.window);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(site.Has(style::VScroll) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
    list->setProperty(kSortedProperty, site.Has(style::Sorted));
    list->setGeometry(site.rect);
    if (site.Has(style::Notify))
        site.Report(list, &QListWidget::itemSelectionChanged, Notify::SelChange);
    return list;
}

QWidget* MakeGroupBox(const ControlSite& site) {
    auto* group = new QGroupBox(site.text, &site.window);
    group->setFocusPolicy(Qt::NoFocus);
    // The title sits on the frame's top line, as dialog templates are drawn for.
    group->setStyleSheet(
        "QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0 2px; }");
    PlaceTransparent(group, site.rect);
    group->lower(); // under the controls it frames
    return group;
}

QWidget* MakeIcon(const ControlSite& site) {
    auto* picture = new QLabel(&site.window);
    QPixmap pixmap(site.text);
    if (site.text.isEmpty() || pixmap.isNull()) pixmap = QApplication::windowIcon().pixmap(32, 32);
    // An icon control takes the icon's size, whatever the template says.
    if (!pixmap.isNull()) pixmap = pixmap.scaled(32, 32, Qt::KeepAspectRatio);
    picture->setPixmap(pixmap);
    PlaceTransparent(picture, QRect(site.rect.topLeft(), QSize(32, 32)));
    return picture;
}

QWidget* MakeFrame(const ControlSite& site) {
    auto* frame = new QFrame(&site.window);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(palette);
    PlaceTransparent(frame, site.rect);
    return frame;
}

} // namespace

void Dialog::BuildControls() {
    DialogWindow& window = *window_;
    const QFont font = DialogFont(template_);
    units_ = DialogBaseUnits(template_);
    const bool fixedPitch = IsFixedPitchFace(template_.fontFace);
    window.setFont(font);
    // Captions and control texts are looked up in the translation context "Dialog";
    // an icon's text is a resource path.
    window.setWindowTitle(ToQ(Tr("Dialog", template_.caption)));
    window.setFixedSize(DluToPixelsX(template_.cx, units_), DluToPixelsY(template_.cy, units_));

    const std::function<void(int, Notify)> notify = [this](int id, Notify code) {
        Dispatch(id, code);
    };
    QButtonGroup* radioGroup = nullptr;
    const int lineHeight = QFontMetrics(font).height();
    for (const Control& c : template_.controls) {
        const ControlSite site{
            window,
            c,
            c.kind == ControlKind::Icon || c.text.empty() ? ToQ(c.text) : ToQ(Tr("Dialog", c.text)),
            QRect(DluToPixelsX(c.rect.x, units_), DluToPixelsY(c.rect.y, units_),
                  DluToPixelsX(c.rect.cx, units_), DluToPixelsY(c.rect.cy, units_)),
            lineHeight,
            notify};
        if (c.kind != ControlKind::RadioButton) radioGroup = nullptr;
        QWidget* widget = nullptr;
        switch (c.kind) {
        case ControlKind::Static:
            widget = MakeStatic(site);
            break;
        case ControlKind::Edit:
            widget = MakeEdit(site);
            break;
        case ControlKind::PushButton:
            widget = MakePushButton(site);
            break;
        case ControlKind::CheckBox:
            widget = MakeCheckBox(site);
            break;
        case ControlKind::RadioButton:
            widget = MakeRadioButton(site, radioGroup);
            break;
        case ControlKind::ComboBox:
            widget = MakeComboBox(site);
            break;
        case ControlKind::ListBox:
            widget = MakeListBox(site);
            // Its rows line their columns up with spaces.
            if (fixedPitch) widget->setFont(FixedPitchFont(template_.pointSize));
            break;
        case ControlKind::GroupBox:
            widget = MakeGroupBox(site);
            break;
        case ControlKind::Icon:
            widget = MakeIcon(site);
            break;
        case ControlKind::Frame:
            widget = MakeFrame(site);
            break;
        }
        window.controls.push_back(widget);
    }
}

} // namespace platform
