#pragma once
// Every message box and question of the programs goes through this service, so
// that the logic can show and ask without a display. Texts are UTF-8.

#include <string>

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
// The answer of a box's first button (what a box answered by no one gives).
Answer FirstButton(Buttons buttons);

// Shorthand for the common boxes.
Answer Show(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
            const std::string& title = {});

} // namespace Msg
