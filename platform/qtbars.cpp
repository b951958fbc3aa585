// The tool bar and the status bar of a frame window: buttons from a bitmap strip with
// prompts and tool tips from the command strings, and the status panes.
#include "platform/qtframe.h"

#include "platform/qtstring.h"
#include "platform/resources.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace platform {

namespace {

// Puts a tool bar and a status bar on a frame's widget and ties them to the frame's commands and
// message text. Create comes first, because SetButtons and SetIndicators refuse to work without
// the Qt bar, and the strip must be loaded before SetButtons, which cuts the icons while it makes
// the actions. A click returns to the frame as a command id, and UpdateButtons asks the frame for
// the state of each button. Both bars enter themselves in the frame and take themselves out when
// destroyed.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;

// The message pane: takes the room the value panes leave and never asks for more, so a
// long finding cannot widen the window; a text too long for it ends in "…" and the tool
// tip holds it whole.
class MessagePane : public QLabel {
  public:
    explicit MessagePane(QWidget* parent) : QLabel(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void SetFullText(const QString& text) {
        full_ = text;
        Elide();
    }
    const QString& FullText() const { return full_; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        Elide();
    }

  private:
    void Elide() {
        // The frame and margins are inside the label's width; an indent of -1 is Qt's "none
        // set", which takes no room.
        const int room = std::max(0, contentsRect().width() - 2 * margin() - std::max(0, indent()));
        const QString shown = ElidedText(room);
        setToolTip(shown != full_ ? full_ : QString());
        if (shown != text()) setText(shown);
    }

    // Laying out a finding of megabytes (a lift step at every point of a damaged table) only
    // to cut it costs hundreds of bytes and microseconds per character. No character of a
    // finding is narrower than a pixel, so its first room + 1 characters (whole surrogate
    // pairs) hold the cut; a head that fits whole after all is elided in full.
    QString ElidedText(int room) const {
        // Qt hands back a text given no room at all uncut: the pane before its first layout.
        if (room <= 0) return {};
        qsizetype head = static_cast<qsizetype>(room) + 1;
        if (full_.size() <= head) return fontMetrics().elidedText(full_, Qt::ElideRight, room);
        if (full_.at(head - 1).isHighSurrogate()) ++head;
        const QString start = full_.left(head);
        const QString shown = fontMetrics().elidedText(start, Qt::ElideRight, room);
        if (shown != start) return shown;
        return fontMetrics().elidedText(full_, Qt::ElideRight, room);
    }

    QString full_;
};

} // namespace

// ---- ToolBar ---------------------------------------------------------------------

ToolBar::~ToolBar() {
    if (frame_ != nullptr) {
        // The frame keeps plain pointers to its bars, so this one must leave the list before the
        // object is gone.
        auto& bars = frame_->toolBars_;
        bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    }
    delete bar_.data();
}

bool ToolBar::Create(FrameWindow& frame, int barId) {
    FrameWidget* w = frame.GetFrameWidget();
    // Tested before any member is set, so a refused call, such as a second Create, changes
    // nothing.
    if (w == nullptr || bar_ != nullptr) return false;
    frame_ = &frame;
    barId_ = barId;
    bar_ = new QToolBar(w);
    // QMainWindow saves and restores tool bar positions by object name, so each bar needs its own
    // stable one; barId 59392 gives "ToolBar59392".
    bar_->setObjectName(QStringLiteral("ToolBar%1").arg(barId));
    bar_->setIconSize(QSize(kImageWidth, kImageHeight));
    bar_->setMovable(true);
    bar_->setFloatable(true);
    bar_->setAllowedAreas(Qt::AllToolBarAreas);
    bar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    w->addToolBar(Qt::TopToolBarArea, bar_);
    frame.toolBars_.push_back(this);
    return true;
}

bool ToolBar::LoadBitmap(int bitmapId) {
    const std::string path = FindBitmapPath(bitmapId);
    if (path.empty()) return false;
    return LoadBitmap(QImage(ToQ(path)));
}

bool ToolBar::LoadBitmap(const QImage& strip) {
    // A strip without room for even one image is refused and the earlier strip stays in use.
    if (strip.isNull() || strip.width() < kImageWidth || strip.height() < kImageHeight)
        return false;
    strip_ = strip;
    return true;
}

bool ToolBar::SetButtons(const std::vector<int>& commands) {
    if (bar_ == nullptr) return false;
    bar_->clear();
    // Emptied together with the bar, or UpdateButtons and GetAction would still find the actions
    // of the previous set.
    buttons_.clear();
    // Counts buttons, not list positions, since a separator has no image in the strip: in {57601,
    // 0, 57603} the last command gets image 1, at x = 16.
    int image = 0;
    for (int id : commands) {
        if (id == 0) {
            bar_->addSeparator();
            continue;
        }
        const CommandStrings strings = SplitCommandString(LoadString(id));
        auto* action = new QAction(bar_);
        const int x = image * kImageWidth;
        // A button beyond the end of the strip gets no icon: a strip 40 wide serves x = 0 and 16,
        // but 32 + 16 = 48 is too far.
        if (!strip_.isNull() && x + kImageWidth <= strip_.width())
            action->setIcon(
                QIcon(QPixmap::fromImage(strip_.copy(x, 0, kImageWidth, kImageHeight))));
        ++image;
        action->setText(ToQ(strings.toolTip.empty() ? strings.prompt : strings.toolTip));
        action->setToolTip(ToQ(strings.toolTip));
        action->setStatusTip(ToQ(strings.prompt));
        FrameWindow* frame = frame_;
        // With bar_ as the context object, Qt drops the connection when the bar is destroyed.
        QObject::connect(action, &QAction::triggered, bar_,
                         [frame, id] { frame->RouteCommand(id); });
        bar_->addAction(action);
        buttons_.emplace_back(id, action);
    }
    UpdateButtons();
    return true;
}

void ToolBar::SetWindowText(const std::string& caption) {
    if (bar_ != nullptr) bar_->setWindowTitle(ToQ(caption));
}

std::string ToolBar::GetWindowText() const {
    return bar_ != nullptr ? bar_->windowTitle().toStdString() : std::string();
}

void ToolBar::UpdateButtons() {
    if (frame_ == nullptr || bar_ == nullptr) return;
    for (const auto& [id, action] : buttons_) {
        CmdUI ui(id);
        frame_->UpdateCommand(ui);
        action->setEnabled(ui.IsEnabled());
        const bool checked = ui.GetCheck() != 0;
        // An action turns checkable the first time its command reports a check and stays so, which
        // lets a later 0 clear the mark. Buttons that never report one remain plain push buttons.
        if (checked || action->isCheckable()) {
            action->setCheckable(true);
            action->setChecked(checked);
        }
    }
}

QAction* ToolBar::GetAction(int command) const {
    for (const auto& [id, action] : buttons_)
        if (id == command) return action;
    return nullptr;
}

QToolButton* ToolBar::GetButton(int command) const {
    QAction* action = GetAction(command);
    if (action == nullptr || bar_ == nullptr) return nullptr;
    return qobject_cast<QToolButton*>(bar_->widgetForAction(action));
}

// ---- StatusBar -------------------------------------------------------------------

StatusBar::~StatusBar() {
    // Another status bar may have taken this one's place in the frame, and its pointer must then
    // stay.
    if (frame_ != nullptr && frame_->statusBar_ == this) frame_->statusBar_ = nullptr;
    delete bar_.data();
}

bool StatusBar::Create(FrameWindow& frame, int barId) {
    FrameWidget* w = frame.GetFrameWidget();
    if (w == nullptr || bar_ != nullptr) return false;
    frame_ = &frame;
    barId_ = barId;
    bar_ = new QStatusBar(w);
    bar_->setObjectName(QStringLiteral("StatusBar%1").arg(barId));
    w->setStatusBar(bar_);
    frame.statusBar_ = this;
    return true;
}

bool StatusBar::SetIndicators(const std::vector<int>& ids) {
    if (bar_ == nullptr) return false;
    for (auto& pane : panes_)
        delete pane.data();
    panes_.clear();
    messagePane_ = -1;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const bool message = ids[i] == 0 && messagePane_ < 0;
        QLabel* label = message ? new MessagePane(bar_) : new QLabel(bar_);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (message) {
            messagePane_ = static_cast<int>(i);
            static_cast<MessagePane*>(label)->SetFullText(ToQ(LoadString(kIdsIdleMessage)));
            bar_->addWidget(label, 1);
        } else {
            // A value pane is as wide as its indicator string, which it shows at first.
            const QString text = ToQ(LoadString(ids[i]));
            label->setText(text);
            const int margins = 2 * label->frameWidth() + 2 * label->margin() + 6;
            label->setFixedWidth(label->fontMetrics().horizontalAdvance(text) + margins);
            bar_->addPermanentWidget(label);
        }
        panes_.emplace_back(label);
    }
    if (frame_ != nullptr) SetMessage(frame_->message_);
    return true;
}

void StatusBar::SetPaneText(int index, const std::string& text) {
    QLabel* pane = GetPane(index);
    if (pane == nullptr) return;
    if (index == messagePane_) {
        static_cast<MessagePane*>(pane)->SetFullText(ToQ(text));
        return;
    }
    // A value pane's width is fixed; once laid out, its height is pinned to what the bar
    // gave it, so that a new text (many per second while the cam turns) asks for no new
    // layout of the whole bar.
    if (pane->testAttribute(Qt::WA_WState_Visible) &&
        pane->minimumHeight() != pane->maximumHeight())
        pane->setFixedHeight(pane->height());
    pane->setText(ToQ(text));
}

std::string StatusBar::GetPaneText(int index) const {
    const QLabel* pane = GetPane(index);
    if (pane == nullptr) return {};
    if (index == messagePane_)
        return static_cast<const MessagePane*>(pane)->FullText().toStdString();
    return pane->text().toStdString();
}

QLabel* StatusBar::GetPane(int index) const {
    if (index < 0 || index >= static_cast<int>(panes_.size())) return nullptr;
    return panes_[static_cast<std::size_t>(index)].data();
}

void StatusBar::SetMessage(const std::string& text) {
    if (QLabel* pane = GetPane(messagePane_))
        static_cast<MessagePane*>(pane)->SetFullText(ToQ(text));
}

} // namespace platform
