/*
 * Records each message box before answering from the script's front, and swaps the installed
 * service by scope.
 */
#include "support/ScriptedMessages.h"

namespace Msg {

Answer ScriptedMessages::show(const std::string& text, const std::string& title, Buttons buttons, Icon icon) {
    shown.push_back({text, title, buttons, icon});
    if (script_.empty()) return FirstButton(buttons);
    const Answer a = script_.front();
    script_.pop_front();
    return a;
}

ScopedScriptedMessages::ScopedScriptedMessages() : previous_(&Messages()) { SetMessageService(this); }

// Nested scopes must end in reverse order, or a dead service is reinstalled.
ScopedScriptedMessages::~ScopedScriptedMessages() { SetMessageService(previous_); }

} // namespace Msg
