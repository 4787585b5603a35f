#pragma once
// The splash window: shows the picture of the current language and opens the main
// window after two seconds or on a click, whichever comes first.

#include <QDialog>

#include <functional>

class QLabel;
class QTimer;

class frmSplash : public QDialog {
    Q_OBJECT

public:
    // showMain opens the main window; it runs once.
    explicit frmSplash(std::function<void()> showMain, QWidget* parent = nullptr);

    // Starts reading the picture of the current language on a thread of its own,
    // for the next splash window to take (the start-up does this once it knows
    // the language, and looks up its fonts meanwhile).
    static void PreparePicture();

    QLabel* picLogo = nullptr;
    QTimer* Timer1 = nullptr;

    void picLogo_Click();
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish();
    std::function<void()> showMain_;
    bool done_ = false;
};
