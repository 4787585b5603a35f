#pragma once
// For tests, benchmarks and fuzzing only (the library scriptedmessages, never a
// product library): a message service that records every box and answers from
// a script.

#include "core/MessageService.h"

#include <deque>
#include <string>
#include <vector>

namespace Msg {

// A service that records every message and answers from a script; with no
// scripted answer left it gives the first button's answer (OK, Yes or Retry).
class ScriptedMessages : public MessageService {
public:
    struct Shown {
        std::string text;
        std::string title;
        Buttons buttons;
        Icon icon;
    };
    Answer show(const std::string& text, const std::string& title, Buttons buttons, Icon icon) override;
    void answer(Answer a) { script_.push_back(a); }
    std::vector<Shown> shown;

private:
    std::deque<Answer> script_;
};

// Installs a scripted service for the life of the object and puts the old one back.
class ScopedScriptedMessages : public ScriptedMessages {
public:
    ScopedScriptedMessages();
    ~ScopedScriptedMessages() override;
    ScopedScriptedMessages(const ScopedScriptedMessages&) = delete;
    ScopedScriptedMessages& operator=(const ScopedScriptedMessages&) = delete;

private:
    MessageService* previous_;
};

} // namespace Msg
