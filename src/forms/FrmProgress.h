#pragma once
// The progress window of a radio read or write. It is shown modally; once it is on
// the screen it starts the exchange (the first frame is sent from a queued call, so
// the window is painted before the line is busy).

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

class FrmProgress : public QDialog {
    Q_OBJECT

public:
    // mode: 1 read, 2 write (chooses the caption). start runs once, after the
    // window has been shown.
    FrmProgress(int mode, std::function<void()> start, QWidget* parent = nullptr);

    // Bar and percentage; a value outside 0..100 is brought to the nearer end.
    void SetProgressValue(int32_t value);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> start_;
    bool started_ = false;
};
