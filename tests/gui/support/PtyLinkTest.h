#pragma once
// The base of the form tests that go through the main window's radio commands:
// the simulated radio on a pseudo-terminal, offered as the chosen serial port,
// and the main window's link built on an owner widget.

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/settings/MySetup.h"
#include "mainwindow/MainLink.h"
#include "support/ScriptedMessages.h"
#include "support/TestCommandOwner.h"
#include "platform/QtCommHost.h"
#include "sim/PtyRadio.h"

#include <QObject>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// Whether the language text `id` was among the messages shown.
inline bool Shown(const Msg::ScriptedMessages& msgs, long id) {
    const std::string text = ModFunLang::GetLangText(id);
    return std::any_of(msgs.shown.begin(), msgs.shown.end(), [&](const auto& s) { return s.text == text; });
}

class PtyLinkTest : public QObject {
protected:
    std::unique_ptr<RadioSim::PtyRadio> pty;
    std::unique_ptr<QWidget> owner;
    TestCommandOwner commands; // the owner's save command and (no) grid editors
    std::unique_ptr<MainLink> link;

    // Starts the radio on a new pseudo-terminal, makes it the chosen port and
    // builds the link, with `save` as the main window's save. A pty or port that
    // cannot be had fails the test.
    void StartPtyLink(std::function<bool()> save = [] { return true; }) {
        pty = std::make_unique<RadioSim::PtyRadio>();
        std::string error;
        QVERIFY2(pty->Start(&error), error.c_str());
        qputenv("RADIO_EXTRA_PORTS", QByteArray::fromStdString(pty->SlavePath()));
        const QStringList ports = Platform::AvailablePorts();
        gComPort = static_cast<int16_t>(ports.indexOf(QString::fromStdString(pty->SlavePath())) + 1);
        QVERIFY(gComPort > 0);
        owner = std::make_unique<QWidget>();
        commands.save = std::move(save);
        link = std::make_unique<MainLink>(owner.get(), commands);
    }

    // The link, its owner and the radio gone; the port no longer offered.
    void StopPtyLink() {
        link.reset();
        owner.reset();
        pty.reset();
        qunsetenv("RADIO_EXTRA_PORTS");
    }
};
