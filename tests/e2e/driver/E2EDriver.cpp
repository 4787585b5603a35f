// The end-to-end driver: a small library loaded into the real program with
// LD_PRELOAD. When E2E_DRIVER_FD names an open socket, it answers commands on it
// from a thread of its own and carries them out on the program's window thread
// as a person would: clicks on menus, buttons, grid cells and list items, keys
// on the focused widget. It reads what the windows show (message box texts,
// grid cells, captions) and can save a picture of the main window.
//
// One command a line, one reply a line: "ok <text>" or "err <text>" (newlines
// and backslashes in texts escaped as \n and \\). Commands that may open a modal
// window (clicks, keys, menu items) are posted and answered at once: the caller
// then looks for what happened. Queries wait for the window thread, which runs
// them from whatever event loop it is in (a message box's own loop too).
//
// With E2E_SKIP_SPLASH set, the splash window is clicked away as soon as it has
// been painted (a person who does not wait for its two seconds). With
// E2E_QUIT_AFTER_MAIN set, the program ends at once after the main window's
// first paint (a profile of the start up to there).
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

int gFd = -1;
std::atomic<long long> gSplashPaintedNs{0};
std::atomic<long long> gMainPaintedNs{0};

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString Escape(const QString& s) {
    QString out;
    for (QChar c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// The main window of a programming program, or the settings tool's one window.
bool IsMainName(const QString& name) {
    return name == "frmMain" || name == "FrmMain";
}

// Watches the whole program: when the splash and the main window are first painted.
class Watcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const QString name = watched->objectName();
        if (name == "frmSplash" && gSplashPaintedNs == 0) {
            gSplashPaintedNs = NowNs();
            if (qEnvironmentVariableIsSet("E2E_SKIP_SPLASH")) {
                QPointer<QWidget> splash = static_cast<QWidget*>(watched);
                QTimer::singleShot(0, [splash] {
                    if (!splash) return;
                    if (auto* logo = splash->findChild<QLabel*>("picLogo"))
                        QTest::mouseClick(logo, Qt::LeftButton, {}, logo->rect().center());
                });
            }
        } else if (IsMainName(name) && gMainPaintedNs == 0) {
            gMainPaintedNs = NowNs();
            // A profile of the start ends here.
            if (qEnvironmentVariableIsSet("E2E_QUIT_AFTER_MAIN"))
                QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }
};

QWidget* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (IsMainName(w->objectName())) return w;
    return nullptr;
}

// A visible widget by object name: in the open popup, the modal window, the main
// window, then any window.
QWidget* FindWidget(const QString& name) {
    std::vector<QWidget*> roots;
    if (QWidget* p = QApplication::activePopupWidget()) roots.push_back(p);
    if (QWidget* m = QApplication::activeModalWidget()) roots.push_back(m);
    if (QWidget* w = MainWindow()) roots.push_back(w);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) roots.push_back(w);
    for (QWidget* root : roots) {
        if (root->objectName() == name) return root;
        for (QWidget* w : root->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
    }
    return nullptr;
}

QAction* FindAction(const QString& name) {
    QWidget* w = MainWindow();
    return w ? w->findChild<QAction*>(name) : nullptr;
}

// Grid `index` of the main window (a table view over its model).
QTableView* Grid(int index) {
    QWidget* w = MainWindow();
    QTableView* g = w ? w->findChild<QTableView*>(QStringLiteral("MSFlexGrid1_%1").arg(index)) : nullptr;
    return g && g->model() ? g : nullptr;
}

// The text of data cell (row, col) of a grid, both from 1, as its model gives it.
QString CellText(const QTableView* g, int row, int col) {
    return g->model()->index(row - 1, col - 1).data(Qt::DisplayRole).toString();
}

// Whether (row, col), both from 1, is a data cell of the grid.
bool IsCell(const QTableView* g, int row, int col) {
    return row >= 1 && col >= 1 && row <= g->model()->rowCount() && col <= g->model()->columnCount();
}

QString Describe(QWidget* w) {
    if (!w) return {};
    QString text;
    if (auto* box = qobject_cast<QMessageBox*>(w)) text = box->text();
    // Each window gets a number when first seen: a second box of the same text (even
    // at the same address) is another window.
    static int next = 0;
    if (!w->property("e2eId").isValid()) w->setProperty("e2eId", ++next);
    return w->property("e2eId").toString() + "|" + QString::fromLatin1(w->metaObject()->className()) + "|" +
           w->objectName() + "|" + w->windowTitle() + "|" + text;
}

QString TextOf(const QString& name) {
    if (QAction* a = FindAction(name)) return a->text();
    if (QWidget* w = MainWindow())
        if (auto* m = w->findChild<QMenu*>(name)) return m->title();
    QWidget* w = FindWidget(name);
    if (!w) return QStringLiteral("\x01none");
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return QString::number(c->currentIndex()) + "|" + c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* t = qobject_cast<QTreeWidget*>(w)) {
        QStringList items;
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            items << (*it)->text(0);
        return items.join("|");
    }
    return w->windowTitle();
}

// Key "Return", "Down", "Ctrl+S" ...
bool ParseKey(const QString& spec, Qt::Key& key, Qt::KeyboardModifiers& mods) {
    const QKeySequence seq = QKeySequence::fromString(spec, QKeySequence::PortableText);
    if (seq.isEmpty()) return false;
    const QKeyCombination k = seq[0];
    key = k.key();
    mods = k.keyboardModifiers();
    return key != Qt::Key_unknown;
}

// Where the keyboard goes: the open popup, else the focused widget of the active window.
QWidget* KeyTarget() {
    if (QWidget* p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
    if (QWidget* f = QApplication::focusWidget()) return f;
    QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : MainWindow();
    if (window && window->focusWidget()) return window->focusWidget();
    return window;
}

// A click on a window that is not the active one makes it active first, as the
// window system does for a person's click.
void Click(QWidget* w, QPoint p, bool twice = false) {
    QWidget* window = w->window();
    if (!QApplication::activePopupWidget() && QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    if (twice) {
        QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }
}

// ---- the command thread

bool WriteLine(const QString& line) {
    const QByteArray bytes = (line + "\n").toUtf8();
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(gFd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

bool ReadLine(std::string& line) {
    static std::string buffer;
    for (;;) {
        const auto nl = buffer.find('\n');
        if (nl != std::string::npos) {
            line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return true;
        }
        char chunk[512];
        const ssize_t n = ::read(gFd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
}

// Runs f on the window thread and waits for its result.
QString Sync(const std::function<QString()>& f) {
    QString result;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
}

// Posts f to the window thread (it may open a modal window and not come back soon).
void Async(std::function<void()> f) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

const QString kNone = QStringLiteral("\x01none");

// Waits up to ms for f to give a text other than kNone.
QString Poll(const std::function<QString()>& f, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const QString r = Sync(f);
        if (r != kNone || std::chrono::steady_clock::now() > until) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

QString Ok(const QString& text = {}) {
    return "ok " + Escape(text);
}
QString Err(const QString& text) {
    return "err " + Escape(text);
}

// Clicks a menu of the menu bar, waits for it to open, then clicks its item.
QString RunMenu(const QString& menuName, const QString& actionName) {
    const QString opened = Sync([&]() -> QString {
        QWidget* main = MainWindow();
        auto* bar = main ? main->findChild<QMenuBar*>() : nullptr;
        auto* menu = main ? main->findChild<QMenu*>(menuName) : nullptr;
        if (!bar || !menu) return "no menu " + menuName;
        QAction* item = menu->findChild<QAction*>(actionName);
        if (!item) item = FindAction(actionName);
        if (!item || !menu->actions().contains(item)) return "no item " + actionName;
        if (!item->isVisible() || !item->isEnabled()) return "item not available " + actionName;
        const QRect r = bar->actionGeometry(menu->menuAction());
        if (r.isEmpty()) return "menu not on the bar " + menuName;
        Click(bar, r.center());
        return {};
    });
    if (!opened.isEmpty()) return Err(opened);
    const QString shown = Poll(
        [&]() -> QString {
            QWidget* main = MainWindow();
            auto* menu = main ? main->findChild<QMenu*>(menuName) : nullptr;
            return menu && menu->isVisible() ? QString() : kNone;
        },
        5000);
    if (shown == kNone) return Err("menu did not open: " + menuName);
    Async([menuName, actionName] {
        QWidget* main = MainWindow();
        auto* menu = main ? main->findChild<QMenu*>(menuName) : nullptr;
        QAction* item = FindAction(actionName);
        if (!menu || !item) return;
        const QPoint p = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, p);
        Click(menu, p);
    });
    return Ok();
}

// Clicks the combo box, waits for its list, then clicks the item with the text.
QString RunChoose(const QString& name, const QString& itemText) {
    const QString opened = Sync([&]() -> QString {
        auto* combo = qobject_cast<QComboBox*>(FindWidget(name));
        if (!combo) return "no list " + name;
        if (combo->findText(itemText) < 0) return "no item " + itemText + " in " + name;
        Click(combo, combo->rect().center());
        return {};
    });
    if (!opened.isEmpty()) return Err(opened);
    const QString shown = Poll(
        [&]() -> QString {
            auto* combo = qobject_cast<QComboBox*>(FindWidget(name));
            return combo && combo->view()->isVisible() ? QString() : kNone;
        },
        5000);
    if (shown == kNone) return Err("list did not open: " + name);
    Sync([&] {
        auto* combo = qobject_cast<QComboBox*>(FindWidget(name));
        if (!combo) return QString();
        QAbstractItemView* view = combo->view();
        const QModelIndex index = view->model()->index(combo->findText(itemText), combo->modelColumn());
        view->scrollTo(index);
        QTest::mouseMove(view->viewport(), view->visualRect(index).center());
        return QString();
    });
    // The open list ignores a release that comes within a double-click time of its opening.
    const int blockMs = Sync([] { return QString::number(QApplication::doubleClickInterval()); }).toInt();
    std::this_thread::sleep_for(std::chrono::milliseconds(blockMs + 50));
    Async([name, itemText] {
        auto* combo = qobject_cast<QComboBox*>(FindWidget(name));
        if (!combo) return;
        QAbstractItemView* view = combo->view();
        const QModelIndex index = view->model()->index(combo->findText(itemText), combo->modelColumn());
        Click(view->viewport(), view->visualRect(index).center());
    });
    return Ok();
}

QString Run(const QString& line) {
    const QString cmd = line.section(' ', 0, 0);
    const QString rest = line.section(' ', 1);
    const QStringList args = rest.split(' ', Qt::SkipEmptyParts);

    if (cmd == "ping") return Ok("pong");
    if (cmd == "times")
        return Ok(QString::number(gSplashPaintedNs.load()) + " " + QString::number(gMainPaintedNs.load()));
    if (cmd == "modal") return Ok(Sync([] { return Describe(QApplication::activeModalWidget()); }));
    if (cmd == "popup") return Ok(Sync([] { return Describe(QApplication::activePopupWidget()); }));
    if (cmd == "focus")
        return Ok(Sync([] {
            QWidget* f = KeyTarget();
            return f ? QString::fromLatin1(f->metaObject()->className()) + "|" + f->objectName() + "|" +
                           f->window()->objectName()
                     : QString();
        }));
    if (cmd == "title")
        return Ok(Sync([] {
            QWidget* w = MainWindow();
            return w ? w->windowTitle() : QString();
        }));
    if (cmd == "mainshown")
        return Ok(Sync([] {
            QWidget* w = MainWindow();
            return QString::number(w && w->isVisible() && gMainPaintedNs != 0 ? 1 : 0);
        }));
    if (cmd == "text") {
        const QString r = Sync([&] { return TextOf(rest); });
        return r == kNone ? Err("no widget " + rest) : Ok(r);
    }
    if (cmd == "enabled") {
        return Ok(Sync([&]() -> QString {
            if (QAction* a = FindAction(rest)) return QString::number(a->isEnabled() && a->isVisible());
            QWidget* w = FindWidget(rest);
            return w ? QString::number(w->isEnabled()) : QStringLiteral("-1");
        }));
    }
    if (cmd == "checked") {
        // A check box or option button: 1 ticked, 0 not.
        const QString r = Sync([&]() -> QString {
            auto* b = qobject_cast<QAbstractButton*>(FindWidget(rest));
            return b ? QString::number(b->isChecked() ? 1 : 0) : kNone;
        });
        return r == kNone ? Err("no button " + rest) : Ok(r);
    }
    if (cmd == "trigger") {
        // Runs the handler of a main-window action whose menu item is hidden (Qt
        // treats a hidden action as disabled; the program keeps the command and its
        // handler, which the action's signal reaches).
        const QString r =
            Sync([&]() -> QString { return FindAction(rest) ? QString() : "no action " + rest; });
        if (!r.isEmpty()) return Err(r);
        Async([rest] {
            if (QAction* a = FindAction(rest)) emit a->triggered(false);
        });
        return Ok();
    }
    if (cmd == "lists") {
        // The shown lists of the modal window (else the main window), each as its
        // caption (what it is labelled by, else its own name) and its chosen item:
        // "caption=item|caption=item...".
        return Ok(Sync([]() -> QString {
            QWidget* window =
                QApplication::activeModalWidget() ? QApplication::activeModalWidget() : MainWindow();
            if (!window) return {};
            QStringList lists;
            for (QComboBox* combo : window->findChildren<QComboBox*>()) {
                if (!combo->isVisible() || combo->window() != window) continue;
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(combo);
                if (!face) continue;
                QString caption = face->text(QAccessible::Name);
                const auto labels = face->relations(QAccessible::Label);
                if (!labels.isEmpty() && labels.first().first)
                    caption = labels.first().first->text(QAccessible::Name);
                lists << caption + "=" + combo->currentText();
            }
            return lists.join("|");
        }));
    }
    if (cmd == "press") {
        // A button pressed as the accessibility bus presses it (a screen reader's
        // "activate"): the button's click, which no open modal window holds back.
        const QString r = Sync([&]() -> QString {
            return qobject_cast<QAbstractButton*>(FindWidget(rest)) ? QString() : "no button " + rest;
        });
        if (!r.isEmpty()) return Err(r);
        Async([rest] {
            if (auto* b = qobject_cast<QAbstractButton*>(FindWidget(rest))) b->click();
        });
        return Ok();
    }
    if (cmd == "close") {
        // The main window closed through its window, as the window system's close
        // reaches it (the close box, Alt+F4).
        const QString r = Sync([]() -> QString { return MainWindow() ? QString() : "no main window"; });
        if (!r.isEmpty()) return Err(r);
        Async([] {
            if (QWidget* w = MainWindow())
                if (QWindow* window = w->windowHandle()) window->close();
        });
        return Ok();
    }
    if (cmd == "quit") {
        // The desktop asks the program to end (as the session manager does at a
        // log-out): the application's quit event, from whatever loop runs.
        Async([] {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        });
        return Ok();
    }
    if (cmd == "items") {
        // The items of a list with their tool tips: "text=tip|text=tip...".
        const QString r = Sync([&]() -> QString {
            auto* combo = qobject_cast<QComboBox*>(FindWidget(rest));
            if (!combo) return kNone;
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i) + "=" + combo->itemData(i, Qt::ToolTipRole).toString();
            return items.join("|");
        });
        return r == kNone ? Err("no list " + rest) : Ok(r);
    }
    if (cmd == "column" && args.size() == 2) {
        // All cells of a grid column, "|" between rows.
        const QString r = Sync([&]() -> QString {
            QTableView* g = Grid(args[0].toInt());
            const int col = args[1].toInt();
            if (!g || !IsCell(g, 1, col)) return kNone;
            QStringList cells;
            for (int row = 1; row <= g->model()->rowCount(); ++row)
                cells << CellText(g, row, col);
            return cells.join("|");
        });
        return r == kNone ? Err("no column " + rest) : Ok(r);
    }
    if (cmd == "cell" && args.size() == 3) {
        const QString r = Sync([&]() -> QString {
            QTableView* g = Grid(args[0].toInt());
            const int row = args[1].toInt();
            const int col = args[2].toInt();
            if (!g || !IsCell(g, row, col)) return kNone;
            return CellText(g, row, col);
        });
        return r == kNone ? Err("no cell " + rest) : Ok(r);
    }
    if (cmd == "cellin" && args.size() == 3) {
        // A cell (row, col, both from 1) of a table of a dialog, by the table's name.
        const QString r = Sync([&]() -> QString {
            auto* view = qobject_cast<QAbstractItemView*>(FindWidget(args[0]));
            const QModelIndex index = view && view->model()
                                          ? view->model()->index(args[1].toInt() - 1, args[2].toInt() - 1)
                                          : QModelIndex();
            return index.isValid() ? index.data(Qt::DisplayRole).toString() : kNone;
        });
        return r == kNone ? Err("no cell " + rest) : Ok(r);
    }
    if ((cmd == "clickcell" || cmd == "dblclickcell") && args.size() == 3) {
        // Scrolled into view first, as a person scrolls to the row.
        const QString r = Sync([&]() -> QString {
            QTableView* g = Grid(args[0].toInt());
            const int row = args[1].toInt();
            const int col = args[2].toInt();
            if (!g || !g->isVisible() || !IsCell(g, row, col)) return "no visible cell " + rest;
            g->scrollTo(g->model()->index(row - 1, col - 1));
            return {};
        });
        if (!r.isEmpty()) return Err(r);
        const bool twice = cmd == "dblclickcell";
        Async([args, twice] {
            QTableView* g = Grid(args[0].toInt());
            if (!g) return;
            const QRect rect = g->visualRect(g->model()->index(args[1].toInt() - 1, args[2].toInt() - 1));
            Click(g->viewport(), rect.center(), twice);
        });
        return Ok();
    }
    if (cmd == "click") {
        const QString r =
            Sync([&]() -> QString { return FindWidget(rest) ? QString() : "no widget " + rest; });
        if (!r.isEmpty()) return Err(r);
        Async([rest] {
            QWidget* w = FindWidget(rest);
            if (!w) return;
            // A tick box or option button takes a click on its box or its text only;
            // a wide one laid out in a grid has empty space at its centre.
            if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                Click(w, QPoint(std::min(w->width() / 2, w->height() / 2), w->height() / 2));
            else
                Click(w, w->rect().center());
        });
        return Ok();
    }
    if (cmd == "setfocus") {
        // Gives the widget the keyboard focus, as Tab would, its window made the active one.
        return Sync([&]() -> QString {
            QWidget* w = FindWidget(rest);
            if (!w) return Err("no widget " + rest);
            QWidget* window = w->window();
            window->activateWindow();
            QApplication::setActiveWindow(window);
            w->setFocus(Qt::TabFocusReason);
            return Ok();
        });
    }
    if (cmd == "toolbar") {
        // Clicks the tool bar button of the action with this name.
        const QString r = Sync([&]() -> QString {
            QWidget* main = MainWindow();
            auto* bar = main ? main->findChild<QToolBar*>() : nullptr;
            QAction* a = bar ? bar->findChild<QAction*>(rest) : nullptr;
            QWidget* button = a ? bar->widgetForAction(a) : nullptr;
            if (!button || !button->isVisible()) return "no tool bar button " + rest;
            if (!button->isEnabled()) return "tool bar button not available " + rest;
            return {};
        });
        if (!r.isEmpty()) return Err(r);
        Async([rest] {
            QWidget* main = MainWindow();
            auto* bar = main ? main->findChild<QToolBar*>() : nullptr;
            QAction* a = bar ? bar->findChild<QAction*>(rest) : nullptr;
            if (QWidget* button = a ? bar->widgetForAction(a) : nullptr)
                Click(button, button->rect().center());
        });
        return Ok();
    }
    if (cmd == "tree") {
        // Clicks the node of the navigation tree with this caption.
        const QString r = Sync([&]() -> QString {
            auto* tree = qobject_cast<QTreeWidget*>(FindWidget("tvTreeView"));
            if (!tree) return "no tree";
            const auto found = tree->findItems(rest, Qt::MatchExactly | Qt::MatchRecursive);
            if (found.isEmpty()) return "no node " + rest;
            tree->scrollToItem(found.front());
            return {};
        });
        if (!r.isEmpty()) return Err(r);
        Async([rest] {
            auto* tree = qobject_cast<QTreeWidget*>(FindWidget("tvTreeView"));
            if (!tree) return;
            const auto found = tree->findItems(rest, Qt::MatchExactly | Qt::MatchRecursive);
            if (found.isEmpty()) return;
            Click(tree->viewport(), tree->visualItemRect(found.front()).center());
        });
        return Ok();
    }
    if (cmd == "boxbuttons") {
        // The captions of the open message box's buttons.
        const QString r = Sync([]() -> QString {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return kNone;
            QStringList texts;
            for (QAbstractButton* b : box->buttons())
                texts << b->text();
            return texts.join('|');
        });
        return r == kNone ? Err("no message box") : Ok(r);
    }
    if (cmd == "box") {
        // A button of the open message box by its standard name (Ok, Cancel, Yes, No, Retry).
        static const QMap<QString, QMessageBox::StandardButton> kButtons = {
            {"Ok", QMessageBox::Ok},    {"Cancel", QMessageBox::Cancel}, {"Yes", QMessageBox::Yes},
            {"No", QMessageBox::No},    {"Retry", QMessageBox::Retry},   {"Save", QMessageBox::Save},
            {"Open", QMessageBox::Open}};
        if (!kButtons.contains(rest)) return Err("unknown button " + rest);
        const QString r = Sync([&]() -> QString {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return "no message box";
            if (!box->button(kButtons[rest])) return "no button " + rest;
            return {};
        });
        if (!r.isEmpty()) return Err(r);
        const auto which = kButtons[rest];
        Async([which] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (QAbstractButton* b = box->button(which)) Click(b, b->rect().center());
        });
        return Ok();
    }
    if (cmd == "key") {
        Qt::Key key{};
        Qt::KeyboardModifiers mods{};
        if (!ParseKey(rest, key, mods)) return Err("unknown key " + rest);
        Async([key, mods] {
            if (QWidget* w = KeyTarget()) QTest::keyClick(w, key, mods);
        });
        return Ok();
    }
    if (cmd == "type") {
        Async([rest] {
            if (QWidget* w = KeyTarget()) QTest::keyClicks(w, rest);
        });
        return Ok();
    }
    if (cmd == "menu" && args.size() == 2) return RunMenu(args[0], args[1]);
    if (cmd == "choose" && args.size() >= 2) return RunChoose(args[0], rest.section(' ', 1));
    if (cmd == "screenshot") {
        const QString r = Sync([&]() -> QString {
            QWidget* w = MainWindow();
            if (!w) return "no main window";
            return w->grab().save(rest, "PNG") ? QString() : "cannot save " + rest;
        });
        return r.isEmpty() ? Ok() : Err(r);
    }
    return Err("unknown command " + cmd);
}

void CommandLoop() {
    std::string line;
    while (ReadLine(line)) {
        const QString reply = Run(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
        if (!WriteLine(reply)) break;
    }
    // The line closed: whoever drove this program is gone (a test that was
    // ended); the program must not stay behind on its own.
    ::_exit(3);
}

void StartDriver() {
    const QByteArray fd = qgetenv("E2E_DRIVER_FD");
    if (fd.isEmpty()) {
        // No line: only a profile of the start, which watches the first paints.
        if (qEnvironmentVariableIsSet("E2E_QUIT_AFTER_MAIN"))
            QCoreApplication::instance()->installEventFilter(new Watcher);
        return;
    }
    gFd = fd.toInt();
    // Programs this one starts (a hand-over) get neither the driver nor its line.
    ::fcntl(gFd, F_SETFD, FD_CLOEXEC);
    qunsetenv("LD_PRELOAD");
    qunsetenv("E2E_DRIVER_FD");
    QCoreApplication::instance()->installEventFilter(new Watcher);
    // No sliding lists and menus: what opens is there at once.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
            QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
        },
        Qt::QueuedConnection);
    std::thread(CommandLoop).detach();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
