#include "core/MessageService.h"

namespace Msg {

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

namespace {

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

} // namespace Msg
