#pragma once
// Every message box and question of the programs goes through this service, so
// that the logic can show and ask without a display and tests can script answers.
// Texts are UTF-8.

#include <deque>
#include <string>
#include <vector>

namespace Msg {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer show(const std::string& text, const std::string& title, Buttons buttons, Icon icon) = 0;
};

// The service in use; the programs install the window one at start.
MessageService& Messages();
void SetMessageService(MessageService* service);

// Shorthand for the common boxes.
Answer Show(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
            const std::string& title = {});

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
