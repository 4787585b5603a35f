// What a screen reader reads of the three programming programs: the real
// programs from a copy of the program tree, shown on a private desktop (a
// virtual display, a session bus and the accessibility bus of their own) and
// read from that bus through AT-SPI, as a screen reader reads them. Qt's
// in-process accessibility can look right while the bus shows nothing; here
// only the bus counts.
//
// In English and, after Settings > Language, in Chinese: the tree and each
// grid carry the name a sighted user reads for them; the spare grid, the
// hidden lookup lists and edition B's hidden column are not there; every
// tool-bar button is named after its command (its tool tip unchanged); an
// in-place editor, as it opens, is the focused object, named after its
// column, reached from its grid, until Enter gives the focus back to the grid;
// and the cell an arrow key moves to is the focused object. In edition A's
// dialogs (options, 5-Tone, the port) each list is read by its caption: the
// label it is labelled by, or the name it carries. Each list of those dialogs,
// of the channel editor and of the settings tool offers its chosen item as its
// text, and a new choice reaches the bus as a change of that text. The progress
// window of a read takes the focus as it opens, its bar a progress bar whose
// value follows the read.
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/edition/EditionProfile.h"
#include "core/settings/FileIO.h"
#include "e2e/support/AtSpiReader.h"
#include "e2e/support/E2EProgram.h"
#include "e2e/support/PrivateDesktop.h"
#include "sim/PtyRadio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;
using AtSpi::Node;

namespace {

// Time for what the program shows to reach the bus (ms); a guard, not a measure.
constexpr int kBusMs = 15000;

QString Lang(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

// A caption as it is read aloud: without its access key ("(&N)" or "&").
QString Plain(const QString& caption) {
    static const QRegularExpression keyInBrackets(QStringLiteral("\\(&.\\)"));
    QString t = caption;
    t.remove(keyInBrackets);
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

QString PlainLang(long id) {
    return Plain(Lang(id));
}

// The headers the channel grid shows for columns 1 to 12, as read aloud (a
// two-line header's lines joined by a blank). Edition B keeps column 6 hidden.
QStringList ShownChannelHeaders(bool banks) {
    const QString tone = Lang(1107);
    QStringList headers = {Lang(1101), Lang(1140), Lang(1103), Lang(1104), Lang(1106)};
    if (banks) headers << "Bank";
    headers << Lang(1109) << tone + " " + Lang(1112) << tone + " " + Lang(1113) << Lang(1110) << Lang(1117)
            << QString();
    return headers;
}

} // namespace

class TestA11yBus : public QObject {
    Q_OBJECT

    fs::path work;
    std::unique_ptr<E2E::PrivateDesktop> desktop;
    std::unique_ptr<AtSpi::Reader> reader;
    std::unique_ptr<E2E::Program> program;
    std::string savedAppPath;

    // Runs the event loop (the bus's events come in) until `done` holds.
    static bool WaitFor(const std::function<bool()>& done, int ms = kBusMs) {
        QElapsedTimer t;
        t.start();
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (done()) return true;
            if (t.elapsed() > ms) return false;
            QThread::msleep(20);
        }
    }

    // The object of the first focus event from `from` on for which `match` holds.
    Node WaitFocus(qsizetype from, const std::function<bool(const Node&)>& match) {
        Node found;
        WaitFor([&] {
            for (qsizetype i = from; i < reader->focusEvents.size(); ++i)
                if (match(reader->focusEvents[i].source)) {
                    found = reader->focusEvents[i].source;
                    return true;
                }
            return false;
        });
        return found;
    }

    QStringList FocusLog(qsizetype from) {
        QStringList out;
        for (qsizetype i = from; i < reader->focusEvents.size(); ++i) {
            const Node& n = reader->focusEvents[i].source;
            out << reader->Role(n) + " \"" + reader->Name(n) + "\"";
        }
        return out;
    }

    // The program's main window on the bus.
    Node MainFrame(const QString& programName) {
        Node frame;
        WaitFor([&] {
            for (const Node& app : reader->Applications())
                for (const Node& top : reader->Children(app))
                    if (reader->Name(top).startsWith(programName)) {
                        frame = top;
                        return true;
                    }
            return false;
        });
        return frame;
    }

    Node Named(const QList<Node>& nodes, const QString& name) {
        for (const Node& n : nodes)
            if (reader->Name(n) == name) return n;
        return {};
    }

    // Keys moving the current cell of the channel grid: the cell reached is the
    // focused object, at its place in the grid's table (edition B's hidden
    // column is stepped over and not counted).
    void CheckKeys(const Node& frame, bool banks) {
        const Node table = Named(reader->FindAll(frame, "table"), PlainLang(3009));
        QVERIFY(!table.IsNull());
        const QStringList headers = ShownChannelHeaders(banks);
        struct Move {
            int row, col;
            const char* key;
            int toRow, toColA, toColB; // edition A shows column 6, edition B does not
        };
        // (Each click moves the current cell: a click on the current cell tells of nothing new.)
        const Move moves[] = {{1, 5, "Right", 1, 6, 7}, {2, 7, "Left", 2, 6, 5}, {1, 8, "Down", 2, 8, 8}};
        // The table's column of a grid column.
        auto shown = [banks](int col) { return banks || col < 6 ? col - 1 : col - 2; };
        for (const Move& m : moves) {
            const int toCol = banks ? m.toColA : m.toColB;
            const QString what = QString("%1 from %2,%3").arg(m.key).arg(m.row).arg(m.col);
            // The cell clicked is the focused object first.
            const Node clicked = reader->CellAt(table, m.row - 1, shown(m.col));
            qsizetype from = reader->focusEvents.size();
            QVERIFY(program->ClickCell(0, m.row, m.col));
            QVERIFY2(!WaitFocus(from, [&](const Node& n) { return n == clicked; }).IsNull(),
                     qPrintable(what + ": the click's focus went to " + FocusLog(from).join(", ")));
            const int shownCol = shown(toCol);
            const Node expected = reader->CellAt(table, m.toRow - 1, shownCol);
            QVERIFY(!expected.IsNull());
            from = reader->focusEvents.size();
            QVERIFY(program->Key(m.key));
            const Node reached = WaitFocus(from, [&](const Node& n) { return n == expected; });
            QVERIFY2(!reached.IsNull(), qPrintable(what + ": focus went to " + FocusLog(from).join(", ")));
            QCOMPARE(reader->Name(reached), QString::fromStdString(program->Cell(0, m.toRow, toCol)));
            QCOMPARE(reader->Name(reader->ColumnHeader(table, shownCol)), headers[shownCol]);
            QVERIFY(reader->Has(reached, AtSpi::Focused));
        }
    }

    // Starts the program on the private desktop, in English; its main window on
    // the bus (titled after the program, or `title`).
    Node StartProgram(const QString& name, const QString& title = {},
                      std::vector<std::string> extraPorts = {}) {
        program = std::make_unique<E2E::Program>();
        std::vector<std::string> env = desktop->Env();
        env.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
        env.push_back("LC_ALL=en_US.UTF-8");
        const E2E::ProgramOptions o =
            E2E::OnDisplay(work.string(), name.toStdString(), std::move(env), std::move(extraPorts));
        std::string error;
        if (!program->Start(o, &error)) {
            QTest::qFail(error.c_str(), __FILE__, __LINE__);
            return {};
        }
        if (!program->WaitMainShown()) {
            QTest::qFail(program->Log().c_str(), __FILE__, __LINE__);
            return {};
        }
        gAppPath = program->ProgramDir();
        const Node frame = MainFrame(title.isEmpty() ? name : title);
        if (frame.IsNull()) {
            QStringList tops;
            for (const Node& app : reader->Applications())
                for (const Node& top : reader->Children(app))
                    tops << reader->Role(top) + " \"" + reader->Name(top) + "\"";
            QTest::qFail(
                qPrintable("the main window is not on the accessibility bus; there: " + tops.join(", ")),
                __FILE__, __LINE__);
        }
        return frame;
    }

    // The program's open dialog with this title, on the bus.
    Node Dialog(const Node& frame, const QString& title) {
        Node dialog;
        WaitFor([&] {
            for (const Node& top : reader->Children(reader->Parent(frame)))
                if (reader->Role(top) == "dialog" && reader->Name(top) == title &&
                    reader->Has(top, AtSpi::Showing)) {
                    dialog = top;
                    return true;
                }
            return false;
        });
        return dialog;
    }

    // What a screen reader says as the caption of each list the dialog shows: the
    // name of what the list is labelled by, else (a list without a label of its
    // own) its own name, marked "named: ". A list read by nothing but its value
    // (no label, its name its chosen item) fails.
    QStringList ListCaptions(const Node& dialog, const QStringList& ownNames) {
        QStringList out;
        for (const Node& list : reader->FindAll(dialog, "combo box")) {
            if (!reader->Has(list, AtSpi::Showing)) continue;
            QStringList labels;
            for (const Node& label : reader->LabelledBy(list))
                if (!reader->Name(label).isEmpty()) labels << reader->Name(label);
            const QString name = reader->Name(list);
            if (!labels.isEmpty())
                out << labels.first();
            else if (ownNames.contains(name))
                out << "named: " + name;
            else
                out << "only its value: \"" + name + "\"";
        }
        return out;
    }

    // The items of a list of the program, by its object name.
    QStringList Items(const char* listName) {
        QStringList out;
        for (const std::string& entry : E2E::SplitBar(program->Call(std::string("items ") + listName).text))
            out << QString::fromStdString(entry).section('=', 0, 0);
        return out;
    }

    // An item of the list other than its chosen one (its next, or its first).
    QString OtherItem(const char* listName) {
        const QStringList items = Items(listName);
        const QString chosen = QString::fromStdString(program->Text(listName)).section('|', 1);
        const qsizetype at = items.indexOf(chosen);
        return items.value(at + 1 < items.size() ? at + 1 : 0);
    }

    // The caption a screen reader says for the list: what it is labelled by, else its name.
    QString CaptionOf(const Node& list) {
        for (const Node& label : reader->LabelledBy(list))
            if (!reader->Name(label).isEmpty()) return reader->Name(label);
        return reader->Name(list);
    }

    // Each list the window shows offers, as its text on the bus, the item the
    // program shows chosen in the list of that caption.
    void CheckListTexts(const Node& window, const QString& where) {
        QMultiHash<QString, QString> chosen; // caption -> chosen item, as the program shows them
        const E2E::Reply lists = program->Call("lists");
        QVERIFY(lists.ok);
        for (const std::string& entry : E2E::SplitBar(lists.text)) {
            const QString e = QString::fromStdString(entry);
            chosen.insert(e.section('=', 0, 0), e.section('=', 1));
        }
        int shown = 0;
        for (const Node& list : reader->FindAll(window, "combo box")) {
            if (!reader->Has(list, AtSpi::Showing)) continue;
            ++shown;
            const QString caption = CaptionOf(list);
            QVERIFY2(reader->Interfaces(list).contains("org.a11y.atspi.Text"),
                     qPrintable(where + ": \"" + caption + "\" offers no text"));
            const QString text = reader->Text(list);
            QVERIFY2(chosen.values(caption).contains(text),
                     qPrintable(where + ": \"" + caption + "\" reads \"" + text +
                                "\"; chosen: " + QStringList(chosen.values(caption)).join(", ")));
        }
        QVERIFY2(
            shown > 0 && shown == chosen.size(),
            qPrintable(where + QString(": %1 lists on the bus, %2 shown").arg(shown).arg(chosen.size())));
    }

    // Chooses the item in the list (by its object name) as a person does: the
    // list of that caption reads it as its text, and told of it as inserted text.
    void ChooseAndRead(const Node& window, const char* listName, const QString& caption,
                       const QString& item) {
        const Node list = reader->Find(window, [&](const Node& n) {
            return reader->Role(n) == "combo box" && reader->Has(n, AtSpi::Showing) &&
                   CaptionOf(n) == caption;
        });
        QVERIFY2(!list.IsNull(), qPrintable("no list \"" + caption + "\" on the bus"));
        QVERIFY(reader->Text(list) != item);
        const qsizetype from = reader->textEvents.size();
        QVERIFY(program->Choose(listName, item.toStdString()));
        QVERIFY2(WaitFor([&] { return reader->Text(list) == item; }),
                 qPrintable(caption + " reads \"" + reader->Text(list) + "\", not \"" + item + "\""));
        QVERIFY2(WaitFor([&] {
                     for (qsizetype i = from; i < reader->textEvents.size(); ++i) {
                         const AtSpi::TextEvent& e = reader->textEvents[i];
                         if (e.source == list && e.kind.startsWith("insert") && e.text == item) return true;
                     }
                     return false;
                 }),
                 qPrintable(caption + ": no text inserted \"" + item + "\""));
        QCOMPARE(CaptionOf(list), caption);
    }

    // Opens a dialog from its menu item, hands it on the bus to `check`, closes it with Cancel.
    void WithDialog(const Node& frame, const char* menu, const char* item, const char* form,
                    const QString& title, const std::function<void(const Node&)>& check) {
        QVERIFY(program->Menu(menu, item));
        QVERIFY(program->WaitModal(form));
        const Node dialog = Dialog(frame, title);
        QVERIFY2(!dialog.IsNull(), qPrintable(QString(form) + " is not on the bus as \"" + title + "\""));
        check(dialog);
        QVERIFY(program->Click("CommandCancel"));
        QVERIFY(program->WaitNoModal());
    }

    void SwitchLanguage(const QString& item) {
        QVERIFY(program->Menu("MnuSet", "MnuSetLanguage"));
        QVERIFY(program->WaitModal("FrmLanguage"));
        QVERIFY(program->Choose("Combo1", item.toStdString()));
        QVERIFY(program->WaitUntil(
            [&] { return program->Text("Combo1").ends_with("|" + item.toStdString()); }, 5000));
        QVERIFY(program->Click("CommandOK"));
        QVERIFY(program->WaitNoModal());
    }

    // Names of the tree, the grids and the tool-bar buttons; what is never
    // shown is not there.
    void CheckNames(const Node& frame, bool banks) {
        const QList<Node> trees = reader->FindAll(frame, "tree");
        QCOMPARE(trees.size(), 1);
        // Named after the caption at its head (its first item).
        Node head;
        for (const Node& item : reader->Children(trees[0]))
            if (head.IsNull() && reader->Role(item) == "tree item") head = item;
        QVERIFY(!reader->Name(head).isEmpty());
        QCOMPARE(reader->Name(trees[0]), reader->Name(head));

        // The channel list, FM radio and AM air band grids; no spare grid.
        const QList<Node> tables = reader->FindAll(frame, "table");
        QStringList names;
        for (const Node& t : tables)
            names << reader->Name(t);
        QCOMPARE(names, (QStringList{PlainLang(3009), PlainLang(1022), PlainLang(3400)}));
        QVERIFY(reader->Has(tables[0], AtSpi::Showing));
        QVERIFY(!reader->Has(tables[1], AtSpi::Showing));

        // The hidden lookup lists are not there (the grid editors, closed, neither).
        QCOMPARE(reader->FindAll(frame, "combo box").size(), 0);

        // The channel grid: the columns it shows and no other, in its table
        // interface and in its children (a row of headers, the corner first).
        const Node channels = tables[0];
        const QStringList headers = ShownChannelHeaders(banks);
        QCOMPARE(reader->TableColumns(channels), int(headers.size()));
        QCOMPARE(reader->TableRows(channels), 206);
        QStringList shown;
        for (int c = 0; c < headers.size(); ++c)
            shown << reader->Name(reader->ColumnHeader(channels, c));
        QCOMPARE(shown, headers);
        QCOMPARE(reader->ChildCount(channels), 207 * int(headers.size() + 1));
        QStringList headerRow;
        for (int i = 1; i <= headers.size(); ++i)
            headerRow << reader->Name(reader->ChildAt(channels, i));
        QCOMPARE(headerRow, headers);
        QCOMPARE(reader->Name(reader->ChildAt(channels, 0)), Lang(3006));
        // Row 1 of channel 1: its label, then its receive frequency.
        const int width = int(headers.size()) + 1;
        QCOMPARE(reader->Name(reader->ChildAt(channels, width)), QString("0"));
        QCOMPARE(reader->Name(reader->CellAt(channels, 0, 0)),
                 reader->Name(reader->ChildAt(channels, width + 1)));
        QVERIFY(!reader->Name(reader->CellAt(channels, 0, 0)).isEmpty());

        // The tool bar: each button named after its command, its tool tip as it was.
        const QList<Node> bars = reader->FindAll(frame, "tool bar");
        QCOMPARE(bars.size(), 1);
        QCOMPARE(reader->Name(bars[0]), PlainLang(1026)); // named after its menu item
        QStringList buttons, tips;
        for (const Node& b : reader->FindAll(bars[0], "push button")) {
            buttons << reader->Name(b);
            tips << reader->Description(b);
        }
        QCOMPARE(buttons, (QStringList{PlainLang(1001), PlainLang(1002), PlainLang(1003), PlainLang(1041),
                                       PlainLang(1031), PlainLang(1042), PlainLang(1052)}));
        QCOMPARE(tips, (QStringList{PlainLang(1001), PlainLang(1002), PlainLang(1003), PlainLang(1041),
                                    QString(), PlainLang(1042), PlainLang(1052)}));
    }

    // An in-place editor as it opens: the focused object, named after its
    // column, a child of its grid's cell area, which is a child of the grid.
    // Enter gives the focus back to the grid (or moves a receiver editor down).
    void CheckEditor(const Node& frame, int grid, int row, int col, const QString& role,
                     const QString& header, const QString& gridName) {
        const QString what = QString("grid %1 cell %2,%3").arg(grid).arg(row).arg(col);
        const Node table = Named(reader->FindAll(frame, "table"), gridName);
        QVERIFY2(!table.IsNull(), qPrintable(what));
        qsizetype from = reader->focusEvents.size();
        if (grid == 0)
            QVERIFY(program->DoubleClickCell(grid, row, col));
        else
            QVERIFY(program->ClickCell(grid, row, col));
        const Node editor = WaitFocus(from, [&](const Node& n) { return reader->Role(n) == role; });
        QVERIFY2(!editor.IsNull(), qPrintable(what + ": no focus event of a " + role + "; focus went to " +
                                              FocusLog(from).join(", ")));
        QCOMPARE(reader->Name(editor), header);
        QVERIFY(reader->Has(editor, AtSpi::Focused));
        QVERIFY(reader->Has(editor, AtSpi::Showing));
        // Reached from its grid: its parent is the grid's cell area, listed by the grid.
        const Node area = reader->Parent(editor);
        QCOMPARE(reader->Parent(area), table);
        QVERIFY(reader->IndexInParent(area) >= 0);
        QCOMPARE(reader->ChildAt(table, reader->IndexInParent(area)), area);
        QCOMPARE(reader->ChildAt(area, reader->IndexInParent(editor)), editor);
        // Nothing took the focus from it meanwhile.
        QCoreApplication::processEvents();
        QCOMPARE(reader->LastFocus(), editor);

        from = reader->focusEvents.size();
        QVERIFY(program->Key("Return"));
        if (grid == 0) {
            // Stored and closed: the grid, or its current cell, has the focus.
            const Node back =
                WaitFocus(from, [&](const Node& n) { return n == table || reader->Parent(n) == table; });
            QVERIFY2(!back.IsNull(), qPrintable(what + ": focus went to " + FocusLog(from).join(", ")));
            QVERIFY(!reader->Has(editor, AtSpi::Focused));
        } else {
            // The receiver editor moves down a row, keeping the focus: it is told
            // of again, described by its new row.
            const Node moved = WaitFocus(from, [&](const Node& n) { return n == editor; });
            QVERIFY2(!moved.IsNull(), qPrintable(what + ": focus went to " + FocusLog(from).join(", ")));
            QCOMPARE(reader->Description(editor), header + " " + QString::number(row));
            QVERIFY(reader->Has(editor, AtSpi::Focused));
        }
    }

private slots:
    void initTestCase() {
        char tmpl[] = "/tmp/radio-a11y-XXXXXX";
        QVERIFY(::mkdtemp(tmpl));
        work = tmpl;
        savedAppPath = gAppPath;
        desktop = std::make_unique<E2E::PrivateDesktop>();
        std::string error;
        QVERIFY2(desktop->Start(work.string(), &error), error.c_str());
        reader = std::make_unique<AtSpi::Reader>();
        QString why;
        QVERIFY2(reader->Connect(QString::fromStdString(desktop->SessionBus()), &why), qPrintable(why));
    }

    void cleanup() {
        if (program && QTest::currentTestFailed()) {
            program->Screenshot((work / "failure.png").string());
            qWarning("---- program output\n%s", program->Log().c_str());
        }
        program.reset();
        gAppPath = savedAppPath;
        ModFunLang::SetLanguage(1);
    }

    void cleanupTestCase() {
        reader.reset();
        if (desktop) desktop->Stop();
        std::error_code ec;
        fs::remove_all(work, ec);
    }

    void namesAndFocusOnTheBus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("banks");
        for (const TEditionProfile* p : Edition::AllProfiles()) {
            const QString name = QString::fromUtf8(p->ProgramName.data(), qsizetype(p->ProgramName.size()));
            QTest::newRow(qPrintable(name)) << name << p->HasBanks;
        }
    }

    void namesAndFocusOnTheBus() {
        QFETCH(QString, name);
        QFETCH(bool, banks);
        const Node frame = StartProgram(name);
        if (QTest::currentTestFailed()) return;

        for (const int language : {1, 2}) {
            if (language == 2) {
                ModFunLang::SetLanguage(1);
                const QString chinese = Lang(1502);
                SwitchLanguage(chinese);
                if (QTest::currentTestFailed()) return;
            }
            ModFunLang::SetLanguage(static_cast<int16_t>(language));
            const QString lang = language == 1 ? "English" : "Chinese";
            CheckNames(frame, banks);
            if (QTest::currentTestFailed()) return qWarning("in %s", qPrintable(lang));

            struct Editor {
                int grid, row, col;
                const char* role;
                QString header;
            };
            const QString tone = Lang(1107);
            const Editor editors[] = {
                {0, 1, 1, "text", Lang(1101)},      {0, 2, 3, "text", Lang(1103)},
                {0, 1, 7, "combo box", Lang(1109)}, {0, 1, 8, "combo box", tone + " " + Lang(1112)},
                {2, 3, 1, "text", Lang(1101)},
            };
            for (const Editor& e : editors) {
                QVERIFY(program->TreeNode(e.grid == 0 ? "CH" : "Radio"));
                const QString gridName = PlainLang(e.grid == 0 ? 3009 : 1022);
                QVERIFY(WaitFor([&] {
                    const Node t = Named(reader->FindAll(frame, "table"), gridName);
                    return !t.IsNull() && reader->Has(t, AtSpi::Showing);
                }));
                CheckEditor(frame, e.grid, e.row, e.col, e.role, e.header, gridName);
                if (QTest::currentTestFailed()) return qWarning("in %s", qPrintable(lang));
            }
            QVERIFY(program->TreeNode("CH"));
            CheckKeys(frame, banks);
            if (QTest::currentTestFailed()) return qWarning("in %s", qPrintable(lang));
        }
    }

    // Dialogs as a screen reader reads them, in English and Chinese: each list
    // by its caption label (the labelled-by relation), a list without a label of
    // its own and a table by the name they carry; none by its value alone.
    void dialogFieldsOnTheBus() {
        const QString name = "VRN5270ZUD_USA";
        const Node frame = StartProgram(name);
        if (QTest::currentTestFailed()) return;
        using ModFunLang::GetOptionText;
        auto option = [](long id) { return Plain(QString::fromStdString(GetOptionText(id))); };
        for (const int language : {1, 2}) {
            if (language == 2) {
                ModFunLang::SetLanguage(1);
                SwitchLanguage(Lang(1502));
                if (QTest::currentTestFailed()) return;
            }
            ModFunLang::SetLanguage(static_cast<int16_t>(language));
            const QString lang = language == 1 ? "English" : "Chinese";

            // Options: every list labelled by its caption.
            WithDialog(frame, "mnuEdit", "MnuViewSetMode", "FrmOption", Lang(1701), [&](const Node& d) {
                QStringList captions;
                for (int i = 0; i <= 17; ++i)
                    captions << Lang(1702 + i);
                for (int i = 19; i <= 28; ++i)
                    captions << Lang(1701 + i);
                captions << "PF1" << Lang(8140) << Lang(8141);
                const QStringList read = ListCaptions(d, {});
                QVERIFY(read.size() >= 25);
                for (const QString& caption : read)
                    QVERIFY2(captions.contains(caption), qPrintable(lang + ": " + read.join(" | ")));
                QVERIFY(read.contains(Lang(1702)));
                QStringList distinct = read;
                QCOMPARE(distinct.removeDuplicates(), 0); // each list its own caption
                CheckListTexts(d, lang + " options");
                if (QTest::currentTestFailed()) return;
                ChooseAndRead(d, "Combo1_1", Lang(1703), OtherItem("Combo1_1"));
            });
            if (QTest::currentTestFailed()) return qWarning("in %s", qPrintable(lang));

            // 5-Tone: its lists by their labels; the standard and period lists under
            // each PTT-ID code by their frame and what they hold; the code table by its name.
            WithDialog(frame, "mnuEdit", "MnuView5Tone", "Frm5Tone", option(60052), [&](const Node& d) {
                QStringList named;
                for (long frameTitle : {60302L, 60303L})
                    for (long what : {60061L, 60080L})
                        named << option(frameTitle) + " " + option(what);
                const QStringList read = ListCaptions(d, named);
                for (const QString& caption : read)
                    QVERIFY2(!caption.startsWith("only its value"),
                             qPrintable(lang + ": " + read.join(" | ")));
                for (const QString& n : named)
                    QVERIFY2(read.contains("named: " + n), qPrintable(lang + ": " + read.join(" | ")));
                QVERIFY(read.contains(Lang(3004))); // the standard, by its label
                QVERIFY(!Named(reader->FindAll(d, "table"), option(60052) + " " + option(60079)).IsNull());
                CheckListTexts(d, lang + " 5-Tone");
            });
            if (QTest::currentTestFailed()) return qWarning("in %s", qPrintable(lang));

            // The channel editor of channel 1 (its ">>" cell), decoding a CTCSS
            // tone: its tone list, named after its caption, reads the tone chosen.
            QVERIFY(program->DoubleClickCell(0, 1, 11)); // the ">>" column
            QVERIFY(program->WaitModal("FrmCHEdit"));
            const Node editor = Dialog(frame, QString::fromStdString(program->Modal().title));
            QVERIFY(!editor.IsNull());
            const QStringList types = Items("Combo1_5");
            QVERIFY(types.size() > 1);
            QVERIFY(program->Choose("Combo1_5", types[1].toStdString()));
            QVERIFY(program->WaitUntil([&] { return program->Text("Combo3_0") != "\x01none"; }, 5000));
            CheckListTexts(editor, lang + " channel editor");
            if (QTest::currentTestFailed()) return qWarning("in %s", qPrintable(lang));
            ChooseAndRead(editor, "Combo3_0",
                          Plain(QString::fromStdString(program->Text("Label2_5"))) + " CTCSS",
                          OtherItem("Combo3_0"));
            if (QTest::currentTestFailed()) return qWarning("in %s", qPrintable(lang));
            QVERIFY(program->Click("CommandCancel"));
            QVERIFY(program->WaitNoModal());

            // The port dialog: its list by its caption.
            WithDialog(frame, "MnuSet", "MnuSetCom", "FrmComSet", Lang(1401),
                       [&](const Node& d) { QCOMPARE(ListCaptions(d, {}), QStringList{Lang(1402)}); });
            if (QTest::currentTestFailed()) return qWarning("in %s", qPrintable(lang));
        }
    }

    // The settings tool's lists read their chosen items: the model, the band
    // (chosen anew as a person does) and the port.
    void settingsToolListsOnTheBus() {
        const Node frame = StartProgram("VRN761_D_SetO", "Form1");
        if (QTest::currentTestFailed()) return;
        CheckListTexts(frame, "settings tool");
        if (QTest::currentTestFailed()) return;
        ChooseAndRead(frame, "Combo1_1", Plain(QString::fromStdString(program->Text("Label1_1"))),
                      OtherItem("Combo1_1"));
    }

    // While a read runs, its progress window has the focus: a screen reader
    // says the window's title and its bar, a progress bar labelled by the
    // percentage's title, from 0 to 100, whose value grows with the read.
    void progressWindowOnTheBus() {
        RadioSim::PtyRadio radio;
        std::string error;
        QVERIFY2(radio.Start(&error), error.c_str());
        radio.SetPacing(true); // as fast as the line, so that the window stays a while
        const Node frame = StartProgram("VRN5270ZUD_USA", {}, {radio.SlavePath()});
        if (QTest::currentTestFailed()) return;
        ModMain::InitMsgText();
        auto en = [](const ModMain::LangTable& t) { return QString::fromStdString(t[1]); };

        // Settings > Com Port: the simulated radio.
        const std::string problem = E2E::ChooseRadioPort(*program, radio.SlavePath());
        QVERIFY2(problem.empty(), problem.c_str());

        // Program > Read from Radio, confirmed.
        QVERIFY(program->Menu("mnuPro", "mnuProRead"));
        QVERIFY(program->WaitModal("QMessageBox"));
        const qsizetype from = reader->focusEvents.size();
        QVERIFY(program->Box("Ok"));
        const Node window = Dialog(frame, en(ModMain::gStrCommTitle[1]));
        QVERIFY2(!window.IsNull(), "no progress window on the bus");
        const QList<Node> bars = reader->FindAll(window, "progress bar");
        QCOMPARE(bars.size(), 1);
        const Node bar = bars[0];
        // It took the focus as it opened, and is labelled by the percentage's title.
        QVERIFY2(!WaitFocus(from, [&](const Node& n) { return n == bar; }).IsNull(),
                 qPrintable("focus went to " + FocusLog(from).join(", ")));
        QVERIFY(reader->Has(bar, AtSpi::Focused));
        QStringList labels;
        for (const Node& label : reader->LabelledBy(bar))
            labels << reader->Name(label);
        QCOMPARE(labels, QStringList{en(ModMain::gStrProgress)});
        QVERIFY(reader->Interfaces(bar).contains("org.a11y.atspi.Value"));
        QCOMPARE(reader->MinimumValue(bar), 0.0);
        QCOMPARE(reader->MaximumValue(bar), 100.0);
        // The value follows the read, as the percentage shows it.
        const double first = reader->Value(bar);
        QVERIFY(first >= 0 && first < 100);
        QVERIFY2(WaitFor([&] { return reader->Value(bar) > first; }, 60000),
                 qPrintable(QString("the value stays at %1").arg(first)));
        const double later = reader->Value(bar);
        const QString percent = QString::fromStdString(program->Text("Label2"));
        QVERIFY2(percent.endsWith('%') && percent.chopped(1).toInt() >= int(later),
                 qPrintable(percent + " shown, " + QString::number(later) + " read"));

        // The read ends with its message.
        QVERIFY(program->WaitModal("QMessageBox", 120000));
        QVERIFY(program->Box("Ok"));
        QVERIFY(program->WaitNoModal());
        radio.Stop();
    }

    // Edition B's batch editor by keyboard, as a screen reader follows it: Tab
    // from the first field round to it again reaches only what is shown, each
    // field by its caption (the custom CTCSS box too), each option button with
    // its group; the scrambler list, which the window never shows, neither
    // takes the focus nor is shown on the bus.
    void batchEditorByKeyboardOnTheBus() {
        const Node frame = StartProgram("VRN761_D");
        if (QTest::currentTestFailed()) return;
        QVERIFY(program->Menu("mnuEdit", "MnuCHBatch"));
        QVERIFY(program->WaitModal("FrmCHBatch"));
        const Node dialog = Dialog(frame, Lang(4000));
        QVERIFY(!dialog.IsNull());
        QVERIFY(WaitFor([&] { return !reader->LastFocus().IsNull(); }));
        const Node first = reader->LastFocus();

        QStringList heard; // role and name (or caption) of each object Tab reaches
        for (int n = 0; n < 60; ++n) {
            const qsizetype from = reader->focusEvents.size();
            QVERIFY(program->Key("Tab"));
            const Node reached = WaitFocus(from, [](const Node&) { return true; });
            QVERIFY2(!reached.IsNull(), qPrintable(heard.join(", ")));
            if (reached == first) break;
            QVERIFY2(reader->Has(reached, AtSpi::Showing), qPrintable(reader->Name(reached)));
            QString said = reader->Name(reached);
            for (const Node& label : reader->LabelledBy(reached))
                said = reader->Name(label);
            heard << reader->Role(reached) + " \"" + said + "\"";
        }
        QVERIFY2(heard.size() > 20 && heard.size() < 60, qPrintable(heard.join(", ")));
        const QString all = heard.join(", ");
        QVERIFY2(heard.contains("text \"" + PlainLang(4030) + "\""), qPrintable(all)); // the custom CTCSS
        QVERIFY2(heard.contains("radio button \"" + PlainLang(4010) + " " + PlainLang(4040) + "\""),
                 qPrintable(all));
        for (const QString& h : heard)
            QVERIFY2(!h.startsWith("radio button \"" + PlainLang(4040)) && !h.contains(PlainLang(4023)),
                     qPrintable(all)); // no bare "Increase", no scrambler
        QVERIFY(!ListCaptions(dialog, {}).contains(PlainLang(4023)));
        QVERIFY(program->Click("CommandClose"));
        QVERIFY(program->WaitNoModal());
    }
};

QTEST_GUILESS_MAIN(TestA11yBus)
#include "tst_a11ybus.moc"
