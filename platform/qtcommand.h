// Command targets: each holds a table of (command id, handler, update handler), the
// counterpart of a message map, and passes what it does not handle along its route.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The framework's standard command and string numbers (res/resources.cpp checks that the
// program's resource numbers agree).
inline constexpr int kIdFileOpen = 57601;
inline constexpr int kIdFileSave = 57603;
inline constexpr int kIdFileSaveAs = 57604;
// The recent files of the File menu: one command per entry from this one on.
inline constexpr int kIdFileMruFile1 = 57616;
inline constexpr int kMaxRecentFiles = 16;
inline constexpr int kIdAppAbout = 57664;
inline constexpr int kIdAppExit = 57665;
inline constexpr int kIdViewToolBar = 59392;
inline constexpr int kIdViewStatusBar = 59393;
inline constexpr int kIdsAppTitle = 57344;
inline constexpr int kIdsIdleMessage = 57345;

// What an update handler sets for one menu item or tool bar button. Before the handler
// runs, the item is enabled when some target on the route handles the command, and
// unchecked; a menu item keeps its text unless the handler gives one (UTF-8, "&" as in
// menu resources).
class CmdUI {
  public:
    explicit CmdUI(int id) : id_(id) {}
    int GetID() const { return id_; }
    void Enable(bool on = true) { enabled_ = on; }
    void SetCheck(int check = 1) { check_ = check; }
    void SetText(std::string text) { text_ = std::move(text); }
    bool IsEnabled() const { return enabled_; }
    int GetCheck() const { return check_; }
    const std::optional<std::string>& GetText() const { return text_; }

  private:
    int id_;
    bool enabled_ = true;
    int check_ = 0;
    std::optional<std::string> text_;
};

using CommandHandler = std::function<void()>;
using RangeHandler = std::function<void(int id)>;
using UpdateHandler = std::function<void(CmdUI&)>;

class CommandTarget {
  public:
    CommandTarget() = default;
    virtual ~CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;

    // Table entries; a later entry for the same id is found after an earlier one.
    void AddCommand(int id, CommandHandler handler, UpdateHandler update = {});
    // One handler for the ids first..last, told which one arrived.
    void AddCommandRange(int first, int last, RangeHandler handler, UpdateHandler update = {});
    // An update handler without a command handler in this target (the routing tests use
    // it; the program pairs every update handler with its command).
    void AddUpdateHandler(int id, UpdateHandler update);

    // Routes a command from this target along its route. True when a handler ran.
    bool SendCommand(int id);
    // Runs the update of `ui` along the route: it starts enabled exactly when some target
    // has a command handler, unchecked; then the first update handler found may change it.
    void UpdateCommand(CmdUI& ui);
    // True when some target on the route has a command handler for id.
    bool HasHandler(int id);

    // One command message travelling the route.
    struct CmdMsg {
        enum class Kind { Execute, Update, Probe };
        Kind kind = Kind::Execute;
        CmdUI* ui = nullptr; // Update only
    };
    // True when this target or one it passes the message to had the entry (and ran it,
    // for Execute and Update). Targets that route further override it and call
    // OwnCmdMsg where their order puts themselves.
    virtual bool OnCmdMsg(int id, CmdMsg& msg) { return OwnCmdMsg(id, msg); }
    bool OwnCmdMsg(int id, CmdMsg& msg);

  private:
    struct Entry {
        int first, last;
        RangeHandler handler;
        UpdateHandler update;
    };
    std::vector<Entry> table_;
};

} // namespace platform
