// What a blind dealer hears: the screen reader Debian ships (Orca), on a
// private desktop, with what it would say written to a file (no sound device),
// while real key presses (the X server's test extension, as xdotool sends them)
// go to the real programs started from a copy of the program tree.
//
// - A list of the options dialog says its caption and its chosen item, and an
//   item chosen with the arrow key is said as it is chosen; in English and in
//   Chinese.
// - The settings tool's empty stock date, reached with Tab, says its caption
//   before the date it takes.
// - Edition B's batch editor: a box left unchanged lets the next field be said,
//   an option button with its group; the custom CTCSS box says its caption.
// - A read from the simulated radio: its progress window says its title and
//   the percentage as it grows.
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/settings/FileIO.h"
#include "e2e/support/E2EProgram.h"
#include "e2e/support/PrivateDesktop.h"
#include "sim/PtyRadio.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Time for the screen reader to say what it is told (ms); a guard, not a measure.
constexpr int kSayMs = 20000;

QString Lang(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

// An utterance as compared: without its closing full stop.
QString Said(QString s) {
    s = s.trimmed();
    if (s.endsWith('.')) s.chop(1);
    return s;
}

// What the screen reader writes to its debug file, as it writes it: the file is
// a pseudo-terminal, so that it writes each line at once (a plain file fills a
// buffer first), read here on a thread of its own as it comes.
class SpeechTap {
public:
    SpeechTap() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        path_ = ::ptsname(master_);
        // Kept open here, so that reading goes on while the screen reader has not opened it yet.
        slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios raw{};
        if (slave_ >= 0 && ::tcgetattr(slave_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(slave_, TCSANOW, &raw);
        }
        reader_ = std::thread([this] {
            char chunk[4096];
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                if (::poll(&p, 1, 100) <= 0) continue;
                const ssize_t n = ::read(master_, chunk, sizeof chunk);
                if (n <= 0) continue;
                const std::lock_guard<std::mutex> lock(mutex_);
                text_.append(chunk, static_cast<std::size_t>(n));
            }
        });
    }
    ~SpeechTap() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    SpeechTap(const SpeechTap&) = delete;
    SpeechTap& operator=(const SpeechTap&) = delete;

    bool Ok() const { return slave_ >= 0; }
    const std::string& Path() const { return path_; }
    QString Text() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return QString::fromUtf8(text_.data(), static_cast<qsizetype>(text_.size()));
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
    std::mutex mutex_;
    std::string text_;
};

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

    fs::path work;
    std::unique_ptr<E2E::PrivateDesktop> desktop;
    std::unique_ptr<E2E::Program> program;
    std::string savedAppPath;
    std::unique_ptr<SpeechTap> tap;

    // Everything the screen reader has said so far, one utterance an entry: the
    // lines "SPEECH OUTPUT: '<utterance>'" and its voice ({...} or [{...}]).
    QStringList Speech() const {
        static const QRegularExpression said(QStringLiteral("SPEECH OUTPUT: '(.*)'\\s*[\\[{]"));
        static const QString kMark = QStringLiteral("SPEECH OUTPUT: '");
        QStringList out;
        for (QString line : tap->Text().split('\n')) {
            line.remove('\r');
            const QRegularExpressionMatch m = said.match(line);
            if (m.hasMatch())
                out << Said(m.captured(1));
            else if (const qsizetype at = line.indexOf(kMark); at >= 0) // its text goes on on the next lines
                out << Said(line.mid(at + kMark.size()));
        }
        return out;
    }

    // Waits until the screen reader, from utterance `from` on, has said each of
    // `expected` in this order (others may come between); the index after the
    // last one, or -1 with a failure that lists what was said.
    qsizetype WaitSaid(qsizetype from, const QStringList& expected) {
        QElapsedTimer t;
        t.start();
        QStringList said;
        for (;;) {
            said = Speech();
            qsizetype at = from;
            int found = 0;
            for (; at < said.size() && found < expected.size(); ++at)
                if (said[at] == Said(expected[found])) ++found;
            if (found == expected.size()) return at;
            if (t.elapsed() > kSayMs) break;
            QThread::msleep(100);
        }
        QTest::qFail(qPrintable("not said in order: \"" + expected.join("\", \"") + "\"; said: \"" +
                                said.mid(from).join("\", \"") + "\""),
                     __FILE__, __LINE__);
        return -1;
    }

    // Runs xdotool on the desktop's display.
    bool XDoTool(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(desktop->Display()));
        p.setProcessEnvironment(env);
        p.start("xdotool", args);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // A key pressed and released as a person does, then a pause for the screen reader.
    void Press(const QString& key) {
        QVERIFY2(XDoTool({"key", key}), qPrintable("xdotool cannot press " + key));
        QThread::msleep(1000);
    }

    // Starts the program on the desktop (the screen reader listening) and gives
    // its main window (by a part of its title) the keyboard.
    void StartProgram(const std::string& name, const QString& title, std::vector<std::string> env,
                      std::vector<std::string> extraPorts = {}) {
        program = std::make_unique<E2E::Program>();
        std::vector<std::string> all = desktop->Env();
        all.insert(all.end(), env.begin(), env.end());
        const E2E::ProgramOptions o = E2E::OnDisplay(work.string(), name, std::move(all), std::move(extraPorts));
        std::string error;
        QVERIFY2(program->Start(o, &error), error.c_str());
        QVERIFY2(program->WaitMainShown(), program->Log().c_str());
        gAppPath = program->ProgramDir();
        QVERIFY(XDoTool({"search", "--sync", "--onlyvisible", "--name", title, "windowfocus", "--sync"}));
    }

private slots:
    void initTestCase() {
        char tmpl[] = "/tmp/radio-orca-XXXXXX";
        QVERIFY(::mkdtemp(tmpl));
        work = tmpl;
        savedAppPath = gAppPath;
        desktop = std::make_unique<E2E::PrivateDesktop>();
        std::string error;
        QVERIFY2(desktop->Start(work.string(), &error), error.c_str());
        // The screen reader: it switches the desktop's accessibility on; its
        // speech goes to the log (there is no sound device).
        tap = std::make_unique<SpeechTap>();
        QVERIFY(tap->Ok());
        QVERIFY2(desktop->Run({"orca", "--enable", "speech", "--debug-file", tap->Path(), "--user-prefs",
                               (work / "orca-prefs").string()},
                              &error) > 0,
                 error.c_str());
        QVERIFY2(WaitSaid(0, {"Screen reader on"}) > 0, desktop->Log().c_str());
    }

    void cleanup() {
        if (program && QTest::currentTestFailed()) qWarning("---- program output\n%s", program->Log().c_str());
        program.reset();
        gAppPath = savedAppPath;
        ModFunLang::SetLanguage(1);
    }

    void cleanupTestCase() {
        if (desktop) desktop->Stop();
        tap.reset();
        std::error_code ec;
        if (!QTest::currentTestFailed()) fs::remove_all(work, ec);
    }

    void listSaysItsCaptionAndItsChoice_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("language");
        QTest::newRow("English") << "en_US.UTF-8" << 1;
        QTest::newRow("Chinese") << "zh_CN.UTF-8" << 2;
    }
    void listSaysItsCaptionAndItsChoice() {
        QFETCH(QString, locale);
        QFETCH(int, language);
        StartProgram("VRN5270ZUD_USA", "new.dat", {"LC_ALL=" + locale.toStdString()});
        if (QTest::currentTestFailed()) return;
        ModFunLang::SetLanguage(static_cast<int16_t>(language));

        QVERIFY(program->Menu("mnuEdit", "MnuViewSetMode"));
        QVERIFY(program->WaitModal("FrmOption"));
        // The second display choice: its caption, then its chosen item.
        const QString chosen = QString::fromStdString(program->Text("Combo1_1")).section('|', 1);
        qsizetype from = Speech().size();
        QVERIFY(program->SetFocus("Combo1_1"));
        from = WaitSaid(from, {Lang(1703) + " combo box", chosen});
        if (from < 0) return;
        // The next item, chosen with the arrow key, is said.
        Press("Down");
        const QString next = QString::fromStdString(program->Text("Combo1_1")).section('|', 1);
        QVERIFY(next != chosen);
        QVERIFY(WaitSaid(from, {next}) > 0);
        Press("Escape");
        QVERIFY(program->WaitNoModal());
    }

    void dateFieldSaysItsCaptionFirst() {
        StartProgram("VRN761_D_SetO", "Form1", {"LC_ALL=en_US.UTF-8"});
        if (QTest::currentTestFailed()) return;
        QVERIFY(program->SetFocus("Text1_8")); // the dealer code, before the stock date
        QVERIFY(WaitSaid(0, {"Dealer Code text"}) > 0);
        const qsizetype from = Speech().size();
        Press("Tab");
        QVERIFY(WaitSaid(from, {"Stock Date text"}) > 0);
        const QString today = QLocale(QLocale::English, QLocale::UnitedStates)
                                  .toString(QDate::currentDate(), QLocale::ShortFormat);
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(program->Text("Text1_9")), today, kSayMs);
        // The date is said after the caption.
        QVERIFY(WaitSaid(from, {"Stock Date text", today}) > 0);
    }

    void batchEditorSaysEachFieldTabReaches() {
        StartProgram("VRN761_D", "new.dat", {"LC_ALL=en_US.UTF-8"});
        if (QTest::currentTestFailed()) return;
        QVERIFY(program->Menu("mnuEdit", "MnuCHBatch"));
        QVERIFY(program->WaitModal("FrmCHBatch"));
        // Left unchanged, the receive step box tells of no change: the option
        // button after it is said, with its group.
        qsizetype from = Speech().size();
        QVERIFY(program->SetFocus("Text2_1"));
        from = WaitSaid(from, {Lang(4051) + " text"});
        if (from < 0) return;
        Press("Tab");
        from = WaitSaid(from, {Lang(4010) + " " + Lang(4040)});
        if (from < 0) return;
        // The custom CTCSS box after the busy lock list says its caption.
        QVERIFY(program->SetFocus("Combo1_10"));
        from = WaitSaid(from, {Lang(4024) + " combo box"});
        if (from < 0) return;
        Press("Tab");
        QVERIFY(WaitSaid(from, {Lang(4030) + " text"}) > 0);
        Press("Escape");
    }

    void progressWindowSaysItsProgress() {
        RadioSim::PtyRadio radio;
        std::string error;
        QVERIFY2(radio.Start(&error), error.c_str());
        radio.SetPacing(true); // as fast as the line: the window stays a while
        StartProgram("VRN5270ZUD_USA", "new.dat", {"LC_ALL=en_US.UTF-8"}, {radio.SlavePath()});
        if (QTest::currentTestFailed()) return;
        ModMain::InitMsgText();

        // Settings > Com Port: the simulated radio.
        const std::string problem = E2E::ChooseRadioPort(*program, radio.SlavePath());
        QVERIFY2(problem.empty(), problem.c_str());

        // Program > Read from Radio, confirmed: the window's title, then the percentage.
        QVERIFY(program->Menu("mnuPro", "mnuProRead"));
        QVERIFY(program->WaitModal("QMessageBox"));
        const qsizetype from = Speech().size();
        QVERIFY(program->Box("Ok"));
        const QString title = QString::fromStdString(ModMain::gStrCommTitle[1][1]);
        const QString percentage = QString::fromStdString(ModMain::gStrProgress[1]);
        const qsizetype at = WaitSaid(from, {title + " dialog"});
        if (at < 0) return;
        QStringList said;
        QVERIFY(QTest::qWaitFor(
            [&] {
                said = Speech().mid(at);
                return std::any_of(said.begin(), said.end(), [&](const QString& s) {
                    return s.startsWith(Said(percentage) + " ") && s.endsWith(" percent");
                });
            },
            kSayMs));
        QVERIFY(program->WaitModal("QMessageBox", 120000));
        QVERIFY(program->Box("Ok"));
        radio.Stop();
    }
};

QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
