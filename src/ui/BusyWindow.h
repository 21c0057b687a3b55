#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {

// The busy window: "Probíhá zpracování požadavku." / "Čekejte prosím..." with
// an optional progress bar. Shown without blocking; the caller keeps working
// on the user-interface thread and the window repaints on every change.
class BusyWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BusyWindow(QWidget* parent = nullptr,
                        const QString& title = QStringLiteral("Probíhá zpracování požadavku."),
                        const QString& text = QStringLiteral("Čekejte prosím..."));

    void setTitle(const QString& title);
    void setText(const QString& text);
    // A maximum above 0 shows the progress bar from 0 to that maximum.
    void setProgressMaximum(int maximum);
    void setProgress(int value);
    void advance(int ticks = 1);
    int progress() const;
    int progressMaximum() const;
    QString title() const;
    QString text() const;

    // Shows the window and paints it at once.
    void showNow();

    // True while a busy window lets events through from the middle of the
    // work it shows: whatever reacts to an event then must not pull anything
    // from under that work.
    static bool duringWork();

    // A button with this text under the texts that ends the wait: the window
    // closes and cancelled() is emitted. Esc does the same. An empty text
    // removes the button.
    void setCancelText(const QString& text);

signals:
    void cancelled();

protected:
    void reject() override;

private:
    void repaintNow();
    void setFrameStyleless();

    QLabel* m_title;
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
};

} // namespace ui
