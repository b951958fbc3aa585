// Command tables and the walk of one command message along a target's route.
#include "platform/qtcommand.h"

#include <utility>

namespace platform {

// Stores a target's commands as id ranges and answers messages from them. A single id becomes the
// range id..id, so OwnCmdMsg has one form to test. SendCommand, HasHandler and UpdateCommand each
// start a message at the virtual OnCmdMsg, so an override decides the route for all three.
void CommandTarget::AddCommand(int id, CommandHandler handler, UpdateHandler update) {
    RangeHandler h;
    // An empty handler stays empty; wrapped in the lambda it would count as set, and a probe would
    // report the command as handled.
    if (handler) h = [handler = std::move(handler)](int) { handler(); };
    table_.push_back({id, id, std::move(h), std::move(update)});
}

void CommandTarget::AddCommandRange(int first, int last, RangeHandler handler,
                                    UpdateHandler update) {
    table_.push_back({first, last, std::move(handler), std::move(update)});
}

void CommandTarget::AddUpdateHandler(int id, UpdateHandler update) {
    table_.push_back({id, id, {}, std::move(update)});
}

bool CommandTarget::OwnCmdMsg(int id, CmdMsg& msg) {
    // An entry that lacks the wanted part does not end the search, so a separate update entry for
    // the same id is still reached.
    for (const Entry& e : table_) {
        if (id < e.first || id > e.last) continue;
        switch (msg.kind) {
        case CmdMsg::Kind::Execute:
            if (e.handler) {
                // A copy: the handler may change the table it lives in.
                RangeHandler h = e.handler;
                h(id);
                return true;
            }
            break;
        case CmdMsg::Kind::Update:
            if (e.update && msg.ui != nullptr) {
                UpdateHandler u = e.update;
                u(*msg.ui);
                return true;
            }
            break;
        case CmdMsg::Kind::Probe:
            if (e.handler) return true;
            break;
        }
    }
    return false;
}

bool CommandTarget::SendCommand(int id) {
    CmdMsg msg{CmdMsg::Kind::Execute, nullptr};
    return OnCmdMsg(id, msg);
}

bool CommandTarget::HasHandler(int id) {
    CmdMsg msg{CmdMsg::Kind::Probe, nullptr};
    return OnCmdMsg(id, msg);
}

void CommandTarget::UpdateCommand(CmdUI& ui) {
    // These defaults come before the message, so they stand when no update handler answers.
    ui.Enable(HasHandler(ui.GetID()));
    ui.SetCheck(0);
    CmdMsg msg{CmdMsg::Kind::Update, &ui};
    OnCmdMsg(ui.GetID(), msg);
}

} // namespace platform
