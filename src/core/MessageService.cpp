#include "core/MessageService.h"
#include "core/testing/ScriptedMessages.h"

namespace Msg {

namespace {
Answer FirstButton(Buttons b) {
    switch (b) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    case Buttons::RetryCancel:
        return Answer::Retry;
    }
    return Answer::Ok;
}

// Without a display and without a script nothing can be asked: the box is
// recorded nowhere and the first button is taken, as a non-interactive run would.
class FallbackMessages : public MessageService {
public:
    Answer show(const std::string&, const std::string&, Buttons buttons, Icon) override {
        return FirstButton(buttons);
    }
};

FallbackMessages gFallback;
MessageService* gService = &gFallback;
} // namespace

MessageService& Messages() { return *gService; }

void SetMessageService(MessageService* service) { gService = service ? service : &gFallback; }

Answer Show(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
    return Messages().show(text, title, buttons, icon);
}

Answer ScriptedMessages::show(const std::string& text, const std::string& title, Buttons buttons, Icon icon) {
    shown.push_back({text, title, buttons, icon});
    if (script_.empty()) return FirstButton(buttons);
    const Answer a = script_.front();
    script_.pop_front();
    return a;
}

ScopedScriptedMessages::ScopedScriptedMessages() : previous_(&Messages()) { SetMessageService(this); }

ScopedScriptedMessages::~ScopedScriptedMessages() { SetMessageService(previous_); }

} // namespace Msg
