// Frame windows: menus built from resource data, accelerators, command routing and the
// idle update of tool bar buttons. The bars themselves are in qtbars.cpp.
#include "platform/qtframe.h"

#include "platform/paths.h"
#include "platform/qtapp.h"
#include "platform/qtdocument.h"
#include "platform/qtstring.h"
#include "platform/resources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace platform {

namespace {

// Runs the tool bar updates of every frame once the events at hand are handled, after
// input, commands and window timers: the framework's idle-time update.
class IdleUpdater : public QObject {
  public:
    // The instance is allocated once and not deleted, so a frame destroyed very late can still
    // call Remove on it.
    static IdleUpdater& Get() {
        static IdleUpdater* updater = new IdleUpdater;
        return *updater;
    }

    // Adding a frame twice keeps one entry. The event filter goes onto the application object,
    // where it sees the events of all widgets in the main thread; it is installed once, by the
    // first Add that finds an application. The closing Schedule gives a new frame its first tool
    // bar update without waiting for input.
    void Add(FrameWindow* frame) {
        if (std::find(frames_.begin(), frames_.end(), frame) == frames_.end())
            frames_.push_back(frame);
        if (!installed_ && QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->installEventFilter(this);
            installed_ = true;
        }
        Schedule();
    }
    // Removing a frame that is not in the list does nothing, so a failed Create,
    // DestroyChildWindows and the destructor may all call this for the same frame.
    void Remove(FrameWindow* frame) {
        frames_.erase(std::remove(frames_.begin(), frames_.end(), frame), frames_.end());
    }

    // Calls are merged: pending_ stays set until Run starts, so ten events handled before the
    // timer fires lead to one update. The zero timeout fires from the event loop, after the
    // handler that is now running has returned.
    void Schedule() {
        if (pending_ || frames_.empty() || QCoreApplication::instance() == nullptr) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] { Run(); });
    }

  protected:
    // The filter sees an event before its target does, so it must not update here, where buttons
    // would still show the old state; it only schedules. Passing on the base result leaves the
    // event to reach its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Drop:
        case QEvent::WindowActivate:
            Schedule();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Run() {
        // Cleared before the updates, so a handler that schedules another pass gets one; cleared
        // afterwards, that request would be lost.
        pending_ = false;
        // A copy: an update handler may close a frame.
        const std::vector<FrameWindow*> frames = frames_;
        // The copy may hold a frame that an earlier handler has removed. Its pointer is looked up
        // in the live list, and used only when it is still there.
        for (FrameWindow* f : frames)
            if (std::find(frames_.begin(), frames_.end(), f) != frames_.end()) f->UpdateToolBars();
    }

    std::vector<FrameWindow*> frames_;
    bool pending_ = false;
    bool installed_ = false;
};

} // namespace

void ScheduleIdleUpdate() {
    IdleUpdater::Get().Schedule();
}

// ---- FrameWidget -----------------------------------------------------------------

FrameWidget::FrameWidget(FrameWindow* owner) : QMainWindow(nullptr), owner_(owner) {
    // Closing must not delete the widget, because a frame that is not the main window merely hides
    // and can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The frame decides: the main window ends the program, others hide.
    event->ignore();
    // owner_ is null once Detach has been called; a close arriving after that is ignored.
    if (owner_ != nullptr) owner_->OnClose();
}

void FrameWidget::changeEvent(QEvent* event) {
    // The event carries the old state, while the new one is read from the widget in OnStateChange.
    // The two together tell a real minimize or restore from other state changes.
    if (event->type() == QEvent::WindowStateChange && owner_ != nullptr)
        owner_->OnStateChange(static_cast<QWindowStateChangeEvent*>(event)->oldState() &
                              Qt::WindowMinimized);
    QMainWindow::changeEvent(event);
}

bool FrameWidget::event(QEvent* event) {
    // Returning true ends the event here. QMainWindow would otherwise show the tip through its own
    // status bar handling, beside the message pane that OnStatusTip fills.
    if (event->type() == QEvent::StatusTip) {
        if (owner_ != nullptr)
            owner_->OnStatusTip(static_cast<QStatusTipEvent*>(event)->tip().toStdString());
        return true;
    }
    return QMainWindow::event(event);
}

// Watches the client: after a modal dialog Qt can hand a tool button under the pointer its
// prompt and never tell it the pointer left, so a prompt would stay over the drawing.
bool FrameWidget::eventFilter(QObject* watched, QEvent* event) {
    // showingPrompt_ limits this to text set by ShowPrompt, so a message set directly with
    // SetMessageText survives mouse moves. The event itself still goes on to the client.
    if (owner_ != nullptr && owner_->showingPrompt_ &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        owner_->SetMessageText({});
    return QMainWindow::eventFilter(watched, event);
}

void FrameWidget::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt delivers no drop, so drags that carry no URLs are refused at the
    // window's edge.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FrameWidget::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    // URLs that are not local files are left out and the rest keep their order. If none remains,
    // OnDropFiles is not called.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    if (owner_ != nullptr && !paths.empty()) owner_->OnDropFiles(paths);
}

// ---- FrameWindow -----------------------------------------------------------------

FrameWindow::FrameWindow() {
    // Set here so that GetMessageText has an answer before a status bar exists.
    message_ = LoadString(kIdsIdleMessage);
    // Both toggle commands are registered before any bar is made. Their handlers look the bar up
    // when they run, so a bar created later in OnCreate is found, and a frame without that bar
    // shows the item disabled. barId is captured by value because it changes with the loop.
    for (int barId : {kIdViewToolBar, kIdViewStatusBar}) {
        AddCommand(
            barId, [this, barId] { BarToggle(barId); },
            [this, barId](CmdUI& ui) {
                ui.Enable(FindBar(barId) != nullptr);
                ui.SetCheck(IsBarVisible(barId) ? 1 : 0);
            });
    }
}

// The updater must forget the frame first, or a pending pass would use a dead pointer. The view's
// back pointer is cleared before the view is deleted, so it does not refer to a frame already
// being destroyed.
FrameWindow::~FrameWindow() {
    IdleUpdater::Get().Remove(this);
    if (view_ != nullptr) {
        view_->frame_ = nullptr;
        view_.reset();
    }
}

// The default accepts the values as they are. Returning false makes Create fail before any widget
// exists.
bool FrameWindow::PreCreateWindow(CreateStruct&) {
    return true;
}
int FrameWindow::OnCreate() {
    return 0;
}

// Works once per window: a second call while the widget exists returns false. Every later step
// reads the title, size and position from cs, so PreCreateWindow can override what the caller
// passed.
bool FrameWindow::Create(const std::string& title, int resourceId, std::unique_ptr<View> view,
                         Document* document) {
    if (GetWidget() != nullptr) return false;
    CreateStruct cs;
    cs.title = title;
    if (!PreCreateWindow(cs)) return false;

    auto* w = new FrameWidget(this);
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (cs.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (cs.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    // Qt may add its default title bar buttons unless this hint is set. With minimizeBox false and
    // maximizeBox true, the title, system menu, close and maximize hints remain and the minimize
    // button is left out.
    if (!cs.minimizeBox || !cs.maximizeBox) flags |= Qt::CustomizeWindowHint;
    w->setWindowFlags(flags);

    // The frame's own client keeps its timers and, without a view, its picture.
    ClientWidget* own = MakeClientWidget(w);
    // Ownership of the view moves to the frame, and frame_ is set before the view's client widget
    // is made and attached.
    if (view != nullptr) {
        view_ = std::move(view);
        view_->frame_ = this;
        ClientWidget* vc = view_->MakeClientWidget(w);
        view_->AttachWidgets(vc, vc);
        w->setCentralWidget(vc);
        // The filter in FrameWidget needs the client's mouse events to clear a stale prompt; the
        // branch without a view does the same for the frame's own client.
        vc->installEventFilter(w);
        // A frame with a view has no picture of its own.
        own->setGeometry(0, 0, 0, 0);
        own->hide();
        if (document != nullptr) document->AddView(view_.get());
    } else {
        w->setCentralWidget(own);
        own->installEventFilter(w);
    }
    // Must come before the menu and accelerators: BuildMenu uses GetFrameWidget() without a null
    // check, and LoadAccelerators does nothing without the widget.
    AttachWidgets(w, own);

    if (resourceId != 0) {
        // The menu is built before the accelerators are loaded, because ShowShortcuts looks for
        // the finished menu items to put the keys beside. A resource id without a menu is
        // accepted.
        if (const MenuResource* menu = FindMenu(resourceId)) BuildMenu(*menu);
        LoadAccelerators(resourceId);
        SetIcon(resourceId);
    }
    SetWindowText(cs.title);
    // Width and height count only as a pair: cx = 400 with cy left at UseDefault changes nothing.
    // Size comes before position, since setGeometry below takes the width and height just set.
    if (cs.cx != CreateStruct::UseDefault && cs.cy != CreateStruct::UseDefault)
        w->resize(std::max(1, cs.cx), std::max(1, cs.cy));
    // Positions are those of GetWindowRect, which leaves out the window manager's frame:
    // setGeometry places the same rectangle (move would place the frame's corner).
    if (cs.x != CreateStruct::UseDefault && cs.y != CreateStruct::UseDefault)
        w->setGeometry(cs.x, cs.y, w->width(), w->height());

    // The frame joins the idle updater only after this succeeds, so a failed one gets no tool bar
    // updates.
    if (OnCreate() == -1) {
        DestroyWindow();
        return false;
    }
    // Lay the bars and the client out now, so sizes are right before the first show.
    if (w->layout() != nullptr) w->layout()->activate();
    IdleUpdater::Get().Add(this);
    return true;
}

Document* FrameWindow::GetActiveDocument() const {
    return view_ != nullptr ? view_->GetDocument() : nullptr;
}

// The owner is remembered even when one of the two widgets does not exist yet, but the window
// manager relation is set only when both do; call it after both windows are created.
void FrameWindow::SetOwner(Window* owner) {
    owner_ = owner;
    QWidget* w = GetWidget();
    if (w == nullptr || owner == nullptr || owner->GetWidget() == nullptr) return;
    // winId() forces the native window into being. Before that windowHandle() can be null and
    // there would be nothing to set the transient parent on.
    w->winId();
    owner->GetWidget()->winId();
    if (w->windowHandle() != nullptr)
        w->windowHandle()->setTransientParent(owner->GetWidget()->windowHandle());
}

void FrameWindow::SetIcon(int iconId) {
    const std::string path = FindIconPath(iconId);
    if (!path.empty() && GetWidget() != nullptr) GetWidget()->setWindowIcon(QIcon(ToQ(path)));
}

// The first receiver that handles the message ends the search, so a view's handler hides one in
// the frame or application for the same id. State queries from UpdateCommand are meant to follow
// the same order as commands.
bool FrameWindow::OnCmdMsg(int id, CmdMsg& msg) {
    if (view_ != nullptr && view_->OnCmdMsg(id, msg)) return true;
    if (OwnCmdMsg(id, msg)) return true;
    Application* app = Application::Get();
    return app != nullptr && app->OnCmdMsg(id, msg);
}

// The update is scheduled here as well as by the event filter, because a command can also be sent
// from code, with no input event to trigger it. It happens whether or not a handler ran.
bool FrameWindow::RouteCommand(int id) {
    const bool handled = SendCommand(id);
    ScheduleIdleUpdate();
    return handled;
}

// Falls back from the given text to the idle text, then to the resource string. The flag is
// cleared for every message; ShowPrompt sets it again afterwards. message_ is kept even without a
// status bar, for GetMessageText.
void FrameWindow::SetMessageText(const std::string& text) {
    showingPrompt_ = false;
    message_ = !text.empty() ? text : !idle_.empty() ? idle_ : LoadString(kIdsIdleMessage);
    if (statusBar_ != nullptr) statusBar_->SetMessage(message_);
}

// Showing it at once also replaces a prompt or message that is in the pane at the moment.
void FrameWindow::SetIdleText(const std::string& text) {
    idle_ = text;
    SetMessageText({});
}

std::string FrameWindow::GetMessageText() const {
    if (statusBar_ != nullptr && statusBar_->GetPane(statusBar_->messagePane_) != nullptr)
        return statusBar_->GetPaneText(statusBar_->messagePane_);
    return message_;
}

void FrameWindow::OnStatusTip(const std::string& tip) {
    ShowPrompt(tip);
}

void FrameWindow::ShowPrompt(const std::string& prompt) {
    SetMessageText(prompt);
    // Must follow SetMessageText, which clears the flag. An empty prompt has just brought back the
    // idle text, so there is nothing left to clear later.
    showingPrompt_ = !prompt.empty();
}

void FrameWindow::UpdateToolBars() {
    for (ToolBar* bar : toolBars_)
        bar->UpdateButtons();
}

// Keeps the first recent file item as an anchor, deletes the others and builds them anew from the
// application's list. With three files the anchor shows file 1, and two new actions with the next
// two ids are put directly after it.
void FrameWindow::UpdateRecentFileItems(QMenu* menu) {
    QAction* first = nullptr;
    std::vector<QAction*> others;
    for (QAction* a : menu->actions()) {
        // Submenus and separators carry no command id and are passed over. Deletion waits until
        // the scan is done, so the list being walked holds no dead actions.
        if (a->menu() != nullptr || !a->data().isValid()) continue;
        const int id = a->data().toInt();
        if (id == kIdFileMruFile1)
            first = a;
        else if (id > kIdFileMruFile1 && id < kIdFileMruFile1 + kMaxRecentFiles)
            others.push_back(a);
    }
    if (first == nullptr) return;
    // menuActions_ holds plain pointers, so the entry goes before the action does; otherwise
    // FindMenuItem would read a deleted object. Deleting the action also takes it out of the menu.
    for (QAction* a : others) {
        menuActions_.erase(std::remove(menuActions_.begin(), menuActions_.end(), a),
                           menuActions_.end());
        delete a;
    }
    // The item's own text stands in while the list is empty.
    if (!first->property("placeholder").isValid()) first->setProperty("placeholder", first->text());
    Application* app = Application::Get();
    // A named empty list, so that the reference below has something to refer to when there is no
    // application.
    const std::vector<std::string> none;
    const std::vector<std::string>& files = app != nullptr ? app->GetRecentFiles() : none;
    if (files.empty()) {
        first->setText(first->property("placeholder").toString());
        first->setStatusTip(ToQ(SplitCommandString(LoadString(kIdFileMruFile1)).prompt));
        return;
    }
    // The cap matches the id range scanned above, so each item added here is found and deleted at
    // the next update.
    const auto count = std::min<std::size_t>(files.size(), kMaxRecentFiles);
    // The action after the anchor, taken once the old items are gone. It stays null when the
    // anchor is last, and insertAction then appends. Inserting each new item before this same
    // action keeps the files in order.
    QAction* before = nullptr;
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(first);
    if (at + 1 < actions.size()) before = actions[at + 1];
    for (std::size_t i = 0; i < count; ++i) {
        const int id = kIdFileMruFile1 + static_cast<int>(i);
        const std::string& path = files[i];
        QString name = ToQ(FileNameOf(path));
        name.replace(QLatin1Char('&'), QLatin1String("&&")); // an & in a name is no mnemonic
        QAction* a = first;
        if (i > 0) {
            a = new QAction(menu);
            a->setData(id);
            QObject::connect(a, &QAction::triggered, menu, [this, id] { RouteCommand(id); });
            menu->insertAction(before, a);
            menuActions_.push_back(a);
        }
        // Numbers 1 to 9 are mnemonics, as every program's recent list has them.
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        // The prompt names the whole path: two files may share a name.
        a->setStatusTip(ToQ(SplitCommandString(LoadString(id)).prompt + ": " + path));
    }
}

// Recent files come first, so the items just created take part in the loop, which reads the action
// list afresh. Submenus are skipped because AddItems connected each to its own update on opening.
void FrameWindow::UpdateMenu(QMenu* menu) {
    if (menu == nullptr) return;
    UpdateRecentFileItems(menu);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu() != nullptr || !action->data().isValid())
            continue;
        CmdUI ui(action->data().toInt());
        UpdateCommand(ui);
        action->setEnabled(ui.IsEnabled());
        // A handler that sets no text leaves the present one, including the file names just
        // written.
        if (ui.GetText()) action->setText(ToQ(*ui.GetText()));
        // Only checked items are checkable, so unchecked ones show no empty box.
        const bool checked = ui.GetCheck() != 0;
        // The order matters: setChecked has no effect on an action that is not checkable. Any
        // nonzero check value counts as checked.
        action->setCheckable(checked);
        action->setChecked(checked);
    }
}

// popups_ takes pop-ups only, so GetPopup does not count commands or separators placed on the bar:
// with a pop-up, a command and another pop-up, the second pop-up has index 1.
void FrameWindow::BuildMenu(const MenuResource& menu) {
    QMenuBar* bar = GetFrameWidget()->menuBar();
    for (const MenuItem& popup : menu.popups) {
        if (popup.kind == MenuItem::Kind::Separator) {
            bar->addSeparator();
            continue;
        }
        if (popup.kind == MenuItem::Kind::Command) {
            // A command directly on the bar.
            QAction* a = bar->addAction(ToQ(TranslateText("Menu", popup.text)));
            a->setData(popup.id);
            const int id = popup.id;
            QObject::connect(a, &QAction::triggered, bar, [this, id] { RouteCommand(id); });
            menuActions_.push_back(a);
            continue;
        }
        QMenu* m = bar->addMenu(ToQ(TranslateText("Menu", popup.text)));
        popups_.push_back(m);
        // Leaving a menu puts the idle text back into the message pane.
        QObject::connect(m, &QMenu::aboutToHide, m, [this] { SetMessageText({}); });
        AddItems(m, popup.items);
    }
}

// Calls itself for nested pop-ups, so each level refreshes its items when it opens and shows
// prompts of its own. The return to the idle text is connected in BuildMenu, for the top level
// alone.
void FrameWindow::AddItems(QMenu* menu, const std::vector<MenuItem>& items) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { UpdateMenu(menu); });
    // The prompt follows the highlighted item however the menu was opened.
    QObject::connect(menu, &QMenu::hovered, menu,
                     [this](QAction* action) { ShowPrompt(action->statusTip().toStdString()); });
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Kind::Popup: {
            QMenu* sub = menu->addMenu(ToQ(TranslateText("Menu", item.text)));
            AddItems(sub, item.items);
            break;
        }
        case MenuItem::Kind::Command: {
            QAction* a = menu->addAction(ToQ(TranslateText("Menu", item.text)));
            // The id in data() ties the item to its command: UpdateMenu and FindMenuItem read it,
            // and UpdateMenu skips items without one.
            a->setData(item.id);
            a->setStatusTip(ToQ(SplitCommandString(LoadString(item.id)).prompt));
            const int id = item.id;
            QObject::connect(a, &QAction::triggered, menu, [this, id] { RouteCommand(id); });
            menuActions_.push_back(a);
            break;
        }
        }
    }
}

// Each key becomes an invisible action on the frame widget rather than on a menu item, so keys
// work for commands that are in no menu.
void FrameWindow::LoadAccelerators(int id) {
    const AcceleratorTable* table = FindAccelerators(id);
    FrameWidget* w = GetFrameWidget();
    if (table == nullptr || w == nullptr) return;
    for (const Accelerator& acc : table->entries) {
        const QKeySequence keys(ToQ(acc.keys), QKeySequence::PortableText);
        // A key text that Qt cannot read as a sequence gives an empty one and is skipped; the
        // remaining entries still load.
        if (keys.isEmpty()) continue;
        auto* action = new QAction(w);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const int command = acc.command;
        // The state is asked for at the key press, since menu items are refreshed only when their
        // menu opens and may be out of date.
        QObject::connect(action, &QAction::triggered, w, [this, command] {
            // A disabled command is not run from the keyboard either.
            CmdUI ui(command);
            UpdateCommand(ui);
            if (ui.IsEnabled()) RouteCommand(command);
        });
        w->addAction(action);
    }
    ShowShortcuts(*table);
}

// Each command's first key is shown beside its first menu item. The item's own shortcut
// is for the menu's eyes: in the widget context it never matches in the window, where
// the accelerator above stays the one binding (two would be ambiguous and run neither).
void FrameWindow::ShowShortcuts(const AcceleratorTable& table) {
    for (const Accelerator& acc : table.entries) {
        QAction* item = FindMenuItem(acc.command);
        // The first entry wins: if a command is listed with two keys, the second finds the
        // shortcut already filled and is not shown, though it still works. Commands without a menu
        // item are skipped.
        if (item == nullptr || !item->shortcut().isEmpty()) continue;
        item->setShortcut(QKeySequence(ToQ(acc.keys), QKeySequence::PortableText));
        item->setShortcutContext(Qt::WidgetShortcut);
    }
}

// Returns nullptr both for an id without a bar and for a bar whose widget is gone, as the bars
// hold their widgets through QPointer. Callers must check.
QWidget* FrameWindow::FindBar(int barId) const {
    for (const ToolBar* bar : toolBars_)
        if (bar->GetBarId() == barId) return bar->GetWidget();
    if (statusBar_ != nullptr && statusBar_->GetBarId() == barId) return statusBar_->GetWidget();
    return nullptr;
}

bool FrameWindow::IsBarVisible(int barId) const {
    const QWidget* bar = FindBar(barId);
    // isHidden() reports the bar's own state. isVisible() would also be false while the frame
    // itself is not shown, and the menu check and toggle would then go wrong.
    return bar != nullptr && !bar->isHidden();
}

void FrameWindow::BarToggle(int barId) {
    if (QWidget* bar = FindBar(barId)) bar->setVisible(bar->isHidden());
}

// Acts only on crossing into or out of the minimized state; going from normal to maximized matches
// neither branch. The view receives the calls if there is one, else the frame itself.
void FrameWindow::OnStateChange(bool wasMinimized) {
    FrameWidget* w = GetFrameWidget();
    if (w == nullptr) return;
    const bool minimized = w->isMinimized();
    Window* client = view_ != nullptr ? static_cast<Window*>(view_.get()) : this;
    if (minimized && !wasMinimized) {
        client->OnSize(SizeType::Minimized, 0, 0);
    } else if (!minimized && wasMinimized) {
        // Minimizing reported a size of 0 by 0, so the real client size is sent again, followed by
        // a full repaint. A window restored straight to full screen width and height by maximizing
        // reports Maximized.
        const Rect rc = client->GetClientRect();
        client->OnSize(w->isMaximized() ? SizeType::Maximized : SizeType::Restored, rc.Width(),
                       rc.Height());
        client->InvalidateRect(true);
    }
}

void FrameWindow::DragAcceptFiles(bool accept) {
    // Before Create there is no widget and the request is not remembered, so call this from
    // OnCreate or later.
    if (GetWidget() != nullptr) GetWidget()->setAcceptDrops(accept);
}

void FrameWindow::OnDropFiles(const std::vector<std::string>& paths) {
    Application* app = Application::Get();
    SingleDocTemplate* tmpl = app != nullptr ? app->GetDocTemplate() : nullptr;
    if (tmpl == nullptr) return;
    // The question comes with the first file that can be read (a file opened leaves
    // nothing unsaved, so it is asked at most once); キャンセル opens none of the rest.
    for (const std::string& path : paths) {
        if (tmpl->OpenDocumentFile(path) != nullptr) continue;
        // A file that fails to open does not end the drop: if the second of three cannot be read,
        // the third is still tried. Only a cancelled question stops the loop.
        if (Document* doc = tmpl->GetDocument(); doc != nullptr && doc->OpenCancelled()) return;
    }
}

void FrameWindow::SendClose() {
    OnClose();
}

// The main window is not hidden here, since closing the documents is left to the application.
// Other frames keep their widgets and contents while hidden.
void FrameWindow::OnClose() {
    Application* app = Application::Get();
    if (app != nullptr && app->GetMainWnd() == this) {
        app->CloseAllDocuments();
        return;
    }
    ShowWindow(ShowCmd::Hide);
}

// The view's DestroyWindow runs while frame_ is still set, so its handlers can reach the frame;
// the link is cut just before the view is deleted. With view_ empty afterwards, the destructor
// finds nothing more to do.
void FrameWindow::DestroyChildWindows() {
    IdleUpdater::Get().Remove(this);
    if (view_ != nullptr) {
        view_->DestroyWindow();
        view_->frame_ = nullptr;
        view_.reset();
    }
}

FrameWidget* FrameWindow::GetFrameWidget() const {
    // Null before the window is created, and also when the widget is of another class.
    return qobject_cast<FrameWidget*>(GetWidget());
}

QMenuBar* FrameWindow::GetMenuBar() const {
    FrameWidget* w = GetFrameWidget();
    return w != nullptr ? w->menuBar() : nullptr;
}

QMenu* FrameWindow::GetPopup(int index) const {
    if (index < 0 || index >= static_cast<int>(popups_.size())) return nullptr;
    return popups_[static_cast<std::size_t>(index)];
}

// Searches in build order, depth first through the menu; recent file items added later stand at
// the end.
QAction* FrameWindow::FindMenuItem(int id) const {
    for (QAction* a : menuActions_)
        if (a->data().toInt() == id) return a;
    return nullptr;
}

} // namespace platform
