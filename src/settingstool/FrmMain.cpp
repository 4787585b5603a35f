/*
 * Runs the settings tool's main window: it shows the radio settings in gRadioSetData, takes the
 * user's changes back, keeps the list of COM ports current and starts the read and write
 * exchanges. ShowByData moves data to the window and GetDataByShow moves it back; both share the
 * text and bytes last shown, so untouched fields return unchanged. A timer refreshes portView_,
 * from which the port list is drawn. The constructor builds the controls before anything fills
 * them, and the exchange link holds a pointer to the window until the destructor takes it back.
 */
#include "settingstool/FrmMain.h"

#include "core/MessageService.h"
#include "forms/BoxText.h"
#include "forms/FormValues.h"
#include "platform/QtCommHost.h"
#include "platform/QtTranslations.h"
#include "forms/Twips.h"
#include "settingstool/FrmProtectPassWord.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/SetoTexts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

using namespace SetO;

namespace {

QString Ui(const TBiText& text) {
    return QString::fromStdString(Pick(text));
}

// The locale id of the locale in force (the ids of the Chinese locales; every
// other locale reads as US English).
uint32_t LocaleIdOf(const QLocale& locale) {
    // The language is tested first and then the territory. A German locale gives 0x0409, Chinese
    // in Taiwan gives 0x0404, and Chinese in a territory not named here gives the neutral 0x0004.
    if (locale.language() != QLocale::Chinese) return 0x0409;
    switch (locale.territory()) {
    case QLocale::China:
        return 0x0804;
    case QLocale::Taiwan:
        return 0x0404;
    case QLocale::HongKong:
        return 0x0C04;
    case QLocale::Singapore:
        return 0x1004;
    case QLocale::Macau:
        return 0x1404;
    default:
        return 0x0004;
    }
}

constexpr int kFieldWidthTwips = 4300; // the common width of the field column
constexpr int kLabelGapTwips = 50;     // a caption's right edge lies this far left of its field

} // namespace

// Draws a line edit's text over several lines. The base class's painting is not called, so the
// frame, the text and the selection all have to be drawn here.
void MultiLineBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &frame, this).adjusted(2, 1, -2, -1);
    // Disabled is tested before the window's activity, so a disabled box keeps its disabled
    // colours even in the active window.
    const QPalette::ColorGroup group = !isEnabled()       ? QPalette::Disabled
                                       : isActiveWindow() ? QPalette::Active
                                                          : QPalette::Inactive;

    // The text wrapped at word boundaries, top down, with the selection marked.
    QTextLayout layout(text(), font());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    QList<QTextLayout::FormatRange> selection;
    if (hasSelectedText()) {
        QTextLayout::FormatRange marked;
        // The marked range counts characters of the whole text and not of one line, so a selection
        // across a line break needs no splitting.
        marked.start = selectionStart();
        marked.length = static_cast<int>(selectedText().size());
        marked.format.setBackground(palette().brush(group, QPalette::Highlight));
        marked.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selection << marked;
    }
    // Wrapped lines that run past the bottom of the box are cut off here and do not paint over the
    // frame.
    painter.setClipRect(area);
    painter.setPen(palette().color(group, QPalette::Text));
    layout.draw(&painter, area.topLeft(), selection);
}

// A caller may pass its own source of port names. An empty one is replaced by the platform's list,
// so ports_ can be called without a test everywhere else.
FrmMain::FrmMain(PortLister ports, QWidget* parent) : QWidget(parent), ports_(std::move(ports)) {
    if (!ports_)
        ports_ = [] {
            Ports::TPortList list;
            for (const QString& p : Platform::AvailablePorts())
                list.push_back(p.toStdString());
            return list;
        };
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // Has to run before the start-up steps below, which fill and read the controls through their
    // member pointers.
    BuildControls();

    commHost_.SetReplyTime(ModComm::kReplyTimeMs);
    // The link keeps plain pointers to the host and to this window, and the destructor clears
    // both.
    link_.SetHost(&commHost_);
    link_.SetWindow(this);
    // The stored function captures this window, so it may not stay registered after the window is
    // gone. It is put in place before the protection data is loaded.
    ModProtect::SetDialog([this](ModProtect::TDialogMode mode) { return OpenProtectDialog(mode); });

    // Start-up, in this order (the link starts idle).
    ModData::SetDefaults();
    ModProtect::LoadProtectPair();
    Ports::LoadPortList(ports_(), portView_);
    ShowPortList();
    // The band entries must exist before the stored band is shown, since an empty list has nothing
    // to select.
    for (const char* band : kBandTexts)
        Combo1[1]->addItem(QString::fromUtf8(band));
    FormValues::ShowStoredValueOrNone(Combo1[1], gRadioSetData.RadioBand);
    Combo1[0]->setEnabled(false);
    SetLanguageTexts();
    ShowByData();
    // Started last, so the first tick finds the controls, the port list and the shown values
    // ready.
    ReShowComPortTimer->start();
}

// The exchange is aborted while the link still has its host and window. Then both pointers and the
// dialog function, which refer to this object, are taken back.
FrmMain::~FrmMain() {
    link_.Abort();
    link_.SetWindow(nullptr);
    link_.SetHost(nullptr);
    ModProtect::SetDialog({});
}

// Slot 0 is empty so that n matches the number in the control's name. The index is not checked, so
// callers must pass 1 to 8, and not before BuildControls has created the boxes.
QCheckBox* FrmMain::Check(int n) const {
    const std::array<QCheckBox*, 9> checks{nullptr, Check1, Check2, Check3, Check4,
                                           Check5,  Check6, Check7, Check8};
    return checks[static_cast<std::size_t>(n)];
}

// Creates the controls first, then places them in layouts and finally connects the signals. Texts
// are left to SetLanguageTexts and values to ShowByData.
void FrmMain::BuildControls() {
    const int fieldWidth = Platform::TwipsToPixels(kFieldWidthTwips);
    const int gap = Platform::TwipsToPixels(kLabelGapTwips);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QGroupBox(Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));

    auto makeCheck = [this](const char* name) {
        auto* c = new QCheckBox(Frame1);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    Check1 = makeCheck("Check1");
    Check2 = makeCheck("Check2");
    Check3 = makeCheck("Check3");
    Check4 = makeCheck("Check4");
    Check5 = makeCheck("Check5");
    Check6 = makeCheck("Check6");
    Check7 = makeCheck("Check7");
    Check8 = makeCheck("Check8");
    // The hidden boxes still take part in the data flow: ShowByData sets all eight and
    // GetDataByShow reads all eight, so their flags pass through the window although the user
    // cannot see them.
    for (QCheckBox* hidden : {Check1, Check2, Check3, Check5, Check7})
        hidden->setVisible(false);

    for (int i = 0; i < FrmMainRules::kFieldCount; ++i) {
        // Fields 8 to 11 belong to the dealer group, so they are children of Frame2. Field 4 is
        // the one box with wrapped text.
        QWidget* owner = i >= 8 && i <= 11 ? static_cast<QWidget*>(Frame2) : Frame1;
        Text1[static_cast<std::size_t>(i)] = i == 4 ? new MultiLineBox(owner) : new QLineEdit(owner);
        QLineEdit* t = Text1[static_cast<std::size_t>(i)];
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        t->setMinimumWidth(fieldWidth);
        // A field the user cannot change stays readable and selectable.
        t->setReadOnly(!FrmMainRules::FieldEditable(i));
        // Every change (typed, pasted, dropped) is bounded by the field's width in GBK bytes.
        FormValues::InstallFilter(t, FormValues::IsGbkChar, {}, FrmMainRules::FieldWidth(i));
        // Sends each box's events through eventFilter, which is how Text1_GotFocus learns that a
        // field has the focus.
        t->installEventFilter(this);
    }
    Text1[4]->setFixedHeight(Text1[0]->sizeHint().height() * 3);
    // Every character of a masked password shows as "*".
    Text1[12]->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    for (int i = 0; i < 2; ++i) {
        Combo1[static_cast<std::size_t>(i)] = new QComboBox(Frame1);
        Combo1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Combo1[static_cast<std::size_t>(i)]->setMinimumWidth(fieldWidth);
    }
    // The model list has this single entry. GetDataByShow looks it up by its text to select it
    // again.
    Combo1[0]->addItem(QString::fromLatin1(kModelItem));

    for (int i = 0; i < 14; ++i) {
        // The captions are numbered one above their fields in the dealer group, so captions 9 to
        // 12 go with fields 8 to 11.
        QWidget* owner = i >= 9 && i <= 12 ? static_cast<QWidget*>(Frame2) : Frame1;
        Label1[static_cast<std::size_t>(i)] = new QLabel(owner);
        Label1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    Label2 = new QLabel(Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setMinimumWidth(Platform::TwipsToPixels(1400));

    auto makeButton = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Command1 = makeButton("Command1");
    Command2 = makeButton("Command2");
    Command3 = makeButton("Command3");
    Command7 = makeButton("Command7");

    // The flags row, the field column, the dealer group.
    auto* checks = new QHBoxLayout;
    // The layout follows this order. The three visible boxes come first and the hidden ones after
    // them.
    for (QCheckBox* c : {Check4, Check6, Check8, Check1, Check2, Check3, Check5, Check7})
        checks->addWidget(c);
    checks->addStretch();

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(gap);
    // addRow captures this counter by reference and advances it. It is therefore set back to 0
    // before the second grid is filled.
    int row = 0;
    // Each caption is its field's buddy: assistive technology reads it as the field's name.
    auto addRow = [&](QGridLayout* grid, QLabel* label, QWidget* field) {
        label->setBuddy(field);
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(field, row, 1);
        ++row;
    };
    // The order of these calls is the order on screen. Caption and field numbers do not follow one
    // rule, so each pair is named explicitly.
    addRow(fields, Label2, Text1[0]);
    addRow(fields, Label1[7], Text1[6]);
    addRow(fields, Label1[8], Text1[7]);
    addRow(fields, Label1[0], Combo1[0]);
    addRow(fields, Label1[1], Combo1[1]);
    addRow(fields, Label1[13], Text1[12]);
    addRow(fields, Label1[2], Text1[1]);
    addRow(fields, Label1[3], Text1[2]);
    addRow(fields, Label1[4], Text1[3]);
    addRow(fields, Label1[6], Text1[5]);
    // Placed without addRow because this caption is aligned to the top, beside the first line of
    // the taller box, instead of to its middle.
    Label1[5]->setBuddy(Text1[4]);
    fields->addWidget(Label1[5], row, 0, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(Text1[4], row, 1);
    ++row;

    // Passing Frame2 to the constructor makes this grid the frame's own layout, so it is not added
    // to another layout; the frame as a widget is.
    auto* dealer = new QGridLayout(Frame2);
    dealer->setHorizontalSpacing(gap);
    row = 0;
    for (int i = 8; i <= 11; ++i)
        addRow(dealer, Label1[static_cast<std::size_t>(i + 1)], Text1[static_cast<std::size_t>(i)]);

    auto* inner = new QVBoxLayout(Frame1);
    inner->addLayout(checks);
    inner->addLayout(fields);
    inner->addWidget(Frame2);

    Label3->setBuddy(Combo2);
    auto* side = new QVBoxLayout;
    side->addWidget(Label3);
    side->addWidget(Combo2);
    side->addSpacing(Platform::TwipsToPixels(300));
    side->addWidget(Command1);
    side->addWidget(Command2);
    side->addWidget(Command3);
    side->addStretch();
    side->addWidget(Command7);
    side->addSpacing(Platform::TwipsToPixels(600));

    auto* outer = new QHBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(side);

    ReShowComPortTimer = new QTimer(this);
    ReShowComPortTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));
    ReShowComPortTimer->setInterval(1000);
    connect(ReShowComPortTimer, &QTimer::timeout, this, &FrmMain::ReShowComPortTimer_Timer);
    // The activated signal comes from a choice made by the user and not from setCurrentIndex, so
    // redrawing the list in ShowPortList does not come back as a pick.
    connect(Combo2, &QComboBox::activated, this, &FrmMain::Combo2_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmMain::Command2_Click);
    // Goes through close() and so reaches closeEvent, which asks the same question as the window's
    // own close button when a write is running.
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Command7, &QPushButton::clicked, this, &FrmMain::Command7_Click);
}

void FrmMain::SetLanguageTexts() {
    // The language is settled before the first caption is fetched, and Qt's own translations are
    // given the same value.
    gLanguage = LanguageOfLocaleId(LocaleIdOf(QLocale()));
    // Qt's own texts (message box buttons, text box menus) follow the same rule.
    Platform::UseQtTranslations(gLanguage);
    Label2->setText(Ui(Texts::kAreaCode));
    for (std::size_t i = 0; i < Label1.size(); ++i)
        Label1[i]->setText(Ui(Texts::kLabel1[i]));
    Check4->setText(Ui(Texts::kKill));
    Check6->setText(Ui(Texts::kFaint));
    Check8->setText(Ui(Texts::kFreqSet));
    Command1->setText(Ui(Texts::kRead));
    Command2->setText(Ui(Texts::kWrite));
    Command3->setText(Ui(Texts::kExit));
    Command7->setText(Ui(Texts::kProtect));
    Label3->setText(Ui(Texts::kComPort));
    Frame2->setTitle(Ui(Texts::kDealerInformation));
    Frame1->setTitle(Ui(Texts::kRadioSetting));
    // The version box takes the window's background.
    QPalette p = Text1[5]->palette();
    // A palette keeps separate colours for each group, so the background is copied in all three.
    // Otherwise the box would change its look when the window loses focus.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, p.color(group, QPalette::Window));
    Text1[5]->setPalette(p);
}

// Fills the window from gRadioSetData. The values are set with the silent handler, so that showing
// data does not count as input by the user.
void FrmMain::ShowByData() {
    const FrmMainRules::TShown shown = FrmMainRules::ShowValues(gRadioSetData);
    for (int n = 1; n <= 8; ++n)
        FormValues::SetChecked(Check(n), shown.Check[static_cast<std::size_t>(n)],
                               FormValues::Handler::Silent);
    // findText returns -1 for a name not in the list, which leaves the box without a selection.
    Combo1[0]->setCurrentIndex(Combo1[0]->findText(QString::fromStdString(shown.ModelName)));
    FormValues::ShowStoredValueOrNone(Combo1[1], gRadioSetData.RadioBand);
    for (std::size_t i = 0; i < Text1.size(); ++i) {
        // The original bytes and the text made from them are kept side by side. GetDataByShow
        // compares against the text and, if it is unchanged, gives back the bytes.
        shownBytes_[i] = shown.Text[i];
        shownText_[i] = BoxText::FromBytes(shown.Text[i]);
        FormValues::SetText(Text1[i], shownText_[i], FormValues::Handler::Silent);
    }
    ShowMasking();
}

void FrmMain::ShowMasking() {
    // Masked, the box shows "*" for each character and offers no copy, cut or drag.
    const bool masked = ModProtect::IsPasswordMasked();
    // The echo mode, the context menu and the button all follow the one masked state, so this has
    // to be called again whenever that state may have changed.
    Text1[12]->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    Text1[12]->setContextMenuPolicy(masked ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    Command7->setVisible(masked);
}

// Blocks a second exchange and a change of port while one is running, and releases the same three
// controls afterwards.
void FrmMain::ExchangeRunning(bool running) {
    Command1->setEnabled(!running);
    Command2->setEnabled(!running);
    Combo2->setEnabled(!running);
}

bool FrmMain::OpenProtectDialog(ModProtect::TDialogMode mode) {
    // The dialog lives on the stack and exec() waits for it to close. Closing it in a way other
    // than accepting gives false.
    FrmProtectPassWord dialog(mode, this);
    return dialog.exec() == QDialog::Accepted;
}

// Command1 passes mode 1 and Command2 passes mode 2. A call during a running exchange returns
// without a message.
void FrmMain::StartExchange(int16_t mode) {
    if (link_.IsBusy()) return;
    if (gComPort == 0) {
        // Port number 0 stands for no port chosen. The list is rebuilt and shown before the
        // message appears, so the user sees the current ports behind it.
        Ports::RebuildWithoutPort(ports_(), portView_);
        ShowPortList(); // nothing selected until the next refresh
        Msg::Show(Texts::kNoComPort, Msg::Buttons::Ok);
        return;
    }
    // The device name is handed over right before the start, so the exchange uses the port
    // selected at this moment.
    commHost_.SetPortName(QString::fromStdString(gComPortDevice));
    link_.StartExchange(mode);
}

void FrmMain::Command1_Click() {
    StartExchange(1);
}

void FrmMain::Command2_Click() {
    StartExchange(2);
}

void FrmMain::Command7_Click() {
    ModProtect::ProtectCommand();
    // The command can change whether the password is masked, so the box and the button are brought
    // into line at once.
    ShowMasking();
}

// Collects the window's values into a TWindow and lets FrmMainRules::GetDataByShow carry them into
// gRadioSetData.
void FrmMain::GetDataByShow() {
    FrmMainRules::TWindow w;
    for (int n = 1; n <= 8; ++n)
        w.Check[static_cast<std::size_t>(n)] = Check(n)->isChecked();
    // The model is never taken from the window.
    Combo1[0]->setCurrentIndex(Combo1[0]->findText(QString::fromLatin1(kModelItem)));
    w.BandIndex = Combo1[1]->currentIndex();
    for (std::size_t i = 0; i < Text1.size(); ++i) {
        const QString text = Text1[i]->text();
        // An untouched field returns the bytes it was shown from and skips the conversion. Bytes
        // that would not survive the way to text and back are thus kept.
        if (text == shownText_[i]) {
            w.Text[i] = shownBytes_[i];
            continue;
        }
        const auto bytes = BoxText::ToBytes(text);
        // ToBytes may give no value for a text it cannot turn into bytes. The field then keeps the
        // bytes shown before.
        w.Text[i] = bytes ? *bytes : shownBytes_[i];
    }
    // The result is the band index the rules settled on. If it differs from the box, the box is
    // set to the stored band so that window and data agree.
    const int band = FrmMainRules::GetDataByShow(w, gRadioSetData);
    if (band != Combo1[1]->currentIndex())
        FormValues::ShowStoredValueOrNone(Combo1[1], gRadioSetData.RadioBand);
}

bool FrmMain::InComPorts(int16_t port) const {
    return Ports::InComPorts(portView_, port);
}

void FrmMain::ShowPortList() {
    // Holds back the list's signals while it is emptied and refilled, since both change the
    // current entry.
    const QSignalBlocker block(Combo2);
    Combo2->clear();
    for (std::size_t i = 0; i < portView_.Items.size(); ++i) {
        Combo2->addItem(QString::fromStdString(portView_.Items[i]));
        // Items and Devices run in parallel, so one index serves both. The device name is shown as
        // the entry's tooltip.
        Combo2->setItemData(static_cast<int>(i), QString::fromStdString(portView_.Devices[i]),
                            Qt::ToolTipRole);
    }
    // Set after the entries are added, because adding the first one to an empty list selects it.
    // An index of -1 shows no selection.
    Combo2->setCurrentIndex(portView_.Selected);
}

void FrmMain::ReShowComPortTimer_Timer() {
    // The list stays as it is while an exchange runs on one of its ports.
    if (link_.IsBusy()) return;
    // An open list is left alone until it closes: rebuilding it would pull the
    // entries from under the user's pointer.
    if (Combo2->view() && Combo2->view()->isVisible()) return;
    // portView_ is brought up to date first and then drawn, so the selection on screen comes from
    // the refreshed list.
    Ports::RefreshPortList(ports_(), portView_);
    ShowPortList();
}

void FrmMain::Combo2_Click(int index) {
    // The pick is recorded in portView_ and the list is drawn again from there, so the box shows
    // the selection as recorded.
    Ports::PortPicked(portView_, index);
    ShowPortList();
}

void FrmMain::Text1_GotFocus(int index) {
    QLineEdit* t = Text1[static_cast<std::size_t>(index)];
    // Only an empty date field is filled in; an existing date is merely selected, like the text of
    // the other fields.
    if (FrmMainRules::IsDateField(index) && t->text().isEmpty()) {
        // Today's date is written once the field's focus has been told: a screen
        // reader then says the field's caption, then the date, rather than
        // taking the new text for the focus change and saying nothing else.
        QMetaObject::invokeMethod(
            t,
            [t] {
                // The queued call runs later, so both conditions are tested again: the user may
                // have left the field or typed something meanwhile. With t as the context object,
                // the call is dropped if the box is destroyed first.
                if (!t->hasFocus() || !t->text().isEmpty()) return;
                t->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
                t->setSelection(0, static_cast<int>(t->text().size()));
            },
            Qt::QueuedConnection);
        // Nothing is selected yet in this case, because the queued call selects the date after
        // writing it.
        return;
    }
    // Selecting the whole text lets the user's typing replace it.
    t->setSelection(0, static_cast<int>(t->text().size()));
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (std::size_t i = 0; i < Text1.size(); ++i)
            if (watched == Text1[i]) Text1_GotFocus(static_cast<int>(i));
    }
    // The event is passed on and not consumed, so the box still handles its focus change in the
    // usual way after the filter has seen it.
    return QWidget::eventFilter(watched, event);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // Leaving in the middle of a write leaves the radio half written: asked first.
    if (link_.IsWriting() && Msg::Show(Pick(Texts::kExitDuringWrite), Msg::Buttons::YesNo,
                                       Msg::Icon::Exclamation) != Msg::Answer::Yes) {
        // Any answer but Yes keeps the window open, with the timer and the write still running.
        // The question appears during a write; a read is aborted without asking.
        event->ignore();
        return;
    }
    // The timer is stopped before the link is aborted, so the port list is not refreshed again
    // while the window closes.
    ReShowComPortTimer->stop();
    link_.Abort();
    event->accept();
}
