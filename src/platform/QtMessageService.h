#pragma once
// Message boxes of the window programs.

#include "core/MessageService.h"

class QWidget;

namespace Platform {

class QtMessageService : public Msg::MessageService {
public:
    Msg::Answer show(const std::string& text, const std::string& title, Msg::Buttons buttons,
                     Msg::Icon icon) override;
    // The window the boxes are centred on; the active window when none is set.
    void setParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_ = nullptr;
};

} // namespace Platform
